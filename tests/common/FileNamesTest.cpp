#include "common/FileNames.h"
#include "common/Error.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::test;

TEST(FileNames, WildcardsMatchWithoutRegardToCase)
{
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"BEAM.DS*", "beam.ds01", true},
        {"BEAM.DS*", "Beam.Ds", true},
        {"BEAM.DS*", "beam.dirc", false},
        {"BEAM.R*", "BEAM.R01", true},
        {"BEAM.R*", "beam.reac", true},
        {"BEAM.DCOM", "beam.Dcom", true},
        {"BEAM.S*", "beam.scb01", true},
        {"BEAM.S*", "beamx.s01", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*", "", true},
        {"BEAM.*", "BEAM2.dirc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileNames, FindAndDeleteIgnoreCaseButTouchNothingElse)
{
    TempDir dir;
    writeFile(dir.path() / "beam.Dcom", "x");
    writeFile(dir.path() / "beam.ds01", "x");
    writeFile(dir.path() / "BEAM.DS02", "x");
    writeFile(dir.path() / "beam.dirc", "x");
    writeFile(dir.path() / "other.ds01", "x");

    auto found = common::findFile(dir.path(), "BEAM.DCOM");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "beam.Dcom");
    EXPECT_FALSE(common::findFile(dir.path(), "beam.xyz"));

    EXPECT_EQ(common::deleteMatching(dir.path(), "beam.DS*"), 2);
    EXPECT_TRUE(fs::exists(dir.path() / "beam.dirc"));
    EXPECT_TRUE(fs::exists(dir.path() / "other.ds01"));
    EXPECT_TRUE(common::deleteFile(dir.path(), "BEAM.DCOM"));
    EXPECT_FALSE(fs::exists(dir.path() / "beam.Dcom"));
}

TEST(FileNames, AtomicWriteReplacesWholeAndRefusesHugeReads)
{
    TempDir dir;
    const auto p = dir.path() / "f.bin";
    common::writeFileAtomically(p, "first version, long");
    common::writeFileAtomically(p, "short");
    EXPECT_EQ(readFile(p), "short");
    EXPECT_THROW(common::readWholeFile(p, 3), Error);
    EXPECT_THROW(common::readWholeFile(dir.path() / "missing", 100), Error);
    // A directory that cannot hold the file: the error names it and nothing is left over.
    EXPECT_THROW(common::writeFileAtomically(dir.path() / "no" / "such" / "dir.bin", "x"), Error);
}
