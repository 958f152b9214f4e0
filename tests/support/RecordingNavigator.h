#pragma once
#include "ui/Windows.h"

#include <set>
#include <vector>

namespace vkr::ui {

// Records what a window asks of the window factory, for tests that drive one window alone.
class RecordingNavigator : public Navigator {
public:
    enum class Step { Open, OpenAfresh, Replace, Back };
    struct Request {
        Step step;
        WindowId window; // unused for Back
        bool operator==(const Request&) const = default;
    };

    void open(WindowId window, Return caller) override
    {
        requests.push_back({caller == Return::Afresh ? Step::OpenAfresh : Step::Open, window});
    }
    void replace(WindowId window) override { requests.push_back({Step::Replace, window}); }
    void back() override { requests.push_back({Step::Back, WindowId::MainData}); }
    bool has(WindowId window) const override { return !missing.count(window); }

    std::vector<Request> requests;
    // Windows the program is to lack.
    std::set<WindowId> missing;
};

} // namespace vkr::ui
