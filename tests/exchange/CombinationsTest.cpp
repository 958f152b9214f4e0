// Named load combinations: stored beside the project, summed from the cases' results,
// chosen by name in the report and design commands, carried by the JSON model.
#include "TwoSpans.h"
#include "app/cli/Options.h"
#include "exchange/JsonModel.h"
#include "reports/Envelope.h"
#include "reports/ReportCommand.h"
#include "reports/ReportCommon.h"
#include "shell/ProjectInfo.h"
#include "store/Extensions.h"
#include "store/ModelFiles.h"
#include "store/ResultFiles.h"
#include "support/ExchangeFixture.h"
#include "support/ProjectBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

namespace vkr::test {
namespace {

std::vector<store::CaseFactor> factorsOf(const store::AppState& s, const std::string& name)
{
    return reports::namedCombinationFactors(s, name);
}

TEST(Combinations, ReactionsAndTheSupportMomentOfNamedCombinationsEqualTheClosedForms)
{
    TwoSpans t;
    auto s = t.solved();
    store::writeExtensions(*s, ulsCombinations());

    // Continuous beam of two equal spans, w per length:
    //   both spans loaded: end reactions 3/8 wL, middle 5/4 wL, support moment -wL^2/8;
    //   span 1 alone: ends 7/16 qL and -1/16 qL, middle 5/8 qL, support moment -qL^2/16.
    struct Expected {
        std::string name;
        double endA, middle, endC, supportMoment;
    };
    const Expected cases[] = {
        {"ULS1", 1.4 * 3 / 8 * w * L + 1.7 * 7 / 16 * q * L, 1.4 * 5 / 4 * w * L + 1.7 * 5 / 8 * q * L,
         1.4 * 3 / 8 * w * L - 1.7 / 16 * q * L, -1.4 * w * L * L / 8 - 1.7 * q * L * L / 16},
        {"ULS2", (1.4 * w + 1.7 * q) * 3 / 8 * L, (1.4 * w + 1.7 * q) * 5 / 4 * L, (1.4 * w + 1.7 * q) * 3 / 8 * L,
         -(1.4 * w + 1.7 * q) * L * L / 8},
    };
    const store::ModelArrays a = store::readModelArrays(*s, store::ModelReading::Drawing);
    const store::ElementsView<> records = a.elems();
    for (const auto& c : cases) {
        const store::Reactions r = store::readReactions(*s, factorsOf(*s, c.name), 0);
        ASSERT_EQ(r.rows.size(), 3u) << c.name;
        EXPECT_NEAR(r.rows[0].values[0], c.endA, 1e-9) << c.name;
        EXPECT_NEAR(r.rows[1].values[0], c.middle, 1e-9) << c.name;
        EXPECT_NEAR(r.rows[2].values[0], c.endC, 1e-9) << c.name;

        // The moment at the middle support, as the end of span 1, against the sign the
        // dead load alone gives there (hogging).
        const store::ElementResults dead = store::readElementResults(*s, 1, records);
        const store::ElementResults named = store::readElementResults(*s, factorsOf(*s, c.name), records);
        const double deadSupport = dead.record(1).force(4, 2);
        EXPECT_NEAR(std::fabs(deadSupport), w * L * L / 8, 1e-9);
        EXPECT_NEAR(named.record(1).force(4, 2), std::copysign(std::fabs(c.supportMoment), deadSupport), 1e-9)
            << c.name;
        // Concurrent shear at the support, span 1's end: wL/2 + M/L on each load.
        const double shear = (1.4 * w + 1.7 * q) * L / 2 + std::fabs(c.supportMoment) / L;
        if (c.name == "ULS2") {
            EXPECT_NEAR(std::fabs(named.record(1).force(4, 1)), shear, 1e-9);
        }
    }
}

TEST(Combinations, ANamedCombinationEqualToTheLoadFactorsGivesTheSameNumbersAsTheDescribedCombination)
{
    // The load factors of the table are those of ULS2: its displacements are summed as the
    // solution sums them, bit for bit, and every table the report prints reads the same.
    TwoSpans t({1.4, 0, 0, 1.7});
    auto s = t.solved();
    store::writeExtensions(*s, ulsCombinations());
    const int n = s->Control.NodeCount;
    const store::Array1<double> described = store::readDisplacements(*s, store::Combination, n);
    const store::Array1<double> named = store::readDisplacements(*s, factorsOf(*s, "ULS2"), n);
    ASSERT_EQ(described.count(), named.count());
    EXPECT_EQ(std::memcmp(described.items().data(), named.items().data(), described.items().size_bytes()), 0);

    for (const char* kind : {"displacements", "stresses", "reactions"}) {
        std::ostringstream out1, err1, out2, err2;
        store::AppState s1, s2;
        const auto viaFactors = reports::runReportCommand(
            cli::parseReportCommand({t.p.master().string(), kind, "--combination"}), s1, out1, err1);
        const auto viaName = reports::runReportCommand(
            cli::parseReportCommand({t.p.master().string(), kind, "--combo", "ULS2"}), s2, out2, err2);
        ASSERT_TRUE(viaFactors && viaName) << err1.str() << err2.str();
        // The tables as printed, all but the line that says which loads they are for, and
        // the CSV: byte for byte, since a named combination equal to the load factors reads
        // the solution's combined results.
        auto table = [](std::vector<std::string> lines) {
            std::erase_if(lines, [](const std::string& l) {
                return l.find("Load Factor:") != std::string::npos || l.find("Combination ULS2:") != std::string::npos;
            });
            return lines;
        };
        EXPECT_EQ(table(viaFactors->shown), table(viaName->shown)) << kind;
        EXPECT_EQ(viaFactors->csv.rows, viaName->csv.rows) << kind;
    }
    // Summed from its cases (as every other combination is), the same combination agrees to
    // the last few bits: the solution forms its forces from the combined displacements
    // and the factored loads.
    const store::ModelArrays a = store::readModelArrays(*s, store::ModelReading::Drawing);
    const store::ElementResults combined = store::readElementResults(*s, store::Combination, a.elems());
    const store::ElementResults summed = store::readElementResults(*s, factorsOf(*s, "ULS2"), a.elems());
    for (int e = 1; e <= 2; ++e)
        for (int j = 0; j <= combined.record(e).sections() + 1; ++j)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(summed.record(e).force(j, c), combined.record(e).force(j, c), 1e-12 * (1 + w * L * L));
}

TEST(Combinations, RulesNameWhatIsWrongAndTheReportsRefuseAnUnknownName)
{
    TwoSpans t;
    auto s = t.solved();
    store::ProjectExtensions x = ulsCombinations();
    x.combinations.push_back({"ULS1", {{7, 1.0}}});
    x.combinations.push_back({"", {}});
    x.envelopes.push_back({"EMPTY", {}});
    x.envelopes.push_back({"ODD", {std::string("NONE"), 9}});
    const std::vector<std::string> problems = store::extensionProblems(*s, x);
    const std::vector<std::string> expected = {
        "The name \"ULS1\" is used twice; every combination and envelope needs its own.",
        "The combination \"ULS1\" names load case 7, which the project does not have.",
        "A combination has no name.",
        "The combination \"\" has no factor.",
        "The envelope \"EMPTY\" is empty.",
        "The envelope \"ODD\" names combination \"NONE\", which the project does not have.",
        "The envelope \"ODD\" names load case 9, which the project does not have.",
    };
    EXPECT_EQ(problems, expected);

    store::writeExtensions(*s, ulsCombinations());
    std::ostringstream out, err;
    store::AppState fresh;
    EXPECT_FALSE(reports::runReportCommand(
        cli::parseReportCommand({t.p.master().string(), "reactions", "--combo", "ULS9"}), fresh, out, err));
    EXPECT_NE(err.str().find("There is no combination named \"ULS9\" in this project."), std::string::npos)
        << err.str();

    // The command line takes one choice of results.
    EXPECT_THROW(cli::parseReportCommand({"P.dirc", "reactions", "--combo", "A", "--case", "1"}), UsageError);
    EXPECT_THROW(cli::parseReportCommand({"P.dirc", "volumes", "--combo", "A"}), UsageError);
    EXPECT_THROW(cli::parseAllSectionsCommand({"P.dirc", "--all-sections", "--combination", "--combo", "A"}),
                 UsageError);
}

TEST(Combinations, TheJsonModelCarriesThemAndImportRefusesOnesThatDoNotFit)
{
    TwoSpans t;
    auto s = t.solved();
    store::writeExtensions(*s, ulsCombinations());
    TempDir out;
    const fs::path json = out.path() / "spans.json";
    ASSERT_EQ(runCommand(cli::exportCommand, {t.p.master().string(), json.string()}).code, 0);
    const exchange::ProjectModel exported = exchange::parseModelJson(readFile(json));
    EXPECT_EQ(exported.extensions, ulsCombinations());

    const CommandResult imported = runCommand(cli::importCommand, {json.string(), out.dir(), "--name", "COPY"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    store::AppState copy;
    store::openProject(copy, (out.path() / "COPY.dirc").string());
    EXPECT_EQ(store::readExtensions(copy), ulsCombinations());
    EXPECT_NE(runCommand(cli::solveCommand, {(out.path() / "COPY.dirc").string()}).code, 1);

    // A combination of a case the model does not have, and a badly written one.
    std::string text = readFile(json);
    const auto at = text.find("\"ULS1\"");
    ASSERT_NE(at, std::string::npos);
    std::string wrongCase = text;
    wrongCase.replace(wrongCase.find("\"2\":", at), 4, "\"8\":");
    writeFile(out.path() / "bad.json", wrongCase);
    const CommandResult refused =
        runCommand(cli::importCommand, {(out.path() / "bad.json").string(), out.dir(), "--name", "BAD"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("combinations: The combination \"ULS1\" names load case 8, which the project does "
                               "not have."),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(out.path() / "BAD.dirc"));

    std::string notANumber = text;
    notANumber.replace(notANumber.find("1.4", at), 3, "\"x\"");
    writeFile(out.path() / "bad2.json", notANumber);
    const CommandResult refused2 =
        runCommand(cli::importCommand, {(out.path() / "bad2.json").string(), out.dir(), "--name", "BAD"});
    EXPECT_EQ(refused2.code, 1);
    EXPECT_NE(refused2.err.find("combinations[0].factors.1: must be a number."), std::string::npos) << refused2.err;
}

TEST(Envelopes, ExtremeMomentsReactionsAndConcurrentForcesOfPatternLoadingEqualTheClosedForms)
{
    // Fifteen additional sections: stations every L/16, so 3L/8 and 7L/16 are among them.
    TwoSpans t({1, 1, 1, 1}, 15);
    auto s = t.solved();
    store::ProjectExtensions x = ulsCombinations();
    x.envelopes.push_back({"LL", {2, 3, 4}});
    store::writeExtensions(*s, x);
    const store::ModelArrays a = store::readModelArrays(*s, store::ModelReading::Drawing);
    const std::vector<int> both = {1, 2};
    const auto rows = reports::forceEnvelope(*s, reports::envelopeMembers(*s, "LL"), a.elems(), both);
    ASSERT_EQ(rows.size(), 34u);
    auto at = [&](int element, int section) { return rows[static_cast<std::size_t>((element - 1) * 17 + section)]; };
    const double qL2 = q * L * L;

    // Span 1 alone loaded (live load on span 1): R_A = 7/16 qL, the largest sagging moment
    // (7/16)^2 qL^2 / 2 = 49/512 qL^2 at 7L/16; no other station of either span exceeds it.
    double largest = 0;
    for (const auto& r : rows) largest = std::max(largest, r.max[2].value);
    EXPECT_NEAR(largest, 49.0 / 512 * qL2, 1e-9);
    EXPECT_NEAR(at(1, 7).max[2].value, 49.0 / 512 * qL2, 1e-9);
    EXPECT_EQ(at(1, 7).max[2].member, "LC2");
    EXPECT_NEAR(at(1, 7).position, 7 * L / 16, 1e-12);
    // At 3L/8: span 1 alone 3/32 qL^2; span 2 alone lifts it, R_A = -qL/16: -3/128 qL^2.
    // Both spans loaded give the 9/128 = 0.0703 qL^2 between them.
    EXPECT_NEAR(at(1, 6).max[2].value, 3.0 / 32 * qL2, 1e-9);
    EXPECT_NEAR(at(1, 6).min[2].value, -3.0 / 128 * qL2, 1e-9);
    EXPECT_EQ(at(1, 6).min[2].member, "LC3");
    x.envelopes.push_back({"BOTH", {4}});
    store::writeExtensions(*s, x);
    const auto bothLoaded = reports::forceEnvelope(*s, reports::envelopeMembers(*s, "BOTH"), a.elems(), both);
    EXPECT_NEAR(bothLoaded[6].max[2].value, 9.0 / 128 * qL2, 1e-9); // 0.0703 qL^2 at 3L/8
    // The middle support: -qL^2/8 with both spans loaded, with its concurrent shear 5/8 qL
    // and no torsion.
    const reports::EnvelopeValue support = at(1, 16).min[2];
    EXPECT_NEAR(support.value, -qL2 / 8, 1e-9);
    EXPECT_EQ(support.member, "LC4");
    EXPECT_NEAR(std::fabs(support.concurrent[1]), 5.0 / 8 * q * L, 1e-9);
    EXPECT_NEAR(support.concurrent[0], 0.0, 1e-9);
    EXPECT_EQ(support.concurrent[2], support.value);

    const auto reactions = reports::reactionEnvelope(*s, reports::envelopeMembers(*s, "LL"));
    ASSERT_EQ(reactions.size(), 3u);
    EXPECT_NEAR(reactions[1].max[0].value, 5.0 / 4 * q * L, 1e-9);
    EXPECT_EQ(reactions[1].max[0].member, "LC4");
    EXPECT_NEAR(reactions[1].min[0].value, 5.0 / 8 * q * L, 1e-9);
    EXPECT_NEAR(reactions[2].min[0].value, -q * L / 16, 1e-9); // span 1 alone lifts the far end
    EXPECT_EQ(reactions[2].min[0].member, "LC2");

    // Of combinations: ULS2 (both spans) governs the support.
    const auto uls = reports::forceEnvelope(*s, reports::envelopeMembers(*s, "ULS"), a.elems(), both);
    EXPECT_NEAR(uls[16].min[2].value, -(1.4 * w + 1.7 * q) * L * L / 8, 1e-9);
    EXPECT_EQ(uls[16].min[2].member, "ULS2");
}

TEST(Envelopes, TheReportCommandWritesACsvThatReadsBackAndRefusesWhatDoesNotFit)
{
    TwoSpans t;
    auto s = t.solved();
    store::ProjectExtensions x = ulsCombinations();
    x.envelopes.push_back({"LL", {2, 3, 4}});
    store::writeExtensions(*s, x);
    TempDir out;
    const fs::path csv = out.path() / "env.csv";
    std::ostringstream o, e;
    store::AppState state;
    const auto report = reports::runReportCommand(
        cli::parseReportCommand({t.p.master().string(), "stresses", "--envelope", "LL", "--csv", csv.string()}), state,
        o, e);
    ASSERT_TRUE(report) << e.str();
    EXPECT_EQ(o.str(), "Wrote the stress report of the envelope LL to " + csv.string() + " (CSV).\n");
    // Header, then for 2 elements x 5 stations x 3 components a max and a min row.
    std::istringstream in(readFile(csv));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Element,Position,Component,Extreme,Value,By,Torsion,Shear,Moment\r");
    int rows = 0;
    double supportMin = 0;
    while (std::getline(in, line)) {
        ++rows;
        std::vector<std::string> cells;
        std::stringstream cellsIn(line.substr(0, line.size() - 1));
        for (std::string c; std::getline(cellsIn, c, ',');) cells.push_back(c);
        ASSERT_EQ(cells.size(), 9u) << line;
        if (cells[0] == "1" && std::stod(cells[1]) == L && cells[2] == "Moment" && cells[3] == "min")
            supportMin = std::stod(cells[4]);
    }
    EXPECT_EQ(rows, 2 * 5 * 3 * 2);
    EXPECT_NEAR(supportMin, -q * L * L / 8, 1e-9);

    std::ostringstream o2, e2;
    store::AppState state2;
    EXPECT_FALSE(reports::runReportCommand(
        cli::parseReportCommand({t.p.master().string(), "reactions", "--envelope", "NONE"}), state2, o2, e2));
    EXPECT_NE(e2.str().find("There is no envelope named \"NONE\" in this project."), std::string::npos) << e2.str();
    EXPECT_THROW(cli::parseReportCommand({"P.dirc", "stresses", "--envelope", "LL", "--case", "1"}), UsageError);
    EXPECT_THROW(cli::parseReportCommand({"P.dirc", "volumes", "--envelope", "LL"}), UsageError);
}

TEST(Combinations, InfoListsThemAndADamagedFileIsNamed)
{
    TwoSpans t;
    auto s = t.solved();
    store::writeExtensions(*s, ulsCombinations());
    const std::string ext = readFile(t.p.file(".ext.json"));
    EXPECT_NE(ext.find("\"version\": 1"), std::string::npos);

    store::AppState opened;
    store::openProject(opened, t.p.master().string());
    EXPECT_EQ(store::readExtensions(opened), ulsCombinations());
    const std::string info = shell::projectInfoText(opened);
    EXPECT_NE(info.find("\nCombinations\n  ULS1: 1.4 x LC1 + 1.7 x LC2\n  ULS2: 1.4 x LC1 + 1.7 x LC4\n"
                        "\nEnvelopes\n  ULS: ULS1, ULS2\n"),
              std::string::npos)
        << info;

    writeFile(t.p.file(".ext.json"), "{\"version\": 1, \"combinations\": [{\"name\": 3}]");
    try {
        store::readExtensions(opened);
        FAIL() << "a damaged extensions file was read";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("SPANS.ext.json is damaged"), std::string::npos) << e.what();
    }
    // Nothing to hold: the file goes.
    store::writeExtensions(opened, {});
    EXPECT_FALSE(fs::exists(t.p.file(".ext.json")));
}

} // namespace
} // namespace vkr::test
