// The solution commands as a whole: log, end state, the files they delete and leave, the
// block tables, the combination, the work limit, and what happens when they fail.
#include "engine/Equilibrium.h"
#include "engine/PanelLines.h"
#include "engine/Stages.h"
#include "store/ProjectFiles.h"
#include "store/ResultFiles.h"
#include "support/ProjectBuilder.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace vkr::engine {
namespace {

using test::ProjectBuilder;
namespace fs = std::filesystem;

// Only the top level of the project directory is listed, by file name.
std::set<std::string> filesIn(const ProjectBuilder& p)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(p.dir().path())) names.insert(e.path().filename().string());
    return names;
}

// A cantilever with two load cases.
void cantilever(ProjectBuilder& p, double factor1 = 1.0, double factor2 = 1.0)
{
    p.material(2.0e8, 0.02, 1.0e-4, 8.0e7, 2.0e-4);
    const int n1 = p.node(0, 0), n2 = p.node(3, 0), n3 = p.node(6, 0);
    p.lock(n1, 1, 1, 1);
    p.element(n1, n2, 1, 0, 1);
    p.element(n2, n3);
    p.loadCase(1, factor1).nodal = {{3, 1, -10.0}};
    p.loadCase(2, factor2).uniform = {{9999, -2.0}};
}

TEST(SolutionRun, LogLinesRepaintsAndEndState)
{
    ProjectBuilder p;
    cantilever(p);
    p.write();
    auto s = p.open();
    int repaints = 0;
    std::vector<std::string> seen;
    // The callback reads driver before its construction has finished. That works because repaints
    // happen only during a run.
    SolutionDriver driver(*s, [&] {
        ++repaints;
        seen.push_back(driver.log());
    });
    ASSERT_TRUE(driver.runComplete());
    EXPECT_EQ(driver.log(),
              test::crlf({">> Waiting ...", "10:20:30   Stiffness and Loads ...", "10:20:30   Solving equations ...",
                          "10:20:30   Element stresses ...", "10:20:30   ... End of Solution ..."}));
    // Three repaints for four stage lines: the first repaint already shows the waiting line and
    // the first stage together.
    EXPECT_EQ(repaints, 3);
    EXPECT_EQ(seen.front(), test::crlf({">> Waiting ...", "10:20:30   Stiffness and Loads ..."}));
    EXPECT_TRUE(driver.panelShown());
    EXPECT_TRUE(driver.confirmationShown());
    EXPECT_FALSE(driver.failure());

    // Confirming hides the panel and confirmation and clears the log.
    driver.confirm();
    EXPECT_FALSE(driver.panelShown());
    EXPECT_FALSE(driver.confirmationShown());
    EXPECT_EQ(driver.log(), "");

    // From the menu, the stress-only command starts a fresh log of three lines.
    repaints = 0;
    ASSERT_TRUE(driver.runStressOnly());
    EXPECT_EQ(driver.logLines(), (std::vector<std::string>{">> Waiting ...", "10:20:30   Element stresses ...",
                                                           "10:20:30   ... End of Solution ..."}));
    EXPECT_EQ(repaints, 1);

    // Every stage kept its status row; the master file on disk has them too.
    for (int row = 2; row <= 6; ++row) {
        EXPECT_EQ(s->StatusTable[static_cast<std::size_t>(row)].date, "04-15-2005") << row;
        EXPECT_EQ(s->StatusTable[static_cast<std::size_t>(row)].start, "10:20:30") << row;
        EXPECT_EQ(s->StatusTable[static_cast<std::size_t>(row)].end, "10:20:30") << row;
    }
    auto reread = p.open();
    EXPECT_EQ(reread->StatusTable[4].end, "10:20:30");
    EXPECT_EQ(reread->StatusTable[6].date, "04-15-2005");
}

