#pragma once
// Two equal continuous spans under dead and pattern live load: closed forms for every
// envelope and combination check.
#include "store/Extensions.h"
#include "support/ProjectBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace vkr::test {

// Two equal spans L = 4 (nodes 1, 2, 3 along X; w and the twist held at each support).
// Case 1: dead load w = 10 on both spans; 2: live load q = 5 on span 1; 3: q on span 2;
// 4: q on both. Loads act downwards (-Z); reactions come out upwards.
constexpr double L = 4.0, w = 10.0, q = 5.0;

struct TwoSpans {
    ProjectBuilder p{"SPANS"};
    // `sections` additional sections per span, equally spaced.
    explicit TwoSpans(std::array<double, 4> factors = {1, 1, 1, 1}, int sections = 3)
    {
        p.material(2.0e8, 0.02, 1.0e-4, 8.0e7, 2.0e-4);
        p.rectangular(1, 0.3, 0.6); // for the design: 30 x 60 cm
        for (int k = 0; k < 3; ++k) p.lock(p.node(k * L, 0), 1, 1, 0);
        p.element(1, 2, 1, 0, sections);
        p.element(2, 3, 1, 0, sections);
        p.loadCase(1, factors[0]).uniform = {{1, -w}, {2, -w}};
        p.loadCase(2, factors[1]).uniform = {{1, -q}};
        p.loadCase(3, factors[2]).uniform = {{2, -q}};
        p.loadCase(4, factors[3]).uniform = {{1, -q}, {2, -q}};
        p.write();
    }
    std::unique_ptr<store::AppState> solved()
    {
        const SolveResult r = solveComplete(p);
        EXPECT_TRUE(r.ok) << (r.failure ? r.failure->message : "");
        return p.open();
    }
};

inline store::ProjectExtensions ulsCombinations()
{
    store::ProjectExtensions x;
    x.combinations = {{"ULS1", {{1, 1.4}, {2, 1.7}}}, {"ULS2", {{1, 1.4}, {4, 1.7}}}};
    x.envelopes = {{"ULS", {std::string("ULS1"), std::string("ULS2")}}};
    return x;
}

} // namespace vkr::test
