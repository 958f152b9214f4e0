/*
 * Exercises the JSON exchange through the import and export commands. Round trips export a
 * project, import it under the same name elsewhere and require every file to match byte for byte;
 * import followed by export must give back the same model values; and the documented example must
 * import and solve. A table of spoiled copies of the example, and documents that are not models at
 * all, must each be refused with exit code 1, a message naming the field's path, and no change to
 * the target directory; usage errors exit with 2.
 */
#include "app/cli/Options.h"
#include "support/ExchangeFixture.h"
#include "support/ProjectBuilder.h"

#include "exchange/JsonModel.h"
#include "exchange/ProjectTransfer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vkr;
using namespace vkr::test;
using exchange::Json;

namespace {

// Export to JSON, import the JSON as a new project of the same name elsewhere, and
// compare every file of the two directories byte for byte.
void expectRoundTrip(const fs::path& master)
{
    TempDir out;
    const fs::path json = out.path() / "model.json";
    const CommandRun ex = runCommand(vkr::cli::exportCommand, {master.string(), json.string()});
    ASSERT_EQ(ex.code, 0) << ex.err;
    const fs::path target = out.path() / "copy";
    const std::string name = master.stem().string();
    // The master's stem becomes the project name, so file names in the two directories can match.
    const CommandRun im = runCommand(vkr::cli::importCommand, {json.string(), target.string(), "--name", name});
    ASSERT_EQ(im.code, 0) << im.err;
    const auto before = snapshot(master.parent_path()), after = snapshot(target);
    // Equal counts plus every original file present rule out both missing and extra files in the
    // copy.
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [file, bytes] : before) {
        ASSERT_TRUE(after.contains(file)) << file << " was not written";
        // Comparing with == inside EXPECT_TRUE makes a mismatch print the file name rather than
        // the bytes.
        EXPECT_TRUE(after.at(file) == bytes) << file << " differs";
    }
}

TEST(JsonRoundTrip, BundledExampleReproducesEveryFile)
{
    TempDir dir;
    expectRoundTrip(copyExample(dir));
}

TEST(JsonRoundTrip, EngineTestProjectsReproduceEveryFile)
{
    // The grillage of the engine tests: two cases, all kinds of load, sections.
    ProjectBuilder grid("GRID");
    buildGrillage(grid, 4, 1.35, 0.5);
    grid.write();
    expectRoundTrip(grid.master());

    // A cantilever with hinges, a rotation lock, a prescribed settlement, a point and
    // a volume load, and a case numbered 20 created before case 3.
    ProjectBuilder beam("Beam");
    const int n1 = beam.node(0, 0), n2 = beam.node(2.5, 0), n3 = beam.node(2.5, 1.25);
    beam.material(3e7, 0.2, 1.5e-3, 1.2e7, 1e-3);
    beam.material(2e8, 0.01, 1e-4, 8e7, 2e-6);
    beam.element(n1, n2, 1, 0, 4);
    beam.element(n2, n3, 2, 3, 0);
    beam.lock(n1, 1, 1, 1);
    beam.lock(n3, 1, 0, 0);
    auto& c20 = beam.loadCase(20, 0.75);
    c20.volume = {{9999, -24.0}};
    c20.nodal = {{3, 1, -0.002}};
    beam.loadCase(3, 1.0).point = {{1, -10.0, 0.3}, {2, -2.5, 1.25}};
    beam.write();
    expectRoundTrip(beam.master());
}

TEST(JsonRoundTrip, ImportThenExportGivesBackTheValues)
{
    TempDir dir;
    writeFile(dir.path() / "in.json", exampleJson());
    ASSERT_EQ(runCommand(vkr::cli::importCommand, {(dir.path() / "in.json").string(), dir.dir()}).code, 0);
    // The example is named FRAME, so an import without --name writes FRAME.dirc.
    ASSERT_TRUE(fs::exists(dir.path() / "FRAME.dirc"));
    ASSERT_EQ(
        runCommand(vkr::cli::exportCommand, {(dir.path() / "FRAME.dirc").string(), (dir.path() / "out.json").string()})
            .code,
        0);
    exchange::ProjectModel original = exchange::parseModelJson(exampleJson());
    exchange::ProjectModel back = exchange::parseModelJson(readFile(dir.path() / "out.json"));
    ASSERT_TRUE(back.bookkeeping.has_value());
    // Export adds bookkeeping; it is dropped so the comparison covers the model values alone.
    back.bookkeeping.reset();
    EXPECT_TRUE(original == back);
    // The rectangular set kept its derived values at full precision.
    EXPECT_EQ(back.materials[0].A, 0.3 * 0.6);
    EXPECT_EQ(back.materials[0].I, 0.3 * 0.6 * 0.6 * 0.6 / 12.0);
}