TEST(SolutionRun, LeavesExactlyTheResultFiles)
{
    ProjectBuilder p;
    cantilever(p);
    p.write();
    // before holds the input files that write() produced.
    const auto before = filesIn(p);
    // Results of an earlier run, spelt in other letter cases, and files that are not this
    // project's.
    for (const char* stale : {"P.DCOM", "P.DS07", "p.ds01", "P.R12", "P.REAC", "P.S0199", "P.SCB07", "P.K3", "P.pcn"})
        test::writeFile(p.dir().path() / stale, "stale");
    // These belong to another project or are not result files, so they must survive the run.
    for (const char* other : {"PX.ds01", "Q.s0101", "P.dirc.bak"}) test::writeFile(p.dir().path() / other, "keep");
    ASSERT_TRUE(test::solveComplete(p).ok);

    std::set<std::string> expected = before;
    for (const char* made :
         {"P.ds01", "P.ds02", "P.s0101", "P.s0201", "P.R01", "P.R02", "P.Dcom", "P.scb01", "P.reac", "P.fingerprint"})
        expected.insert(made);
    for (const char* other : {"PX.ds01", "Q.s0101", "P.dirc.bak"}) expected.insert(other);
    EXPECT_EQ(filesIn(p), expected);
}

TEST(SolutionRun, CombinationByLoadFactors)
{
    {
        // One case with factor 1.5: everything 1.5 times the case, the volumes as they are.
        ProjectBuilder p;
        p.material(2.0e8, 0.02, 1.0e-4, 8.0e7, 2.0e-4);
        const int n1 = p.node(0, 0), n2 = p.node(4, 0);
        p.lock(n1, 1, 1, 1);
        p.element(n1, n2, 1, 0, 2);
        auto& lc = p.loadCase(3, 1.5);
        lc.nodal = {{2, 1, -7.0}};
        lc.point = {{1, -4.0, 1.0}};
        p.write();
        ASSERT_TRUE(test::solveComplete(p).ok);
        const auto ds = test::displacements(p, 3), dcom = test::readDoubles(p.file(".Dcom"));
        ASSERT_EQ(dcom.size(), ds.size());
        // Exact equality: the combination is the case's displacements times 1.5 with no other
        // rounding.
        for (std::size_t k = 0; k < ds.size(); ++k) EXPECT_EQ(dcom[k], 1.5 * ds[k]);
        const auto s = test::readDoubles(p.file(".s0301")), scb = test::readDoubles(p.file(".scb01"));
        ASSERT_EQ(s.size(), scb.size());
        EXPECT_EQ(scb[0], s[0]);
        for (std::size_t k = 1; k + 1 < s.size(); ++k)
            EXPECT_NEAR(scb[k], 1.5 * s[k], 1e-9 * (1 + std::fabs(s[k]))) << k;
        // The last item of the record is not scaled: it stays 4.0.
        EXPECT_EQ(scb.back(), 4.0);
        const auto R = test::reaction(p.file(".R03"), 1), Rc = test::reaction(p.file(".reac"), 1);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(Rc[k], 1.5 * R[k], 1e-9);
        // The volume is area 0.02 times length 4, giving 0.08, and the factor does not scale it.
        EXPECT_DOUBLE_EQ(test::volumeOf(p.file(".reac"), 1), 0.02 * 4);
    }
    {
        // Factors 1 and 0: the combination is case 1 alone, bit for bit.
        ProjectBuilder p;
        // With factor 0, case 2 adds only zeros, so the combination equals case 1 bit for bit.
        cantilever(p, 1.0, 0.0);
        p.write();
        ASSERT_TRUE(test::solveComplete(p).ok);
        EXPECT_EQ(test::readDoubles(p.file(".Dcom")), test::displacements(p, 1));
        EXPECT_EQ(test::readDoubles(p.file(".scb01")), test::readDoubles(p.file(".s0101")));
        EXPECT_EQ(test::readDoubles(p.file(".reac")), test::readDoubles(p.file(".R01")));
    }
    {
        // Factors 2 and -1 on two cases: linear superposition.
        ProjectBuilder p;
        cantilever(p, 2.0, -1.0);
        p.write();
        ASSERT_TRUE(test::solveComplete(p).ok);
        const auto a = test::displacements(p, 1), b = test::displacements(p, 2), c = test::readDoubles(p.file(".Dcom"));
        for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(c[k], 2 * a[k] - b[k], 1e-15);
        for (int e = 1; e <= 2; ++e) {
            const auto ra = test::forceRecord(p, ".s01", e), rb = test::forceRecord(p, ".s02", e),
                       rc = test::forceRecord(p, ".scb", e);
            // The last item of each force record is left out of the superposition check.
            for (std::size_t k = 0; k + 1 < ra.size(); ++k)
                EXPECT_NEAR(rc[k], 2 * ra[k] - rb[k], 1e-9) << e << " " << k;
        }
    }
}

