/*
 * Feeds the project readers truncated, randomly damaged and random files, and checks that each one
 * either reads the file or throws vkr::Error naming it. The fixture saves a small valid project
 * before every test: three nodes, two elements, one nodal load case and a two-block result table.
 * torture() rewrites one file at a time from that good copy and puts the good copy back at the
 * end, so later calls in the same test start from valid files. Fixed seeds make every damaged
 * input the same on each run.
 */
#include "common/Error.h"
#include "store/DirectoryMemory.h"
#include "store/LoadCases.h"
#include "store/ProjectFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace vkr;
using namespace vkr::store;
using namespace vkr::test;

namespace {

// Every reader, fed any bytes at all, either reads them or throws vkr::Error naming the
// file; it never crashes, hangs or allocates without bound. Returns true when it read.
bool readsOrFailsCleanly(const std::function<void()>& read, const std::string& fileName)
{
    // Only vkr::Error is caught. Any other exception type escapes to gtest and fails the test,
    // which is what separates a clean refusal from a stray failure.
    try {
        read();
        return true;
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(fileName), std::string::npos) << e.what();
        return false;
    }
}

class CorruptFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareProject(s, dir, "P");
        s.Control.ProjectTitle = "T";
        s.Control.NodeCount = 3;
        s.Control.ElementCount = 2;
        s.Control.MaterialSetCount = 1;
        s.Control.SystemType = 1;
        chooseLoadCase(s, 1);
        // A nonzero value in store item 1 is what makes CloseNodalLoad write P.fc01 and P.lc01. An
        // all-zero store writes no load file.
        s.RealStore[1] = -5;
        CloseNodalLoad(s, true);
        // The two block ends 1 and 2 are the ones that MissingOrOddLengthFilesAreNamedInTheError
        // later finds in the saved master file and replaces.
        s.Blocks.ResultBlockCount = 2;
        s.Blocks.ResultBlockEnds[1] = 1;
        s.Blocks.ResultBlockEnds[2] = 2;
        SaveTxt(s, "P.dirc", MasterFile);
    }

    // Truncations at every length and seeded random damage of a valid file.
    void torture(const std::string& name, const std::function<void()>& read)
    {
        const std::string good = readFile(dir.path() / name);
        // The emptiness check also guards the later `% bad.size()`, which would divide by zero on
        // an empty file.
        ASSERT_FALSE(good.empty());
        // Lengths run from 0 to size-1, so the empty file and every strict prefix are tried. The
        // full length is the good file itself.
        for (std::size_t len = 0; len < good.size(); ++len) {
            writeFile(dir.path() / name, good.substr(0, len));
            readsOrFailsCleanly(read, name);
        }
        std::mt19937 rng(12345);
        for (int round = 0; round < 300; ++round) {
            std::string bad = good;
            // Each round replaces 1 to 4 bytes. Positions may repeat, so some rounds change fewer
            // bytes.
            const int hits = 1 + static_cast<int>(rng() % 4);
            for (int h = 0; h < hits; ++h) bad[rng() % bad.size()] = static_cast<char>(rng() % 256);
            writeFile(dir.path() / name, bad);
            readsOrFailsCleanly(read, name);
        }
        for (int round = 0; round < 50; ++round) {
            // Lengths run from 0 to 599, so an empty file is among the inputs.
            std::string junk(rng() % 600, '\0');
            for (char& c : junk) c = static_cast<char>(rng() % 256);
            writeFile(dir.path() / name, junk);
            readsOrFailsCleanly(read, name);
        }
        writeFile(dir.path() / name, good);
    }

    TempDir dir;
    AppState s;
};

} // namespace

TEST_F(CorruptFiles, TextRecordReadersNeverCrash)
{
    torture("P.dirc", [&] { LoadTxt(s, "P.dirc", MasterFile); });
    torture("P.cont", [&] { LoadTxt(s, "P.cont", ControlFile); });
    torture("P.lc01", [&] { LoadTxt(s, "P.lc01", LoadCaseFile); });
    // Opening follows the master file to the control file it names; either may be named.
    const std::string good = readFile(dir.path() / "P.dirc");
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        std::string bad = good;
        bad[rng() % bad.size()] = static_cast<char>(rng() % 256);
        writeFile(dir.path() / "P.dirc", bad);
        // find("") always returns 0, so any message passes the name check. Here only a clean
        // refusal is required, because the failure may come from either the master file or the
        // control file it names.
        readsOrFailsCleanly([&] { openProject(s, (dir.path() / "P.dirc").string()); }, "");
    }
}

TEST_F(CorruptFiles, ArrayReadersNeverCrash)
{
    // P.fc01 holds three nodes of three dofs, so both readers ask for nine items and every
    // truncation is also a short file.
    torture("P.fc01", [&] { LoadData(s, "P.fc01", 9, RealsFrom1); });
    torture("P.fc01", [&] { ReadArrayFile(s, "P.fc01", 1, 9, RealArray); });
}

