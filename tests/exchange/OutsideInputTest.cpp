// Input from outside (JSON models, generator parameters and options, DXF drawings) that
// once crashed a command, hung it or was silently changed: each is now a clear refusal
// naming the place, or a correct import. The small files are under data/outside.
#include "app/cli/Options.h"
#include "support/ExchangeFixture.h"

#include "engine/CheckCommand.h"
#include "exchange/DxfImport.h"
#include "exchange/DxfReader.h"

#include <gtest/gtest.h>

#include <random>

namespace vkr::test {
namespace {

fs::path data(const std::string& name)
{
    return fs::path(VKR_SOURCE_DIR) / "tests" / "exchange" / "data" / "outside" / name;
}
const std::string Deck = (fs::path(VKR_SOURCE_DIR) / "docs" / "bridge-deck.json").string();

struct Reproducer {
    const char* what;
    std::function<CommandRun(const TempDir&)> run;
    int code;
    const char* message; // a part of stderr
};

TEST(OutsideInput, ReproducersAreClearRefusals)
{
    using namespace exchange;
    auto target = [](const TempDir& d) { return (d.path() / "out").string(); };
    auto drawing = [&](const char* file) {
        return [&target, file](const TempDir& d) {
            return runCommand(vkr::cli::importDxfCommand, {data(file).string(), target(d), "--name", "X"});
        };
    };
    const Reproducer cases[] = {
        {"--skew with no number",
         [&](const TempDir& d) {
             return runCommand(vkr::cli::generateCommand, {Deck, target(d), "--skew", ""});
         },
         2, "--skew needs a number."},
        {"--transverse-per-span with no number",
         [&](const TempDir& d) {
             return runCommand(vkr::cli::generateCommand, {Deck, target(d), "--transverse-per-span", ""});
         },
         2, "--transverse-per-span needs a number."},
        {"--transverse-spacing 1e-999",
         [&](const TempDir& d) {
             return runCommand(vkr::cli::generateCommand, {Deck, target(d), "--transverse-spacing", "1e-999"});
         },
         2, "\"1e-999\" is not a number that can be told from 0 or infinity."},
        {"units not an object with --force-unit",
         [&](const TempDir& d) {
             return runCommand(vkr::cli::generateCommand,
                               {data("units-not-object.json").string(), target(d), "--force-unit", "kN"});
         },
         1, "units: must be an object"},
        {"arrays nested 100,000 deep",
         [&](const TempDir& d) {
             writeFile(d.path() / "deep.json", std::string(100000, '[') + std::string(100000, ']'));
             return runCommand(vkr::cli::generateCommand, {(d.path() / "deep.json").string(), target(d)});
         },
         1, "nested deeper than 64 levels at line 1"},
        {"--force-unit parsec",
         [&](const TempDir& d) {
             return runCommand(vkr::cli::generateCommand, {Deck, target(d), "--force-unit", "parsec"});
         },
         1, "units.force: \"parsec\" is not a force unit: give kg, ton, N, kN, lb or kip"},
        {"JSON units parsec and furlong",
         [&](const TempDir& d) {
             return runCommand(vkr::cli::importCommand, {data("units-parsec.json").string(), target(d)});
         },
         1, "units.length: \"furlong\" is not a length unit: give m, cm, mm, ft or in"},
        {"JSON 1e-999",
         [&](const TempDir& d) {
             return runCommand(vkr::cli::importCommand, {data("underflow.json").string(), target(d)});
         },
         1, "the number 1e-999 at line"},
        {"JSON of 17 MB",
         [&](const TempDir& d) {
             writeFile(d.path() / "big.json", "{\"nodes\": [" + std::string(17u << 20, ' ') + "]}");
             return runCommand(vkr::cli::importCommand, {(d.path() / "big.json").string(), target(d)});
         },
         1, "more than the 16 MB a model or parameter file may have."},
        {"JSON --name empty",
         [&](const TempDir& d) {
             return runCommand(
                 vkr::cli::importCommand,
                 {(fs::path(VKR_SOURCE_DIR) / "docs" / "model-example.json").string(), target(d), "--name", ""});
         },
         2, "--name: the project needs a name."},
        {"JSON --name of 250 characters",
         [&](const TempDir& d) {
             return runCommand(vkr::cli::importCommand,
                               {(fs::path(VKR_SOURCE_DIR) / "docs" / "model-example.json").string(), target(d),
                                "--name", std::string(250, 'N')});
         },
         2, "--name: a project name has at most 64 characters, not 250."},
        {"generate without a transverse member",
         [&](const TempDir& d) {
             return runCommand(vkr::cli::generateCommand, {target(d), "--spans", "10", "--girder-spacings", "2",
                                                           "--girder", "E=3e7,A=0.5,I=0.1,G=1e7,J=0.01"});
         },
         1, "--transverse: is missing"},
        {"DXF vertex count 2147483647", drawing("vertex-count.dxf"), 1,
         "line 9: the value 2147483647 of group 90 is outside 0.."},
        {"DXF vertex count beyond its vertices",
         [&](const TempDir& d) {
             writeFile(d.path() / "short.dxf", "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nA\n90\n3\n10\n0\n20\n0\n10\n"
                                               "5\n20\n0\n0\nENDSEC\n0\nEOF\n");
             return runCommand(vkr::cli::importDxfCommand,
                               {(d.path() / "short.dxf").string(), target(d), "--name", "X"});
         },
         1, "the LWPOLYLINE of line 5 says it has 3 vertices but gives 2."},
        {"DXF coordinate abc", drawing("coordinate-abc.dxf"), 1, "line 21: \"abc\" is not a number."},
        {"DXF coordinate inf", drawing("coordinate-inf.dxf"), 1, "\"inf\" is not a finite number."},
        {"DXF coordinate nan", drawing("coordinate-nan.dxf"), 1, "\"nan\" is not a finite number."},
    };
    for (const Reproducer& c : cases) {
        TempDir dir;
        const CommandRun r = c.run(dir);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
        const std::string what = c.what;
        if (what.find("JSON") == std::string::npos && what.find("DXF") == std::string::npos) {
            EXPECT_EQ(r.err.find("import"), std::string::npos) << c.what << ": the generator speaks of an import\n"
                                                               << r.err;
        }
        EXPECT_FALSE(fs::exists(dir.path() / "out")) << c.what << ": a failed command left its directory";
    }
}

// A title that is not UTF-8 once aborted the generator inside the JSON library: the bytes
// are a title like any other.
TEST(OutsideInput, AnOptionThatIsNotUtf8IsTakenAsGiven)
{
    TempDir dir;
    const CommandRun r =
        runCommand(vkr::cli::generateCommand, {Deck, (dir.path() / "out").string(), "--title", "Deck \x85 one"});
    EXPECT_EQ(r.code, 0) << r.err;
}

// A LEADER with an absurd vertex count is not a grid's business: the lines import.
TEST(OutsideInput, EntitiesOtherThanLinesAreNeverRead)
{
    TempDir dir;
    const CommandRun r =
        runCommand(vkr::cli::importDxfCommand, {data("leader-count.dxf").string(), dir.dir(), "--name", "X"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("3 nodes and 2 elements"), std::string::npos) << r.out;
}

// 2,000 random lines cross far more often than a project has nodes: refused as soon as that
// is certain, with one message, not after minutes and millions of lines.
TEST(OutsideInput, ADrawingWithMoreCrossingsThanNodesIsRefusedAtOnce)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0.0, 100.0);
    std::vector<exchange::DxfSegment> lines;
    for (int k = 0; k < 2000; ++k) lines.push_back({at(random), at(random), at(random), at(random), "A"});
    const std::string why = messageOf([&] { exchange::gridFromSegments(lines, "m", {}); });
    EXPECT_NE(why.find("more nodes than a project can hold (9999)"), std::string::npos) << why;
}

// A list of problems is cut after twenty with the count of the rest; a factor `check`
// refuses is refused by the import with the same words.
TEST(OutsideInput, ProblemListsAreBoundedAndShareTheCheckWords)
{
    TempDir dir;
    const CommandRun many = runCommand(vkr::cli::importCommand, {data("sixty-problems.json").string(), dir.dir()});
    EXPECT_EQ(many.code, 1);
    EXPECT_NE(many.err.find("(66 problems); nothing was written"), std::string::npos) << many.err;
    EXPECT_NE(many.err.find("  ... and 46 more.\n"), std::string::npos) << many.err;
    EXPECT_LE(std::count(many.err.begin(), many.err.end(), '\n'), 22);

    const CommandRun factor = runCommand(vkr::cli::importCommand, {data("factor-1e308.json").string(), dir.dir()});
    EXPECT_EQ(factor.code, 1);
    const std::string words = "Load case 1 has the load factor 1E+308, beyond 1E+15 in the project's units.";
    EXPECT_NE(factor.err.find("load_cases[0].factor: " + words), std::string::npos) << factor.err;

    // The same factor in a project: `check` says it in the same words.
    const fs::path master = copyExample(dir);
    {
        store::AppState s;
        s.setClock(fixedClock());
        store::openProject(s, master.string());
        s.Cases.LoadFactors[1] = 1e308;
        store::SaveTxt(s, s.file(store::FileSlot::Control), store::ControlFile);
    }
    const CommandRun check = runCommand(vkr::cli::checkCommand, {master.string()});
    EXPECT_EQ(check.code, 1);
    const std::string said = check.out + check.err;
    EXPECT_NE(said.find(words), std::string::npos) << said;
}

} // namespace
} // namespace vkr::test