TEST(SolutionRun, StressOnlyPicksUpNewFactorsAndSections)
{
    ProjectBuilder p;
    cantilever(p);
    p.write();
    ASSERT_TRUE(test::solveComplete(p).ok);
    const auto s01 = test::readDoubles(p.file(".s0101"));

    auto s = p.open();
    // Case 1's factor becomes 0.5 and is saved to the control file. The stress-only run must read
    // it from there.
    s->Cases.LoadFactors[1] = 0.5;
    store::SaveTxt(*s, s->FileTable[0], store::ControlFile);
    SolutionDriver driver(*s);
    ASSERT_TRUE(driver.runStressOnly());
    // The per-case forces do not depend on factors, so they come back unchanged. Only the
    // combination follows the new factor.
    EXPECT_EQ(test::readDoubles(p.file(".s0101")), s01);
    const auto a = test::displacements(p, 1), b = test::displacements(p, 2), c = test::readDoubles(p.file(".Dcom"));
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(c[k], 0.5 * a[k] + b[k], 1e-15);
}

// The grillage under the default limit (one block each) and under 1000 cells (several
// equation blocks and two element-result blocks) gives the same results.
TEST(SolutionRun, SmallWorkLimitGivesTheSameResults)
{
    const int n = 8;
    ProjectBuilder big, small;
    test::buildGrillage(big, n, 1.0, 0.75);
    test::buildGrillage(small, n, 1.0, 0.75);
    big.write();
    small.write();
    ASSERT_TRUE(test::solveComplete(big).ok);
    // The same grillage is opened under a work limit of 1000, while big is solved under the
    // default.
    auto st = small.open(1000);
    SolutionDriver driver(*st);
    ASSERT_TRUE(driver.runComplete()) << driver.failure()->message;
    EXPECT_GE(driver.statistics().equationBlocks, 3);
    EXPECT_EQ(st->Blocks.ResultBlockCount, 2);
    EXPECT_EQ(big.open()->Blocks.ResultBlockCount, 1);

    for (int lc : {1, 4}) {
        const auto a = test::displacements(big, lc), b = test::displacements(small, lc);
        ASSERT_EQ(a.size(), b.size());
        double scale = 0;
        for (double v : a) scale = std::max(scale, std::fabs(v));
        for (std::size_t k = 0; k < a.size(); ++k)
            EXPECT_NEAR(a[k], b[k], 1e-12 * scale) << "case " << lc << " item " << k;
        const std::string ext = ".R" + store::caseSuffix(lc);
        const auto ra = test::readDoubles(big.file(ext)), rb = test::readDoubles(small.file(ext));
        ASSERT_EQ(ra.size(), rb.size());
        // The tolerance mixes relative and absolute parts so near-zero reactions still compare.
        for (std::size_t k = 0; k < ra.size(); ++k) EXPECT_NEAR(ra[k], rb[k], 1e-9 * (1 + std::fabs(ra[k])));
        // Equilibrium: the supports carry the whole load.
        double sumRz = 0;
        // ra[0] is the number of reaction rows. Four values follow for each row, and the one at 2
        // + 4k, the second of row k, is summed.
        for (std::size_t k = 0; k < static_cast<std::size_t>(ra[0]); ++k) sumRz += ra[2 + 4 * k];
        EXPECT_NEAR(sumRz, -test::grillageLoad(n, lc), 1e-9 * std::fabs(test::grillageLoad(n, lc)));
    }
    for (const char* prefix : {".s01", ".s04", ".scb"}) {
        const test::ForceRecords fa(big, prefix), fb(small, prefix);
        // An 8 by 8 grillage has 2 * 8 * 7 = 112 elements.
        for (int e = 1; e <= 2 * n * (n - 1); ++e) {
            const auto ra = fa(e), rb = fb(e);
            ASSERT_EQ(ra.size(), rb.size());
            for (std::size_t k = 0; k < ra.size(); ++k)
                EXPECT_NEAR(ra[k], rb[k], 1e-8 * (1 + std::fabs(ra[k]))) << prefix << " " << e;
        }
    }
}