TEST_F(CorruptFiles, DamagedControlFileLeavesTheModelAsItWas)
{
    LoadTxt(s, "P.cont", ControlFile);
    // One load case is declared, but the file stops after four lines, before the factor and text
    // lines. The checks after it show that nothing of the partial read reached s.
    writeFile(dir.path() / "P.cont", "3,2,1,2,3,2,1\r\n1\r\n1,0\r\n0\r\n");
    EXPECT_THROW(LoadTxt(s, "P.cont", ControlFile), Error);
    EXPECT_EQ(s.Control.ProjectTitle, "T");
    EXPECT_EQ(s.Control.LoadCaseCount, 1);

    const struct {
        const char* content;
        const char* why;
    } cases[] = {
        {"3,2,1,2,3,2,21\r\n", "more load cases than slots"},
        {"3,2,1,2,3,2,2\r\n1\r\n1\r\n", "a case listed twice"},
        {"3,2,1,5,3,2,0\r\n", "wrong model constant"},
        {"-3,2,1,2,3,2,0\r\n", "negative count"},
        {"3.5,2,1,2,3,2,0\r\n", "fractional count"},
        {"99999999,2,1,2,3,2,0\r\n", "beyond capacity"},
        {"abc\r\n", "not a number"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        writeFile(dir.path() / "P.cont", c.content);
        EXPECT_THROW(LoadTxt(s, "P.cont", ControlFile), Error) << c.why;
    }
}

TEST_F(CorruptFiles, MissingOrOddLengthFilesAreNamedInTheError)
{
    try {
        openProject(s, (dir.path() / "NOPE.dirc").string());
        FAIL() << "opened a missing project";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("NOPE.dirc"), std::string::npos);
    }
    EXPECT_EQ(s.Control.ProjectTitle, ""); // the model stays cleared, nothing half-loaded
    // 13 bytes is no whole number of 8-byte doubles, so the length alone must be refused.
    writeFile(dir.path() / "P.coor", std::string(13, '\1'));
    EXPECT_THROW(LoadData(s, "P.coor", 4, RealsFrom1), Error);
    // A master file that claims more result blocks than exist in the table.
    std::string master = readFile(dir.path() / "P.dirc");
    // In the saved master file, the block count 2 is followed by the ends 1 and 2. Replacing the
    // first five characters, "\r\n2\r\n", with "\r\n51\r\n" makes the count 51 while only two ends
    // follow.
    auto pos = master.find("\r\n2\r\n1\r\n2\r\n");
    ASSERT_NE(pos, std::string::npos);
    master.replace(pos, 5, "\r\n51\r\n");
    writeFile(dir.path() / "P.dirc", master);
    EXPECT_THROW(LoadTxt(s, "P.dirc", MasterFile), Error);
}

TEST_F(CorruptFiles, FileTableNamesCannotReachOutsideTheProjectDirectory)
{
    std::string master = readFile(dir.path() / "P.dirc");
    for (const char* name : {"../P.cont", "/etc/passwd", "sub\\P.cont", ".."}) {
        std::string bad = master;
        // Offset 1 skips the opening quote of master entry 0, and 6 is the length of "P.cont".
        // Each path form therefore replaces the control-file name.
        bad.replace(1, 6, name);
        writeFile(dir.path() / "P.dirc", bad);
        EXPECT_THROW(LoadTxt(s, "P.dirc", MasterFile), Error) << name;
    }
}

TEST(DirectoryMemoryFile, RoundTripAndDamage)
{
    TempDir dir;
    // readDirectoryMemory returns an empty result when no Directory.VKR exists yet.
    EXPECT_FALSE(readDirectoryMemory(dir.dir()));
    writeDirectoryMemory(dir.dir(), {"/home/eng/projects/", "FLOOR"});
    // Each field is written as a quoted line ended by CR LF.
    EXPECT_EQ(readFile(dir.path() / "Directory.VKR"), crlf({"\"/home/eng/projects/\"", "\"FLOOR\""}));
    auto m = readDirectoryMemory(dir.dir());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->projectDir, "/home/eng/projects/");
    EXPECT_EQ(m->projectName, "FLOOR");
    writeDirectoryMemory(dir.dir(), {"/home/eng/projects/", ""});
    EXPECT_EQ(readDirectoryMemory(dir.dir())->projectName, "");
    // The damaged file is three bytes: a NUL, 0xFF and a lone quote. Only the absence of an
    // exception is required, not any particular result.
    writeFile(dir.path() / "Directory.VKR", std::string("\0\xff\"", 3));
    EXPECT_NO_THROW(readDirectoryMemory(dir.dir()));
}
