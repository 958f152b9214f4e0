/*
 * Tests the two list syntaxes used to pick nodes or elements by number. parseOutputList turns
 * typed text into ascending, duplicate-free items plus a state and the first invalid number, and
 * applyOutputList shows that number in a warning box. elementListTargets and ApplyElementList walk
 * groups in typed order, without sorting, and hand each element reached to a callback. The
 * material-set filter is checked alongside.
 */
#include "reports/ElementList.h"
#include "reports/OutputList.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vkr::test {
namespace {

using reports::ElementListResult;
using reports::OutputList;
using Items = std::vector<int>;

// Each range runs from the start toward the end in steps and always includes both ends. For
// example, "10/1/4" walks down from 10 to 6 and 2, adds the end 1, and sorts to 1, 2, 6, 10. A
// plain "0" is a valid empty list, while "0.4" rounds to 0 and is reported invalid.
TEST(OutputListParsing, ExamplesAndEdgeCases)
{
    struct Case {
        const char* text;
        OutputList::State state;
        Items items;
        std::optional<std::int64_t> invalid;
        const char* shown;
    };
    constexpr auto L = OutputList::State::Listed;
    constexpr auto A = OutputList::State::All;
    constexpr auto T = OutputList::State::Typing;
    // Ten items throughout.
    const Case cases[] = {
        {"1/10/3", L, {1, 4, 7, 10}, {}, "1/10/3"},
        {"10/1/4", L, {1, 2, 6, 10}, {}, "10/1/4"},
        {"3/5", L, {3, 4, 5}, {}, "3/5"},
        {"2 8 5", L, {2, 5, 8}, {}, "2 8 5"},
        {"5", L, {5}, {}, "5"},
        {"5/0", L, {5}, {}, "5/0"},
        {"0", L, {}, {}, "0"},
        {"  7  ", L, {7}, {}, "7"},
        {"2  4", L, {2, 4}, {}, "2  4"},             // a run of blanks separates too
        {"4 2/5 3", L, {2, 3, 4, 5}, {}, "4 2/5 3"}, // ascending, no duplicates
        {"1/3/0", L, {1, 2, 3}, {}, "1/3/0"},        // step 0 between two numbers means 1
        {"1/9/4/2", L, {1, 5, 9}, {}, "1/9/4/2"},    // parts after the third are not read
        {"-3", L, {3}, {}, "-3"},                    // absolute values
        {"2.5 3.5", L, {2, 4}, {}, "2.5 3.5"},       // halves to the even neighbour
        {"1/5/2147483647", L, {1, 5}, {}, "1/5/2147483647"},
        {"x 6", L, {6}, {}, "x 6"}, // an item without a number is ignored
        {"ALL", A, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, "ALL"},
        {"all", A, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, "ALL"},
        {"", A, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, "ALL"},
        {"   ", A, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, "ALL"},
        {"1 2/", T, {}, {}, ""}, // still being typed
        {"1/1", L, {1}, {}, "1/1"},
        {"2 12 3", L, {2}, 12, "2 12 3"}, // the items before the error stay
        {"3/15", L, {3}, 15, "3/15"},
        {"5/0/2", L, {5}, 0, "5/0/2"},
        {"0.4", L, {}, 0, "0.4"},
        {"11", L, {}, 11, "11"},
    };
    // Every case is parsed against a maximum of 10 items.
    for (const auto& c : cases) {
        const OutputList r = reports::parseOutputList(c.text, 10);
        EXPECT_EQ(r.state, c.state) << '"' << c.text << '"';
        EXPECT_EQ(r.items, c.items) << '"' << c.text << '"';
        EXPECT_EQ(r.invalid, c.invalid) << '"' << c.text << '"';
        EXPECT_EQ(r.text, c.shown) << '"' << c.text << '"';
    }
}

// The box is Critical and names the first invalid number and the maximum; the items parsed before
// it are kept. For "0.4" the number shown is the rounded 0.
TEST(OutputListParsing, InvalidItemsAreReportedInTheWarningBox)
{
    ui::ScriptedDialogs d;
    auto r = reports::applyOutputList("2 12 3", 10, reports::ListKind::Nodes, d);
    EXPECT_EQ(r.items, (Items{2}));
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].text, "Invalid node no. 12 is found.\n==> Maximum nodes =  10\nPlease specify a new one.");
    EXPECT_EQ(d.boxes()[0].title, "Warnning");
    EXPECT_EQ(d.boxes()[0].icon, ui::Icon::Critical);

    reports::applyOutputList("0.4", 3, reports::ListKind::Elements, d);
    EXPECT_EQ(d.boxes()[1].text,
              "Invalid element no. 0 is found.\n==> Maximum elements =  3\nPlease specify a new one.");

    reports::applyOutputList("1/3", 3, reports::ListKind::Elements, d);
    EXPECT_EQ(d.boxes().size(), 2u); // a valid list shows nothing
}

