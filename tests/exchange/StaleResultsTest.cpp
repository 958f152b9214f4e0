// Results belong to the model they were computed from: every reader of results refuses
// them once the model, a load or a factor changed after the solution, and a solution that
// failed leaves nothing a reader shows.
#include "app/cli/Options.h"
#include "design/DesignCommand.h"
#include "engine/CheckCommand.h"
#include "engine/SolveCommand.h"
#include "graphics/PlotCommand.h"
#include "reports/ReportCommand.h"
#include "store/ProjectFiles.h"
#include "store/ResultFiles.h"
#include "support/ProjectBuilder.h"
#include "support/RecordingCanvas.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vkr::test {
namespace {

const std::string OutOfDate = store::ResultsOutOfDateText;

struct ReaderOutcome {
    std::string reader;
    bool ok = false;
    std::string text; // what it printed, or why it refused
};

// Every headless reader of results on the example, each with a fresh state.
std::vector<ReaderOutcome> readEverything(const fs::path& master, const fs::path& programDir)
{
    std::vector<ReaderOutcome> out;
    const std::string m = master.string();
    const std::vector<std::vector<std::string>> reports = {
        {m, "displacements", "--case", "1"},
        {m, "displacements", "--combination"},
        {m, "stresses", "--case", "2"},
        {m, "stresses", "--combination"},
        {m, "reactions", "--case", "1"},
        {m, "reactions", "--combination"},
        {m, "volumes"},
    };
    for (const auto& args : reports) {
        std::ostringstream o, e;
        store::AppState s;
        const bool ok = reports::runReportCommand(vkr::cli::parseReportCommand(args), s, o, e).has_value();
        out.push_back({"report " + args[1] + (args.size() > 2 ? " " + args[2] : ""), ok, ok ? o.str() : e.str()});
    }
    for (const char* show : {"deflection", "moment"}) {
        store::AppState s;
        ui::RecordingCanvas c(8784, 8208);
        const std::string why =
            graphics::drawPlotCommand(vkr::cli::parsePlotCommand({m, "--show", show, "--png", "unused.png"}), s, c);
        out.push_back({std::string("plot ") + show, why.empty(), why});
    }
    {
        std::ostringstream o, e;
        store::AppState s;
        const int code = design::runAllSectionsCommand(vkr::cli::parseAllSectionsCommand({m, "--all-sections"}), s,
                                                       programDir.string(), o, e);
        // The example's sets are not all designable; what matters is whether results were read.
        (void)code;
        const bool read = !o.str().empty() && e.str().find(OutOfDate) == std::string::npos;
        out.push_back({"design --all-sections", read, read ? o.str() : e.str()});
    }
    return out;
}

void expectAllRefuse(const std::vector<ReaderOutcome>& outcomes, const std::string& when)
{
    for (const auto& r : outcomes) {
        EXPECT_FALSE(r.ok) << r.reader << " " << when;
        EXPECT_NE(r.text.find(OutOfDate), std::string::npos) << r.reader << " " << when << ": " << r.text;
    }
}

// One value of the nodal-load file changed by another tool, in place (same size).
void editNodalLoad(const fs::path& dir)
{
    auto fc = readDoubles(dir / "FLOOR.fc01");
    for (double& v : fc)
        if (v != 0.0) {
            v *= 2.0;
            break;
        }
    writeDoubles(dir / "FLOOR.fc01", fc);
}

TEST(StaleResults, AnEditedLoadIsRefusedByEveryReaderUntilSolvedAgain)
{
    TempDir dir, fresh, home;
    const fs::path master = copyExample(dir);
    ASSERT_EQ(runCommand(vkr::cli::solveCommand, {master.string()}).code, 0);
    for (const auto& r : readEverything(master, home.path())) EXPECT_TRUE(r.ok) << r.reader << ": " << r.text;

    editNodalLoad(dir.path());
    expectAllRefuse(readEverything(master, home.path()), "after a load edit");
    // The model itself is fine: only its results are old.
    EXPECT_EQ(runCommand(vkr::cli::checkCommand, {master.string()}).code, 0);

    // Solved again, every reader agrees with a fresh solution of the edited project.
    ASSERT_EQ(runCommand(vkr::cli::solveCommand, {master.string()}).code, 0);
    const fs::path freshMaster = copyExample(fresh);
    editNodalLoad(fresh.path());
    ASSERT_EQ(runCommand(vkr::cli::solveCommand, {freshMaster.string()}).code, 0);
    const auto again = readEverything(master, home.path()), expected = readEverything(freshMaster, home.path());
    ASSERT_EQ(again.size(), expected.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_TRUE(again[i].ok) << again[i].reader << ": " << again[i].text;
        if (again[i].reader.rfind("report", 0) == 0) {
            // The heading names the project's directory; the tables must be the same.
            const auto body = [](const std::string& t) { return t.substr(t.find('\n')); };
            EXPECT_EQ(body(again[i].text), body(expected[i].text)) << again[i].reader;
        }
    }
}

// A factor moves only the combination; additional sections only the forces: the
// displacements of each case stay readable, what depends on the change does not.
TEST(StaleResults, EachResultIsRefusedOnlyWhenWhatItDependsOnChanged)
{
    TempDir dir;
    const fs::path master = copyExample(dir);
    ASSERT_EQ(runCommand(vkr::cli::solveCommand, {master.string()}).code, 0);
    auto open = [&] {
        auto s = std::make_unique<store::AppState>();
        s->setClock(fixedClock());
        store::openProject(*s, master.string());
        return s;
    };
    {
        auto s = open();
        s->Cases.LoadFactors[1] = 1.5;
        store::SaveTxt(*s, s->file(store::FileSlot::Control), store::ControlFile);
    }
    {
        auto s = open();
        EXPECT_EQ(store::readDisplacements(*s, 1, s->Control.NodeCount).count(), 3 * s->Control.NodeCount);
        EXPECT_EQ(messageOf([&] { store::readDisplacements(*s, store::Combination, s->Control.NodeCount); }),
                  OutOfDate);
        EXPECT_EQ(messageOf([&] { store::readReactions(*s, 1, s->Control.MaterialSetCount); }), OutOfDate);
    }
    // The stress-only run takes the new factor; the additional sections follow the same way.
    ASSERT_EQ(runCommand(vkr::cli::solveCommand, {master.string(), "--stress-only"}).code, 0);
    auto elements = readInt32s(dir.path() / "FLOOR.elem");
    elements[store::AdditionalSections - 1] += 2;
    writeInt32s(dir.path() / "FLOOR.elem", elements);
    {
        auto s = open();
        EXPECT_EQ(store::readDisplacements(*s, 2, s->Control.NodeCount).count(), 3 * s->Control.NodeCount);
        EXPECT_EQ(messageOf([&] { store::readReactions(*s, 2, s->Control.MaterialSetCount); }), OutOfDate);
    }
    ASSERT_EQ(runCommand(vkr::cli::solveCommand, {master.string(), "--stress-only"}).code, 0);
    auto s = open();
    EXPECT_EQ(store::readReactions(*s, 2, s->Control.MaterialSetCount).volumes.count(), s->Control.MaterialSetCount);
}

// Two ways a solution stops after earlier results: a load factor beyond any use, which the
// model check refuses before anything is touched (the old results no longer fit the
// factors), and a combination block the run cannot write, after the displacements were
// finished. Either way a reader shows the finished displacements of a case and nothing
// of the combination or the forces.
TEST(StaleResults, AFailedSolutionLeavesNothingAReaderShows)
{
    TempDir dir, home;
    const fs::path master = copyExample(dir);
    ASSERT_EQ(runCommand(vkr::cli::solveCommand, {master.string()}).code, 0);
    {
        store::AppState s;
        s.setClock(fixedClock());
        store::openProject(s, master.string());
        s.Cases.LoadFactors[1] = 1e308;
        store::SaveTxt(s, s.file(store::FileSlot::Control), store::ControlFile);
    }
    CommandResult solve = runCommand(vkr::cli::solveCommand, {master.string()});
    EXPECT_EQ(solve.code, 1);
    EXPECT_NE(solve.err.find("Load case 1 has the load factor 1E+308"), std::string::npos) << solve.err;
    for (const auto& r : readEverything(master, home.path()))
        if (r.reader != "report displacements --case") {
            EXPECT_FALSE(r.ok) << r.reader << ": " << r.text;
        }

    // A usable factor again, and a directory where the combination's block goes.
    {
        store::AppState s;
        s.setClock(fixedClock());
        store::openProject(s, master.string());
        s.Cases.LoadFactors[1] = 1.4;
        store::SaveTxt(s, s.file(store::FileSlot::Control), store::ControlFile);
    }
    fs::remove(dir.path() / "FLOOR.scb01");
    fs::create_directory(dir.path() / "FLOOR.scb01");
    solve = runCommand(vkr::cli::solveCommand, {master.string()});
    EXPECT_EQ(solve.code, 1);
    EXPECT_NE(solve.err.find("FLOOR.scb01"), std::string::npos) << solve.err;
    for (const auto& r : readEverything(master, home.path())) {
        if (r.reader == "report displacements --case") EXPECT_TRUE(r.ok) << r.text;
        else EXPECT_FALSE(r.ok) << r.reader << ": " << r.text;
    }
}

} // namespace
} // namespace vkr::test
