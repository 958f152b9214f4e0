#include "CantileverFixture.h"

#include "reports/InputListings.h"
#include "store/LoadCases.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vkr::test {
namespace {

// A listing as kept in a golden file: caption, heading lines and list lines, each line
// ending in '|' so that trailing blanks are part of what is compared.
struct GoldenListing {
    std::string caption;
    std::vector<std::string> heading, lines;
};

GoldenListing readGolden(const std::string& name)
{
    std::ifstream in(std::string(VKR_SOURCE_DIR) + "/tests/reports/golden/" + name);
    EXPECT_TRUE(in) << name;
    GoldenListing g;
    std::vector<std::string>* into = nullptr;
    std::string caption;
    bool inCaption = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind('#', 0) == 0) continue;
        if (line == "[caption]" || line == "[heading]" || line == "[list]") {
            inCaption = line == "[caption]";
            into = line == "[heading]" ? &g.heading : line == "[list]" ? &g.lines : nullptr;
            continue;
        }
        EXPECT_FALSE(line.empty() || line.back() != '|') << name << ": line without its end mark: " << line;
        if (!line.empty() && line.back() == '|') line.pop_back();
        if (inCaption) g.caption = line;
        else if (into) into->push_back(line);
    }
    return g;
}

void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                 const std::string& what)
{
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const std::string a = i < actual.size() ? actual[i] : "(missing)";
        const std::string e = i < expected.size() ? expected[i] : "(missing)";
        EXPECT_EQ(a, e) << what << " line " << i + 1;
    }
}

// The cantilever with node 2 locked against rotation only, hinge codes on both elements,
// and load case 3 carrying every kind of load.
struct GoldenListings : ::testing::Test {
    GoldenListings()
    {
        c.ints("CANTI.boun", {1, 1, 1, 0, 1, 1, 0, 0, 0});
        c.ints("CANTI.elem", {1, 2, 1, 1, 1, 2, 3, 1, 3, 0});
        c.loadCase("CANTI.lc03", "Mid load", {"CANTI.fc03", "CANTI.pl03", "CANTI.ul03", "CANTI.vl03"}, {2, 2, 1, 0});
        c.reals("CANTI.fc03", {-0.002, 0, 0, 4, 0, 0, 0, 0, 0});
        c.reals("CANTI.pl03", {2, 1, -5, 0.5, 2, -3, 1.25});
        c.reals("CANTI.ul03", {2, 9999, -1.5, 2, -0.75});
        c.reals("CANTI.vl03", {1, 1, -24});
    }
    Cantilever c;
};

TEST_F(GoldenListings, EachViewMatchesItsExpectedTextLineByLine)
{
    const struct {
        const char* file;
        reports::Listing (*view)(store::AppState&);
    } cases[] = {
        {"node_data_view.txt", reports::nodeDataView},
        {"element_data_view.txt", reports::elementDataView},
        {"material_data_view.txt", reports::materialDataView},
        {"all_data_view.txt", reports::allDataView},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        const GoldenListing expected = readGolden(k.file);
        const reports::Listing actual = k.view(c.s);
        EXPECT_EQ(actual.caption, expected.caption);
        expectLines(actual.heading, expected.heading, "heading");
        expectLines(actual.lines, expected.lines, "list");
    }
    // The listing of every case leaves no case current that was not current before.
    EXPECT_EQ(c.s.Current.CurrentLoadCase, 0);
}

// The loads of one case as the project-data window lists them for the current case.
TEST_F(GoldenListings, LoadDataOfTheCurrentCaseMatchesItsExpectedText)
{
    store::chooseLoadCase(c.s, 3);
    const GoldenListing expected = readGolden("load_data_view.txt");
    const reports::Listing actual = reports::loadDataView(c.s);
    EXPECT_EQ(actual.caption, expected.caption);
    expectLines(actual.heading, expected.heading, "heading");
    expectLines(actual.lines, expected.lines, "list");
    EXPECT_EQ(c.s.Current.CurrentLoadCase, 3);
}

} // namespace
} // namespace vkr::test