// Checked element by element, apart from the profile: K D balances F at every free dof,
// prescribed settlements included.
TEST(SolutionRun, SolvedDisplacementsBalanceTheLoads)
{
    ProjectBuilder p;
    test::buildGrillage(p, 8);
    p.loadCase(7).nodal = {{1, 1, -0.01}, {8, 1, 0.004}, {20, 1, 25.0}};
    p.write();
    // A work limit of 1000 makes the solve run through several equation blocks.
    ASSERT_TRUE(test::solveComplete(p, 1000).ok);
    auto s = p.open();
    SolutionContext ctx(*s);
    const auto& equation = ctx.equationLayout().equation;
    for (int i = 1; i <= s->Control.LoadCaseCount; ++i) {
        const auto u = test::displacements(p, s->Cases.LoadCaseNumbers[static_cast<std::size_t>(i)]);
        // The residual check takes the field 1-based, so slot 0 stays 0.
        std::vector<double> one(u.size() + 1, 0.0);
        std::copy(u.begin(), u.end(), one.begin() + 1);
        const double r = equilibriumResidual(ctx.model(), equation, ctx.loadCase(i), one);
        EXPECT_LT(r, 1e-12) << "case " << s->Cases.LoadCaseNumbers[static_cast<std::size_t>(i)];
        // A displacement field off by a little is seen.
        one[3 * 20 + 1] *= 1.001;
        EXPECT_GT(equilibriumResidual(ctx.model(), equation, ctx.loadCase(i), one), 1e-6);
    }
}

TEST(SolutionRun, MasterBlockTableDescribesTheBlockFiles)
{
    ProjectBuilder p;
    test::buildGrillage(p, 8);
    p.write();
    ASSERT_TRUE(test::solveComplete(p, 1000).ok);
    auto s = p.open();
    ASSERT_EQ(s->Blocks.ResultBlockCount, 2);
    const auto elems = test::readInt32s(p.file(".elem"));
    int longest = 0;
    for (const char* prefix : {".s01", ".s04", ".scb"}) {
        for (int j = 1; j <= s->Blocks.ResultBlockCount; ++j) {
            int reals = 0;
            for (int e = s->Blocks.ResultBlockEnds[static_cast<std::size_t>(j - 1)] + 1;
                 e <= s->Blocks.ResultBlockEnds[static_cast<std::size_t>(j)]; ++e)
                reals += (elems[static_cast<std::size_t>(5 * e - 1)] + 2) * 3 + 1;
            const auto block = test::readDoubles(p.file(prefix + store::caseSuffix(j)));
            // The first value of each block file is its count of reals, and exactly that many
            // follow.
            EXPECT_EQ(block.at(0), reals) << prefix << j;
            EXPECT_EQ(block.size(), static_cast<std::size_t>(reals) + 1) << prefix << j;
            // C = 1000 - (5N + 8M + 4 MaxLoadRecords + 2) reals per block at most.
            EXPECT_LE(reals, 1000 - (5 * 64 + 8 * 2 + 4 * s->Control.MaxLoadRecords + 2));
            longest = std::max(longest, reals);
        }
        EXPECT_FALSE(p.exists(std::string(prefix) + "03"));
    }
    // The last block ends at the last element, 2 * 8 * 7 = 112.
    EXPECT_EQ(s->Blocks.ResultBlockEnds[2], 2 * 8 * 7);
    EXPECT_EQ(s->Blocks.ResultBlockMaxLength, longest);
}