TEST(JsonRoundTrip, TheDocumentedExampleSolves)
{
    TempDir dir;
    writeFile(dir.path() / "in.json", exampleJson());
    ASSERT_EQ(runCommand(vkr::cli::importCommand, {(dir.path() / "in.json").string(), dir.dir()}).code, 0);
    const Solved s = solveProject(dir.path() / "FRAME.dirc");
    EXPECT_TRUE(s.ok) << (s.failure ? s.failure->message : "");
    // Case 2: node 2 carries -40 and element 2 a point load of -30, node 6 settles. The
    // reactions balance the applied forces: their sum is +70.
    const std::vector<double> r = readDoubles(dir.path() / "FRAME.R02");
    double sum = 0;
    // Same layout as the reaction files elsewhere: the record count first, then four values per
    // record, the second of which is summed.
    for (int k = 0; k < static_cast<int>(r[0]); ++k) sum += r[static_cast<std::size_t>(1 + 4 * k + 1)];
    // +70 balances the −40 nodal force and the −30 point load.
    EXPECT_NEAR(sum, 70.0, 1e-9);
}

TEST(JsonImport, NeverOverwritesWithoutForceAndReplacesWholeWithIt)
{
    TempDir dir;
    copyExample(dir);
    // A stale result file in FLOOR's name and a file of the user's show what a forced import
    // removes and what it keeps.
    writeFile(dir.path() / "FLOOR.ds01", "old result");
    writeFile(dir.path() / "FLOOR.notes.txt", "mine");
    writeFile(dir.path() / "in.json", exampleJson());
    const auto before = snapshot(dir.path());
    const CommandRun refused =
        runCommand(vkr::cli::importCommand, {(dir.path() / "in.json").string(), dir.dir(), "--name", "FLOOR"});
    // Without --force an existing project of that name is refused with exit code 1.
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("A project named FLOOR already exists"), std::string::npos) << refused.err;
    // The refused import leaves every file byte for byte as it was.
    EXPECT_EQ(snapshot(dir.path()), before);

    const CommandRun forced = runCommand(vkr::cli::importCommand,
                                         {(dir.path() / "in.json").string(), dir.dir(), "--name", "FLOOR", "--force"});
    ASSERT_EQ(forced.code, 0) << forced.err;
    // The old project's result and load files are gone, the user's own file stays.
    EXPECT_FALSE(fs::exists(dir.path() / "FLOOR.ds01"));
    EXPECT_FALSE(fs::exists(dir.path() / "FLOOR.fc01"));
    EXPECT_TRUE(fs::exists(dir.path() / "FLOOR.notes.txt"));
    auto s = std::make_unique<store::AppState>();
    store::openProject(*s, (dir.path() / "FLOOR.dirc").string());
    // FLOOR now holds the example JSON's model, six nodes, under the name given by --name.
    EXPECT_EQ(s->Control.NodeCount, 6);
    EXPECT_EQ(s->Control.ProjectTitle, "Two-bay floor frame");
    // No working entry whose name starts with .vkr-import may remain; rfind(..., 0) is a prefix
    // test.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().rfind(".vkr-import", 0), std::string::npos) << e.path();
}

// An invalid model: how to spoil the documented example, and the message it must give.
struct BadModel {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* message;
};

// n nodes on the X axis at x = 1..n; n = 10000 exceeds the 9,999 limit by one.
Json nodes(int n)
{
    Json list = Json::array();
    for (int k = 1; k <= n; ++k) list.push_back({{"number", k}, {"x", k}, {"y", 0}});
    return list;
}

