#pragma once
// The grillages the benchmarks solve, written as project file sets through the store's
// own routines.
#include "store/AppState.h"
#include "store/LoadCases.h"
#include "store/ModelViews.h"
#include "store/ProjectFiles.h"

#include <algorithm>
#include <functional>
#include <string>

namespace vkr::bench {

constexpr double Spacing = 3.0;

// A grillage of nx x ny stations, beams along X and Y; `node(i, j)` gives the user's
// number of station (i, j).
struct Structure {
    std::string name;
    int nx = 0, ny = 0, cases = 2;
    std::function<int(int, int)> node;
    std::function<bool(int, int)> held; // held in Z
    // Additional sections of element e; unset: three on every fourth element, one elsewhere.
    std::function<int(int)> sections;
};

inline void writeStructure(store::AppState& s, const Structure& g)
{
    const int nodes = g.nx * g.ny, elements = g.ny * (g.nx - 1) + g.nx * (g.ny - 1);
    s.Control.NodeCount = nodes, s.Control.ElementCount = elements, s.Control.MaterialSetCount = 2;
    s.Control.SystemType = 1;
    s.Control.ProjectTitle = "Benchmark grillage " + g.name;
    s.Control.Engineer = "bench", s.Control.ForceUnit = "kN", s.Control.LengthUnit = "m";
    auto save = [&](int entry, const char* ext, int count, store::DataKind kind) {
        s.FileTable[static_cast<std::size_t>(entry)] = s.fileName(ext);
        store::SaveData(s, s.FileTable[static_cast<std::size_t>(entry)], count, kind);
    };
    auto real = [&](int pos) -> double& { return s.RealStore[static_cast<std::size_t>(pos)]; };

    for (int j = 0; j < g.ny; ++j)
        for (int i = 0; i < g.nx; ++i) {
            const int k = g.node(i, j);
            real(2 * k - 1) = Spacing * i, real(2 * k) = Spacing * j;
        }
    save(1, ".coor", 2 * nodes, store::RealsFrom1);

    int e = 0;
    auto element = [&](int a, int b, int set) {
        const auto o = static_cast<std::size_t>(5 * e++);
        s.IntStore[o + 1] = a, s.IntStore[o + 2] = b, s.IntStore[o + 3] = set;
        s.IntStore[o + 4] = 0, s.IntStore[o + 5] = g.sections ? g.sections(e) : e % 4 == 0 ? 3 : 1;
    };
    for (int j = 0; j < g.ny; ++j)
        for (int i = 0; i + 1 < g.nx; ++i) element(g.node(i, j), g.node(i + 1, j), 1);
    for (int i = 0; i < g.nx; ++i)
        for (int j = 0; j + 1 < g.ny; ++j) element(g.node(i, j), g.node(i, j + 1), 2);
    save(2, ".elem", 5 * elements, store::IntsFrom1);

    const double sets[2][8] = {{2.5e7, 0.18, 5.4e-3, 1.04e7, 3.9e-3, 1, 0.3, 0.6},
                               {2.5e7, 0.12, 2.25e-3, 1.04e7, 2.1e-3, 1, 0.3, 0.4}};
    for (int k = 0; k < 2; ++k)
        for (int f = 0; f < 8; ++f) real(8 * k + f + 1) = sets[k][f];
    save(3, ".mate", 16, store::RealsFrom1);

    std::fill(s.IntStore.begin(), s.IntStore.begin() + 3 * nodes + 1, 0);
    for (int j = 0; j < g.ny; ++j)
        for (int i = 0; i < g.nx; ++i)
            if (g.held(i, j)) s.IntStore[static_cast<std::size_t>(store::dofItem(g.node(i, j), 1))] = 1;
    save(4, ".boun", 3 * nodes, store::IntsFrom1);

    for (int c = 1; c <= g.cases; ++c) {
        store::chooseLoadCase(s, c);
        s.Current.LoadCaseFiles[0] = "Case " + std::to_string(c);
        // Nodal forces at a scatter of free stations.
        std::fill(s.RealStore.begin(), s.RealStore.begin() + 3 * nodes + 1, 0.0);
        for (int k = c; k < nodes; k += 7 + c) {
            const int i = k % g.nx, j = k / g.nx;
            if (!g.held(i, j)) real(store::dofItem(g.node(i, j), 1)) = -10.0 - c;
        }
        store::CloseNodalLoad(s, true);
        // Point loads on every fifth element.
        std::fill(s.RealStore.begin(), s.RealStore.begin() + 3 * (elements / 5 + 2), 0.0);
        int count = 0;
        for (int el = 1 + c % 5; el <= elements; el += 5) {
            real(3 * count + 1) = el, real(3 * count + 2) = -25.0,
                             real(3 * count + 3) = Spacing * (0.25 + 0.05 * (c % 10));
            ++count;
        }
        s.RealStore[0] = count;
        store::CloseElementLoad(s, store::LoadKind::Point, true);
        // Self weight on every element, and a heavier strip along the first X beams.
        s.RealStore[0] = g.nx;
        real(1) = 9999, real(2) = -4.5 - 0.1 * c;
        for (int el = 1; el < g.nx; ++el) real(2 * el + 1) = el, real(2 * el + 2) = -8.0;
        store::CloseElementLoad(s, store::LoadKind::Uniform, true);
    }
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i)
        s.Cases.LoadFactors[static_cast<std::size_t>(i)] = i % 2 ? 1.4 : 1.7;
    store::SaveControlAndDircectory(s);
}

inline Structure squareGrid(int n, int cases)
{
    Structure g;
    g.name = std::to_string(n) + " x " + std::to_string(n);
    g.nx = g.ny = n, g.cases = cases;
    g.node = [n](int i, int j) { return j * n + i + 1; };
    g.held = [n](int i, int j) { return i == 0 || j == 0 || i == n - 1 || j == n - 1; };
    return g;
}

// 1000 stations along X, 5 across; numbered across (node i * 5 + j + 1) or along.
inline Structure strip(bool along)
{
    constexpr int Long = 1000, Short = 5;
    Structure g;
    g.name = along ? "strip, along" : "strip, across";
    g.nx = Long, g.ny = Short, g.cases = 2;
    if (along) g.node = [](int i, int j) { return j * Long + i + 1; };
    else g.node = [](int i, int j) { return i * Short + j + 1; };
    g.held = [](int i, int) { return i % 50 == 0 || i == Long - 1; };
    return g;
}

// The project GRID in `dir` (with its trailing separator).
inline void writeProject(const std::string& dir, const Structure& g)
{
    store::AppState s;
    s.Project.ProjectDir = dir;
    s.Project.ProjectName = "GRID";
    writeStructure(s, g);
}

} // namespace vkr::bench