// The records start with one leading 0, followed by five values per element in the element-file
// layout, with the set third. So element 1's set sits at index 3. Element 2 uses set 1, which is
// why filtering {2} by set 2 leaves nothing.
TEST(OutputListParsing, MaterialSetFilterBox)
{
    EXPECT_EQ(reports::materialSetFilter("ALL"), 0);
    EXPECT_EQ(reports::materialSetFilter("2"), 2);
    // Elements 1..3 with sets 2, 1, 2.
    const std::vector<std::int32_t> records{0, 1, 2, 2, 0, 0, 2, 3, 1, 0, 0, 3, 4, 2, 0, 0};
    EXPECT_EQ(reports::filterByMaterialSet({1, 2, 3}, records, 2), (Items{1, 3}));
    EXPECT_EQ(reports::filterByMaterialSet({2}, records, 2), (Items{}));
}

// Elements are reached in this order: the start, then the end, then the steps from the start
// toward the end. A value can therefore repeat, as 9 does in "3/9/2". For "3/8/2" the steps reach
// 5 and 7, and the next step, 9, would pass the end. The set comparison checks coverage regardless
// of repeats.
TEST(ElementListRule, ExamplesReachTheirElementsInOrder)
{
    struct Case {
        const char* text;
        Items order; // as reached: start, end, then the steps from the start
        std::set<int> elements;
    };
    // Ten elements throughout.
    const Case cases[] = {
        {"5", {5}, {5}},
        {"3/9", {3, 9, 4, 5, 6, 7, 8, 9}, {3, 4, 5, 6, 7, 8, 9}},
        {"3/9/2", {3, 9, 5, 7, 9}, {3, 5, 7, 9}},
        {"9/3/2", {9, 3, 7, 5, 3}, {3, 5, 7, 9}},
        {"3/8/2", {3, 8, 5, 7}, {3, 5, 7, 8}},
        {"2 6/8", {2, 6, 8, 7, 8}, {2, 6, 7, 8}},
        {"7 2", {7, 2}, {2, 7}},  // no sorting
        {"4  6", {4, 6}, {4, 6}}, // an empty group between two blanks
        {"0/5 4", {4}, {4}},      // a group whose value is 0 is skipped
        {"3 /9", {3}, {3}},       // "/9" reads as 0
        {"4/6/0", {4, 6, 5, 6}, {4, 5, 6}},
        {"-4", {4}, {4}},
        {"1/10/2147483647", {1, 10}, {1, 10}},
    };
    for (const auto& c : cases) {
        const ElementListResult r = reports::elementListTargets(c.text, 10);
        EXPECT_EQ(r.state, ElementListResult::State::Listed) << c.text;
        EXPECT_EQ(r.reached, c.order) << c.text;
        EXPECT_EQ(std::set<int>(r.reached.begin(), r.reached.end()), c.elements) << c.text;
        EXPECT_FALSE(r.invalid) << c.text;
    }
    // Unlike parseOutputList, where blank text means ALL, blank text here gives Empty. A lone "A"
    // with leading blanks already counts as All.
    EXPECT_EQ(reports::elementListTargets("", 10).state, ElementListResult::State::Empty);
    EXPECT_EQ(reports::elementListTargets("   ", 10).state, ElementListResult::State::Empty);
    EXPECT_EQ(reports::elementListTargets("all", 10).state, ElementListResult::State::All);
    EXPECT_EQ(reports::elementListTargets(" A", 10).state, ElementListResult::State::All);
}

// Elements are applied as they are reached. In "2 4/15 6", element 2 and the start 4 are applied
// before the end 15 is checked, and 6 is never reached. "all" applies nothing, returns All and
// shows no box, so the box count stays at 2.
TEST(ElementListRule, InvalidStartOrEndAbandonsTheRestAndKeepsWhatWasApplied)
{
    ui::ScriptedDialogs d;
    std::vector<int> applied;
    auto r = reports::ApplyElementList("2 4/15 6", 10, d, [&](int e) { applied.push_back(e); });
    EXPECT_EQ(applied, (Items{2, 4})); // the start of the bad group was applied before its end was checked
    EXPECT_EQ(r.invalid, 15);
    ASSERT_EQ(d.boxes().size(), 1u);
    EXPECT_EQ(d.boxes()[0].text,
              "Invalid element no. 15 is found.\n==> Maximum elements =  10\nPlease specify a new one.");
    EXPECT_EQ(d.boxes()[0].title, "Warnning");
    EXPECT_EQ(d.boxes()[0].icon, ui::Icon::Critical);

    applied.clear();
    r = reports::ApplyElementList("3 12/4 5", 10, d, [&](int e) { applied.push_back(e); });
    EXPECT_EQ(applied, (Items{3}));
    EXPECT_EQ(r.invalid, 12);

    applied.clear();
    r = reports::ApplyElementList("all", 10, d, [&](int e) { applied.push_back(e); });
    EXPECT_TRUE(applied.empty()); // the caller decides what "all" means for its data
    EXPECT_EQ(r.state, ElementListResult::State::All);
    EXPECT_EQ(d.boxes().size(), 2u);
}

} // namespace
} // namespace vkr::test