// Each entry spoils the parsed example, and counts in the messages include the example's own
// items: 2 material sets plus 998 added give 1,000, and 2 load cases plus 19 give 21.
const BadModel BadModels[] = {
    {"missing node", [](Json& j) { j["elements"][3]["nodes"][1] = 999; },
     "elements[3].nodes: Element 4 refers to node 999, but the nodes are numbered 1 to 6."},
    {"negative modulus", [](Json& j) { j["materials"][1]["E"] = -2e8; },
     "materials[1].E: Material set 2 has a negative modulus E = -200000000."},
    {"rectangle without depth", [](Json& j) { j["materials"][0].erase("D"); }, "materials[0].D: is missing"},
    {"text for a number", [](Json& j) { j["nodes"][2]["x"] = "8 m"; }, "nodes[2].x: must be a number"},
    {"too many nodes", [](Json& j) { j["nodes"] = nodes(10000); },
     "nodes: 10,000 nodes are more than the 9,999 a project can hold"},
    {"too many material sets",
     [](Json& j) {
         for (int k = 3; k <= 1000; ++k) j["materials"].push_back({{"number", k}});
     },
     "materials: 1,000 material sets are more than the 999 a project can hold"},
    {"too many load cases",
     [](Json& j) {
         for (int k = 3; k <= 21; ++k)
             j["load_cases"].push_back({{"number", k}, {"uniform_loads", {{{"element", 1}, {"Wz", -1}}}}});
     },
     "load_cases: 21 load cases are more than the 20 a project can hold"},
    {"duplicate node", [](Json& j) { j["nodes"][4]["number"] = 2; },
     "nodes[4].number: node 2 is given twice (first at nodes[1])"},
    {"zero-length element", [](Json& j) { j["nodes"][1]["x"] = 0.0; },
     "elements[0].nodes: Element 1 has zero length: nodes 1 and 2 have the same coordinates."},
    {"double quote", [](Json& j) { j["title"] = "The \"new\" deck"; },
     "title: a double quote (\") cannot be stored in the project files"},
    {"line break", [](Json& j) { j["load_cases"][0]["title"] = "Dead\nload"; },
     "load_cases[0].title: a line break, tab or other control character cannot be stored"},
    {"misspelt field", [](Json& j) { j["nodes"][0]["z"] = 1; }, "nodes[0].z: unknown field"},
    {"hinge code", [](Json& j) { j["elements"][5]["hinge"] = 4; },
     "elements[5].hinge: Element 6 has the hinge code 4; the codes are 0 (none), 1 (start node), 2 (end node) and 3 "
     "(both ends)."},
    {"material set missing", [](Json& j) { j["elements"][0]["material"] = 3; },
     "elements[0].material: Element 1 refers to material set 3, but the material sets are numbered 1 to 2."},
    {"all-elements record not first",
     [](Json& j) { std::swap(j["load_cases"][0]["uniform_loads"][0], j["load_cases"][0]["uniform_loads"][1]); },
     "load_cases[0].uniform_loads[1].element: the all-elements record must be the first of its list"},
    {"force at a locked dof", [](Json& j) { j["load_cases"][1]["nodal_forces"][0]["node"] = 3; },
     "load_cases[1].nodal_forces[0].Fz: node 3 is locked in this direction"},
    {"point load off the element", [](Json& j) { j["load_cases"][1]["point_loads"][0]["distance"] = 4.5; },
     "load_cases[1].point_loads[0].distance: Load case 2, point load 1 lies at 4.5 from the start of element 2, "
     "outside its length 0 to 4."},
    {"load case number", [](Json& j) { j["load_cases"][1]["number"] = 21; },
     "load_cases[1].number: load case numbers run from 1 to 20"},
    {"fractional element number", [](Json& j) { j["elements"][2]["number"] = 2.5; },
     "elements[2].number: must be a whole number"},
};

class InvalidModel : public ::testing::TestWithParam<BadModel> {};