// Two chains of shear springs (every rotation locked) cut into three equation blocks;
// block 3 holds the second chain and couples to nothing before it.
TEST(SolutionRun, ThreeBlocksTheLastReducedWithoutReadingTheOthers)
{
    const double E = 2.0e8, I = 1.0e-4, P = -6.0;
    ProjectBuilder p;
    p.material(E, 0.02, I, 8.0e7, 2.0e-4);
    // Every node is held in dofs 2 and 3, and only the first node of each chain in dof 1. That
    // leaves dof 1 of nodes 2 to 5 and 7 to 8 free.
    for (int i = 0; i < 5; ++i) p.lock(p.node(i, 0), i == 0, 1, 1);
    for (int i = 0; i < 3; ++i) p.lock(p.node(i, 10), i == 0, 1, 1);
    // Elements link 1 to 5 and 6 to 8, with no element from 5 to 6, so the two chains share no
    // equation.
    for (int e : {1, 2, 3, 4, 6, 7}) p.element(e, e + 1);
    p.loadCase(1).nodal = {{5, 1, P}, {8, 1, P}};
    p.write();
    auto s = p.open(32);
    SolutionContext ctx(*s);
    // After this call the block scratch files are still on disk, so they can be read before
    // SolveEquations deletes them.
    runStages(ctx, true, Stage::FormLoadVectors);
    EXPECT_EQ(test::readFile(p.file(".PCN")), "6,2,3,4\r\n");
    EXPECT_EQ(test::readInt32s(p.file(".J2")), (std::vector<std::int32_t>{2, 4, 2, 1, 3, 4}));
    EXPECT_EQ(test::readInt32s(p.file(".J3")), (std::vector<std::int32_t>{1, 3, 3, 3, 5, 6}));
    SolveEquations(ctx);
    // No block read another block while it was being reduced.
    EXPECT_TRUE(ctx.statistics.partnerReads.empty());
    const double k = 12 * E * I; // members of length 1 with both ends held against turning
    const auto u = test::displacements(p, 1);
    // Each spring in a chain carries the whole end load, so node i of a chain moves i * P / k from
    // its held end.
    const double chain[8] = {0, P / k, 2 * P / k, 3 * P / k, 4 * P / k, 0, P / k, 2 * P / k};
    for (int node = 0; node < 8; ++node)
        EXPECT_NEAR(u[static_cast<std::size_t>(3 * node)], chain[node], 1e-15) << node + 1;
    for (const char* gone : {".PCN", ".EQU", ".K1", ".K2", ".K3", ".J1", ".J2", ".J3", ".R1"})
        EXPECT_FALSE(p.exists(gone)) << gone;
}

TEST(SolutionRun, ZeroLengthElementStopsBeforeAnyFileIsTouched)
{
    ProjectBuilder p;
    cantilever(p);
    p.write();
    ASSERT_TRUE(test::solveComplete(p).ok);
    const auto before = filesIn(p);
    const std::string ds = test::readFile(p.file(".ds01"));
    auto coords = test::readDoubles(p.file(".coor"));
    coords[4] = coords[2], coords[5] = coords[3]; // node 3 onto node 2
    test::writeDoubles(p.file(".coor"), coords);

    const auto r = test::solveComplete(p);
    EXPECT_FALSE(r.ok);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->title, "Critical Error !!!");
    EXPECT_EQ(r.failure->message, "Element  2 has zero length.\n\nPlease check Coordinate & Element Data.");
    EXPECT_EQ(r.log.back(), "10:20:30   ... Stopped in stiffness assembly ...");
    for (const auto& line : r.log) EXPECT_EQ(line.find("End of Solution"), std::string::npos);
    // The failure stops the run before any write: the directory listing and the earlier .ds01
    // bytes are unchanged.
    EXPECT_EQ(filesIn(p), before);
    EXPECT_EQ(test::readFile(p.file(".ds01")), ds);
}

