// The model access layer: the position of every field in the file layouts, the file
// families a solution owns, and the readers' refusals that keep files inside the
// project and results in step with the model.
#include "shell/ProjectManagement.h"
#include "store/LoadCases.h"
#include "store/ModelFiles.h"
#include "store/ModelViews.h"
#include "store/ProjectFiles.h"
#include "store/ResultFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace vkr;
using namespace vkr::store;
using namespace vkr::test;

namespace {

// Items 0..n with item i holding i: a view's answer is the item number it addressed.
std::vector<double> numbered(int n)
{
    // The size is n+1 so that index n exists; views that count from 1 leave item 0 unused.
    std::vector<double> v(static_cast<std::size_t>(n) + 1);
    std::iota(v.begin(), v.end(), 0.0);
    return v;
}

// Same as numbered, for the 32-bit integer stores.
std::vector<std::int32_t> numberedInts(int n)
{
    std::vector<std::int32_t> v(static_cast<std::size_t>(n) + 1);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

} // namespace

TEST(ModelViews, EveryFieldSitsWhereTheFileLayoutPutsIt)
{
    // Because item i holds i, each expectation below reads directly as the item index the view
    // computed.
    const auto reals = numbered(100);
    const auto ints = numberedInts(100);
    // Node 3: X is item 5, Y item 6.
    const CoordinatesView<const double> coords(reals.data(), 4);
    EXPECT_EQ(coords.x(3), 5);
    EXPECT_EQ(coords.y(3), 6);
    // Element 2: start node item 6 ... additional sections item 10.
    const ElementsView<const std::int32_t> el(ints.data(), 3);
    EXPECT_EQ(el.startNode(2), 6);
    EXPECT_EQ(el.endNode(2), 7);
    EXPECT_EQ(el.materialSet(2), 8);
    EXPECT_EQ(el.hinge(2), 9);
    EXPECT_EQ(el.sections(2), 10);
    // Material set 2: E item 9, J item 13, D item 16.
    const MaterialsView<const double> sets(reals.data(), 2);
    EXPECT_EQ(sets.value(2, ModulusE), 9);
    EXPECT_EQ(sets.value(2, TorsionJ), 13);
    EXPECT_EQ(sets.value(2, DepthD), 16);
    // Dof 2 of node 4 is item 11, in every per-node array.
    EXPECT_EQ(dofItem(4, 2), 11);
    EXPECT_EQ((NodeDofView<const double>(reals.data(), 4)(4, 2)), 11);
    // Point loads from item 0: the count, then element, Pz, distance; record 2 starts at 4.
    const ElementLoadsView<const double> point(reals.data(), LoadKind::Point);
    EXPECT_EQ(point.countItem(), 0);
    EXPECT_EQ(point.element(2), 4);
    EXPECT_EQ(point.distance(2), 6);
    // A uniform record has two items, element and value. Three records plus the count make 1+2×3 =
    // 7 items, and record 3's value is item 6.
    EXPECT_EQ(ElementLoadsView<>::itemCount(LoadKind::Uniform, 3), 7);
    const ElementLoadsView<const double> uniform(reals.data(), LoadKind::Uniform);
    EXPECT_EQ(uniform.value(3), 6);
    // A force record with 2 additional sections: 4 sections of 3 forces, then L.
    EXPECT_EQ(forceRecordSize(2), 13);
    // The view starts at item 1, so force(s,f) is item 1+3s+f. That gives force(1,2) = 6 and
    // force(3,2) = 12, with L following at item 13.
    const ForceRecordView rec(reals.data() + 1, 2);
    EXPECT_EQ(rec.force(0, 0), 1);
    EXPECT_EQ(rec.force(1, 2), 6);
    EXPECT_EQ(rec.force(3, 2), 12);
    EXPECT_EQ(rec.length(), 13);
    // Reactions after the count: node, Rz, Mx, My per supported node, then the volumes.
    const ReactionsView reactions(reals.data());
    EXPECT_EQ(reactions.node(2), 5);
    EXPECT_EQ(reactions.reaction(2, 3), 8);
    EXPECT_EQ(ReactionsView::volumeItem(2, 3), 11);
}

TEST(Layout, SolutionFamiliesMatchOnlyTheirOwnNames)
{
    struct Case {
        const char* name;
        FileFamily family;
        bool belongs;
    };
    // Both stem and extension compare without regard to case (floor.k12 matches FLOOR). The
    // extension must fit its family whole, so extra letters or suffixes fail, and the stem must
    // equal the project name exactly, so FLOORX fails. The same name can belong to one family and
    // not another, as with reac.
    const Case cases[] = {
        {"FLOOR.K1", ProfileFiles, true},
        {"floor.k12", ProfileFiles, true},
        {"FLOOR.K1x", ProfileFiles, false},
        {"FLOOR.K", ProfileFiles, false},
        {"FLOOR.jpg", ColumnTableFiles, false},
        {"FLOOR.json", ColumnTableFiles, false},
        {"FLOOR.J3", ColumnTableFiles, true},
        {"FLOOR.R7", LoadVectorAndReactionFiles, true},
        {"FLOOR.R02", LoadVectorAndReactionFiles, true},
        {"FLOOR.Report.txt", LoadVectorAndReactionFiles, false},
        {"FLOOR.reac", LoadVectorAndReactionFiles, false},
        {"FLOOR.reac", CombinedReactionFiles, true},
        {"FLOOR.s0102", ElementResultFiles, true},
        {"FLOOR.scb01", ElementResultFiles, false},
        {"FLOOR.svg", ElementResultFiles, false},
        {"FLOOR.scb01", CombinedResultFiles, true},
        {"FLOOR.DCOM", CombinedDisplacementFiles, true},
        {"FLOOR.Dcom.bak", CombinedDisplacementFiles, false},
        {"FLOOR.ds01", DisplacementFiles, true},
        {"FLOORX.ds01", DisplacementFiles, false},
        {"FLOOR.PCN", EquationSummaryFiles, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(belongsTo(c.name, "FLOOR", c.family), c.belongs) << c.name << " " << c.family.stem;

    // isProjectFile accepts every family listed here and rejects foreign extensions, trailing ~
    // backups, extra suffixes and other stems.
    for (const char* own :
         {"FLOOR.dirc", "FLOOR.cont", "FLOOR.coor", "FLOOR.elem", "FLOOR.mate", "FLOOR.boun", "FLOOR.lc20",
          "FLOOR.fc01", "FLOOR.pl03", "FLOOR.ul01", "FLOOR.vl02", "FLOOR.K1", "FLOOR.s0101", "FLOOR.reac"})
        EXPECT_TRUE(isProjectFile(own, "FLOOR")) << own;
    for (const char* foreign : {"FLOOR.txt", "FLOOR.notes.pdf", "FLOOR.jpg", "FLOOR.lc", "FLOOR.dirc~", "OTHER.dirc"})
        EXPECT_FALSE(isProjectFile(foreign, "FLOOR")) << foreign;
}

TEST(Layout, ResultFileNamesAndTheLoneCaseCombination)
{
    AppState s;
    s.Project.ProjectName = "P";
    s.Control.LoadCaseCount = 1;
    s.Cases.LoadCaseNumbers[1] = 7;
    s.Cases.LoadFactors[1] = 1.0;
    // When a lone case has a factor of exactly 1, the combination equals that case, so its own ds
    // file is named. Any other factor needs the combined Dcom file.
    EXPECT_EQ(displacementFileName(s, Combination), "P.ds07"); // a lone case with factor 1
    s.Cases.LoadFactors[1] = 1.5;
    EXPECT_EQ(displacementFileName(s, Combination), "P.Dcom");
    // Displacement, element-result and reaction names pad numbers to two digits (07, 09, 12),
    // while the load-vector name uses the bare number (R3).
    EXPECT_EQ(displacementFileName(s, 12), "P.ds12");
    EXPECT_EQ(elementResultFileName(s, 3, 2), "P.s0302");
    EXPECT_EQ(elementResultFileName(s, Combination, 11), "P.scb11");
    EXPECT_EQ(reactionFileName(s, 9), "P.R09");
    EXPECT_EQ(reactionFileName(s, Combination), "P.reac");
    EXPECT_EQ(elementLoadFileName(s, LoadKind::Volume, 20), "P.vl20");
    EXPECT_EQ(loadVectorFileName(s, 3), "P.R3");
}

class ModelAccessFiles : public ::testing::Test {
protected:
    TempDir dir;
    AppState s;
    void SetUp() override { prepareProject(s, dir, "FLOOR"); }
    std::string lcFile(const std::string& nodal)
    {
        // The load-case file is the title, then five file names with the nodal file second, then
        // four record counts, each on its own CR LF line.
        return crlf({"\"Dead\"", "\"" + nodal + "\"", "\"\"", "\"\"", "\"\"", "\"\"", "0", "0", "0", "0"});
    }
};

TEST_F(ModelAccessFiles, ALoadCaseFileNamingAPathIsRefused)
{
    // Parent references, absolute paths and either separator are refused, and the error names the
    // load-case file rather than the bad entry.
    for (const char* name : {"../x.fc01", "/etc/passwd", "sub/FLOOR.fc01", "..", "a\\b.fc01"}) {
        writeFile(dir.path() / "FLOOR.lc01", lcFile(name));
        try {
            readLoadCaseFile(s, "FLOOR.lc01");
            FAIL() << name << " accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("FLOOR.lc01"), std::string::npos) << e.what();
        }
        // The sentinel is set before LoadTxt so the next check can show that a refused file leaves
        // this entry untouched.
        s.Current.LoadCaseFiles[1] = "kept";
        EXPECT_THROW(LoadTxt(s, "FLOOR.lc01", LoadCaseFile), Error);
        EXPECT_EQ(s.Current.LoadCaseFiles[1], "kept") << "a refused file changes nothing";
    }
    writeFile(dir.path() / "FLOOR.lc01", lcFile("FLOOR.fc01"));
    EXPECT_EQ(readLoadCaseFile(s, "FLOOR.lc01").nodalFile(), "FLOOR.fc01");
    // With the entry empty, loadCaseTitle has no file to read and returns an empty title.
    s.Current.LoadCaseFiles[1].clear();
    EXPECT_EQ(loadCaseTitle(s, 1), "") << "no load-case file in the table";
    // The title then comes from the file named through s.loadCaseFile(1). The check below shows
    // that Current.LoadCaseFiles[1] stays empty after the read.
    s.loadCaseFile(1) = "FLOOR.lc01";
    EXPECT_EQ(loadCaseTitle(s, 1), "Dead");
    EXPECT_EQ(s.Current.LoadCaseFiles[1], "") << "reading a title changes no state";
}

TEST_F(ModelAccessFiles, LoadFilesKeepTheNameTheirLoadCaseFileGives)
{
    // A project from a desktop that spelt the extensions in capitals.
    s.Control.NodeCount = 2;
    // Two nodes mean six nodal items. Both files use capitalised extensions, and that spelling
    // must survive a save.
    writeFile(dir.path() / "FLOOR.LC01", lcFile("FLOOR.FC01"));
    writeDoubles(dir.path() / "FLOOR.FC01", {1, 2, 3, 4, 5, 6});
    s.loadCaseFile(1) = "FLOOR.LC01";
    s.Control.LoadCaseCount = 1, s.Cases.LoadCaseNumbers[1] = 1, s.Cases.LoadFactors[1] = 1;
    chooseLoadCase(s, 1);
    // chooseLoadCase takes the nodal file name from the load-case file exactly as spelt there.
    ASSERT_EQ(s.Current.LoadCaseFiles[1], "FLOOR.FC01");

    s.clearRealStore(0, 10);
    // Store item 4 lands in the fourth position of the rewritten file. The rewrite goes to
    // FLOOR.FC01, and no lower-case twin may appear.
    s.RealStore[4] = -7.5;
    CloseNodalLoad(s, true);
    EXPECT_EQ(s.Current.LoadCaseFiles[1], "FLOOR.FC01");
    EXPECT_EQ(readDoubles(dir.path() / "FLOOR.FC01"), (std::vector<double>{0, 0, 0, -7.5, 0, 0}));
    EXPECT_FALSE(fs::exists(dir.path() / "FLOOR.fc01"));
    // The next solution reads the loads the editor wrote.
    EXPECT_EQ(readNodalValues(s, readLoadCaseFile(s, "FLOOR.LC01").nodalFile(), 2, ShortFile::Refuse)[4], -7.5);

    // All zero: the file goes and the entry is emptied.
    s.clearRealStore(0, 10);
    CloseNodalLoad(s, true);
    EXPECT_EQ(s.Current.LoadCaseFiles[1], "");
    EXPECT_FALSE(fs::exists(dir.path() / "FLOOR.FC01"));
}

TEST_F(ModelAccessFiles, DeletingAProjectTakesOnlyItsOwnFiles)
{
    const char* own[] = {"FLOOR.dirc", "FLOOR.cont", "FLOOR.coor",  "FLOOR.lc01",
                         "FLOOR.fc01", "FLOOR.ds01", "FLOOR.scb01", "FLOOR.reac"};
    const char* kept[] = {"FLOOR.txt", "FLOOR.notes.pdf", "FLOOR.jpg", "FLOOR.json", "OTHER.dirc"};
    for (const char* f : own) writeFile(dir.path() / f, "x");
    for (const char* f : kept) writeFile(dir.path() / f, "mine");
    // Exactly the eight own files are listed, and deleteProjectFiles returns how many it removed.
    // Files with other extensions or another stem stay untouched.
    EXPECT_EQ(shell::projectFileNames(dir.dir(), "FLOOR").size(), std::size(own));
    EXPECT_EQ(shell::deleteProjectFiles(dir.dir(), "FLOOR"), static_cast<int>(std::size(own)));
    for (const char* f : own) EXPECT_FALSE(fs::exists(dir.path() / f)) << f;
    for (const char* f : kept) EXPECT_EQ(readFile(dir.path() / f), "mine") << f;
    EXPECT_TRUE(shell::projectFileNames(dir.dir(), "FLOOR").empty()) << "nothing left to ask about";
}

TEST_F(ModelAccessFiles, ElementResultsThatNoLongerFitTheModelAreOutOfDate)
{
    // Two elements: element 1 with one additional section (10 reals), element 2 none (7).
    s.Control.ElementCount = 2;
    // Element 1 (items 1 to 5) has one additional section at item 5. Element 2 (items 6 to 10) has
    // none at item 10.
    std::vector<std::int32_t> records{0, 1, 2, 1, 0, 1, 2, 3, 1, 0, 0};
    const ElementsView<> el(records.data(), 2);
    // Record sizes are 10 + 7 = 17 reals, plus the count at item 0, giving 18 items. Since
    // block[k] = k, record 2 begins at item 11 and ends at 17.
    std::vector<double> block(18);
    block[0] = 17;
    for (std::size_t k = 1; k < block.size(); ++k) block[k] = static_cast<double>(k);
    // One result block whose end, 2, covers both elements.
    s.Blocks.ResultBlockCount = 1;
    s.Blocks.ResultBlockEnds[1] = 2;
    writeDoubles(dir.path() / "FLOOR.s0101", block);
    const ElementResults r = readElementResults(s, 1, el);
    EXPECT_EQ(r.record(1).length(), 10);
    EXPECT_EQ(r.record(2).force(0, 0), 11);
    EXPECT_EQ(r.record(2).length(), 17);

    const auto outOfDate = [&](const char* what, const ElementsView<>& view) {
        try {
            readElementResults(s, 1, view);
            ADD_FAILURE() << what << ": accepted";
        } catch (const NoResults& e) {
            // rfind(text, 0) == 0 checks that the message starts with ResultsOutOfDateText.
            EXPECT_EQ(std::string(e.what()).rfind(ResultsOutOfDateText, 0), 0u) << what << ": " << e.what();
        }
    };
    std::vector<std::int32_t> fewer = records;
    // Record 1 shrinks to 7 items, so the records sum to 14 against the count of 17.
    fewer[5] = 0; // element 1 lost its section after the solution
    outOfDate("fewer sections", ElementsView<>(fewer.data(), 2));
    std::vector<std::int32_t> more = records;
    // Element 2 grows to forceRecordSize(2) = 13 items, so 10+13 = 23 against 17.
    more[10] = 2;
    outOfDate("more sections", ElementsView<>(more.data(), 2));
    s.Blocks.ResultBlockEnds[1] = 1; // the table covers one element of two
    outOfDate("block table", el);
    s.Blocks.ResultBlockEnds[1] = 2;
    // The records still sum to 17, but the count item now says 16.
    block[0] = 16; // the count item disagrees with the records
    writeDoubles(dir.path() / "FLOOR.s0101", block);
    outOfDate("count item", el);
    s.Blocks.ResultBlockCount = 0;
    // With no result blocks, NoResults is thrown, but no particular message is required.
    EXPECT_THROW(readElementResults(s, 1, el), NoResults) << "no solution yet";
}

TEST_F(ModelAccessFiles, ReactionFilesWhoseCountCannotBeTrueAreOutOfDate)
{
    // One supported node (Rz 10, Mx 0, My 20) and one set's volume 0.06.
    writeDoubles(dir.path() / "FLOOR.R01", {1, 1, 10, 0, 20, 0.06});
    const Reactions r = readReactions(s, 1, 1);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].node, 1);
    EXPECT_EQ(r.rows[0].values[2], 20);
    EXPECT_EQ(r.volumes[1], 0.06);
    // Counts beyond the file, beyond any integer, not whole, and a value not finite.
    const std::vector<std::vector<double>> damaged = {{2, 1, 10, 0, 20, 0.06},
                                                      {2.68e154, 1, 10, 0, 20, 0.06},
                                                      {0.5, 1, 10, 0, 20, 0.06},
                                                      {1, 1, std::nan(""), 0, 20, 0.06},
                                                      {1, 1, 10, HUGE_VAL, 20, 0.06}};
    for (const auto& items : damaged) {
        writeDoubles(dir.path() / "FLOOR.R01", items);
        try {
            readReactions(s, 1, 1);
            ADD_FAILURE() << items[0] << ": accepted";
        } catch (const NoResults& e) {
            EXPECT_EQ(std::string(e.what()).rfind(ResultsOutOfDateText, 0), 0u) << e.what();
        }
    }
}