// Each invalid model is refused with its path-named message, exit code 1; nothing is
// written into an empty directory, and a project it was to replace stays as it was.
TEST_P(InvalidModel, IsRefusedAndWritesNothing)
{
    Json j = Json::parse(exampleJson());
    GetParam().spoil(j);
    TempDir dir;
    const fs::path json = dir.path() / "bad.json";
    writeFile(json, j.dump(1));
    TempDir empty;
    // First into an empty directory, which must stay empty.
    const CommandRun fresh = runCommand(vkr::cli::importCommand, {json.string(), empty.dir()});
    EXPECT_EQ(fresh.code, 1);
    EXPECT_NE(fresh.err.find(GetParam().message), std::string::npos) << fresh.err;
    EXPECT_TRUE(snapshot(empty.path()).empty());

    TempDir existing;
    copyExample(existing);
    const auto before = snapshot(existing.path());
    // Then over the existing FLOOR project with --force: the invalid model must still leave it
    // untouched.
    const CommandRun forced =
        runCommand(vkr::cli::importCommand, {json.string(), existing.dir(), "--name", "FLOOR", "--force"});
    EXPECT_EQ(forced.code, 1);
    EXPECT_EQ(snapshot(existing.path()), before);
}

// Test parameter names may hold only letters, digits and underscores, so every other character
// becomes '_'; the cast to unsigned char keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Table, InvalidModel, ::testing::ValuesIn(BadModels), [](const auto& info) {
    std::string n = info.param.what;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(JsonImport, DocumentsThatAreNotModelsAreRefused)
{
    struct Case {
        std::string text, message;
    };
    // A truncated example, an array, a number beyond the range of a double, a title whose bytes
    // the parser cannot read, and a wrong format tag.
    const Case cases[] = {
        {exampleJson().substr(0, 200), "(document): not valid JSON"},
        {"[1, 2, 3]", "(document): must be a JSON object"},
        {R"({"nodes": [{"number": 1, "x": 1e999, "y": 0}]})",
         "(document): the number 1e999 at line 1 is too large to be a number the program holds"},
        {std::string("{\"title\": \"\xff\xfe\"}"), "(document): not valid JSON"},
        {R"({"format": "something-else"})", "format: must be \"vkrq5-model\""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir.path() / "x.json", c.text);
        const CommandRun r = runCommand(vkr::cli::importCommand, {(dir.path() / "x.json").string(), dir.dir()});
        EXPECT_EQ(r.code, 1) << c.text;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Only x.json itself may remain in the directory.
        EXPECT_EQ(snapshot(dir.path()).size(), 1u);
    }
}

TEST(JsonImport, EveryProblemIsReportedAtOnce)
{
    // Three independent faults: a missing node, a negative shear modulus and a double quote in the
    // engineer field.
    Json j = Json::parse(exampleJson());
    j["elements"][0]["nodes"][0] = 70;
    j["materials"][0]["G"] = -1;
    j["engineer"] = "\"me\"";
    TempDir dir;
    writeFile(dir.path() / "x.json", j.dump());
    const CommandRun r = runCommand(vkr::cli::importCommand, {(dir.path() / "x.json").string(), dir.dir()});
    EXPECT_EQ(r.code, 1);
    // All three come out in one run, with their count, rather than stopping at the first.
    EXPECT_NE(r.err.find("(3 problems)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("elements[0].nodes: Element 1 refers to node 70"), std::string::npos);
    EXPECT_NE(r.err.find("materials[0].G: Material set 1 has the shear modulus G = -1: it must not be negative."),
              std::string::npos);
    EXPECT_NE(r.err.find("engineer: a double quote"), std::string::npos);
}

TEST(JsonCommands, UsageErrorsExitWithTwo)
{
    // Missing arguments and an unknown option are usage errors, exit code 2.
    EXPECT_EQ(runCommand(vkr::cli::importCommand, {"only.json"}).code, 2);
    EXPECT_EQ(runCommand(vkr::cli::importCommand, {"a.json", "dir", "--colour", "red"}).code, 2);
    EXPECT_EQ(runCommand(vkr::cli::exportCommand, {"a.dirc"}).code, 2);
    // Well-formed arguments naming a project that does not exist fail with 1, not 2.
    const CommandRun missing = runCommand(vkr::cli::exportCommand, {"/nonexistent/X.dirc", "/tmp/x.json"});
    EXPECT_EQ(missing.code, 1);
}

} // namespace