TEST(SolutionRun, AFailedWriteNamesStageAndFileAndLeavesNoHalfResults)
{
    {
        // The solving stage cannot write the second case's displacements.
        ProjectBuilder p;
        cantilever(p);
        p.write();
        // A directory at the path of .ds02 makes writing that file fail.
        fs::create_directory(p.file(".ds02"));
        const auto r = test::solveComplete(p);
        EXPECT_FALSE(r.ok);
        ASSERT_TRUE(r.failure);
        EXPECT_EQ(r.failure->stage, Stage::SolveEquations);
        EXPECT_EQ(r.failure->title, "Error !!!");
        EXPECT_NE(r.failure->message.find("equation solving"), std::string::npos) << r.failure->message;
        EXPECT_NE(r.failure->message.find("P.ds02"), std::string::npos) << r.failure->message;
        EXPECT_EQ(r.log.back(), "10:20:30   ... Stopped in equation solving ...");
        // Case 1's displacements, already written, are removed together with the scratch files and
        // the fingerprint.
        for (const char* gone : {".PCN", ".EQU", ".ds01", ".R1", ".fingerprint"}) EXPECT_FALSE(p.exists(gone)) << gone;
    }
    {
        // The force stage cannot write case 2's block: the displacements stay, no forces.
        ProjectBuilder p;
        cantilever(p);
        p.write();
        fs::create_directory(p.file(".s0201"));
        const auto r = test::solveComplete(p);
        EXPECT_FALSE(r.ok);
        ASSERT_TRUE(r.failure);
        EXPECT_EQ(r.failure->stage, Stage::ComputeElementForces);
        EXPECT_NE(r.failure->message.find("P.s0201"), std::string::npos) << r.failure->message;
        // Five lines: waiting, the two completed stages, the force stage, and the stop line.
        EXPECT_EQ(r.log.size(), 5u);
        EXPECT_EQ(r.log.back(), "10:20:30   ... Stopped in element forces ...");
        // The finished displacements are still believed, and a stress-only run completes.
        auto s = p.open();
        // Three nodes with three dofs each give 9 displacements.
        EXPECT_EQ(store::readDisplacements(*s, 2, 3).count(), 9);
        for (const char* gone : {".s0101", ".R01", ".reac", ".scb01"}) EXPECT_FALSE(p.exists(gone)) << gone;
        // With the blocking directory removed, the stress-only run rebuilds the forces from the
        // kept displacements.
        fs::remove(p.file(".s0201"));
        EXPECT_TRUE(test::solveStressOnly(p).ok);
    }
}

TEST(SolutionRun, StressOnlyWithoutDisplacementsFailsAndKeepsTheFiles)
{
    ProjectBuilder p;
    cantilever(p);
    p.write();
    ASSERT_TRUE(test::solveComplete(p).ok);
    // Without case 2's displacements the stress-only run has nothing to work from.
    fs::remove(p.file(".ds02"));
    const auto before = filesIn(p);
    const auto r = test::solveStressOnly(p);
    EXPECT_FALSE(r.ok);
    ASSERT_TRUE(r.failure);
    EXPECT_NE(r.failure->message.find("run the COMPLETE solution first"), std::string::npos) << r.failure->message;
    EXPECT_EQ(r.log, (std::vector<std::string>{">> Waiting ...", "10:20:30   Element stresses ...",
                                               "10:20:30   ... Stopped in element forces ..."}));
    EXPECT_EQ(filesIn(p), before);
}

} // namespace

// The load-factor panel's rules: the factor typed reaches the control file the stress-only
// solution combines with, and a file that cannot be written keeps the panel's factors.
TEST(SolutionRun, LoadFactorPanelStoresWhatIsTypedAndSavesOnClosing)
{
    ProjectBuilder p;
    cantilever(p);
    p.loadCase(7, 2.0).nodal = {{3, 1, -1.0}};
    p.write();
    auto s = p.open();
    ui::ScriptedDialogs dialogs;
    LoadFactorPanel panel(*s, dialogs);
    // The panel lists the case numbers, and its indices run from 0. Index 2 is case 7, whose
    // factor is 2.
    EXPECT_EQ(panel.open(), (std::vector<std::string>{" 1", " 2", " 7"}));
    EXPECT_EQ(panel.factorText(2), "2");
    panel.setFactor(2, "0.75 and more");
    // Only the leading number of the typed text is kept.
    EXPECT_EQ(panel.factorText(2), "0.75");
    panel.setFactor(5, "9"); // no such case: nothing happens
    EXPECT_TRUE(panel.close());
    EXPECT_TRUE(dialogs.boxes().empty());
    // The control file's factors are 1-based, so index 3 is the panel's index 2.
    EXPECT_EQ(p.open()->Cases.LoadFactors[3], 0.75);

    // The directory gone: a box, and the panel keeps the factor to save again.
    panel.open();
    panel.setFactor(0, "3");
    const fs::path moved = p.dir().path().string() + "-moved";
    // Moving the directory makes the save on closing fail.
    fs::rename(p.dir().path(), moved);
    EXPECT_FALSE(panel.close());
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, ui::ErrorTitle);
    fs::rename(moved, p.dir().path());
    // After the directory is restored, the kept factor 3 for index 0 saves to LoadFactors[1].
    EXPECT_TRUE(panel.close());
    EXPECT_EQ(p.open()->Cases.LoadFactors[1], 3.0);
}

} // namespace vkr::engine
