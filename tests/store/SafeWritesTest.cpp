// Every write goes through a fresh temporary beside the target and a rename: a full
// disk, a read-only directory, a directory or a link in the way end in an error naming
// the file, with the previous content intact and nothing written anywhere else.
#include "common/Error.h"
#include "common/FileNames.h"
#include "store/ProjectFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vkr;
using namespace vkr::test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A 64 KiB tmpfs over a fresh directory, where mounting is allowed (a root container);
// otherwise mounted() is false and the test that needs it is skipped.
class SmallFileSystem {
public:
    SmallFileSystem() { m_mounted = ::mount("tmpfs", m_dir.path().c_str(), "tmpfs", 0, "size=64k") == 0; }
    ~SmallFileSystem()
    {
        if (m_mounted) ::umount2(m_dir.path().c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    bool makeReadOnly()
    {
        return ::mount("tmpfs", m_dir.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }
    const fs::path& path() const { return m_dir.path(); }

private:
    TempDir m_dir;
    bool m_mounted = false;
};

} // namespace

TEST(SafeWrites, AWriteReplacesTheFileWholeAndLeavesNoTemporary)
{
    TempDir dir;
    const fs::path target = dir.path() / "P.dirc";
    writeFile(target, "old");
    ::chmod(target.c_str(), 0640);
    common::writeFileAtomically(target, std::string("new content"));
    EXPECT_EQ(readFile(target), "new content");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"P.dirc"});
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(SafeWrites, ALinkInTheWayIsReplacedNeverFollowed)
{
    TempDir dir, elsewhere;
    const fs::path outside = elsewhere.path() / "victim.txt";
    writeFile(outside, "precious");
    // A link at the target's name, and links at every name an older writer used for its
    // temporary: the write goes through none of them.
    const fs::path target = dir.path() / "FLOOR.dirc";
    fs::create_symlink(outside, target);
    fs::create_symlink(outside, dir.path() / "FLOOR.dirc.tmp~");
    fs::create_symlink(elsewhere.path() / "new.txt", dir.path() / ".FLOOR.dirc.tmp");
    common::writeFileAtomically(target, std::string("project data"));
    EXPECT_EQ(readFile(outside), "precious");
    EXPECT_FALSE(fs::exists(elsewhere.path() / "new.txt"));
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(readFile(target), "project data");
    EXPECT_EQ(namesIn(elsewhere.path()), std::vector<std::string>{"victim.txt"});
}

TEST(SafeWrites, ADirectoryInTheWayIsAnErrorNamingTheFile)
{
    TempDir dir;
    fs::create_directory(dir.path() / "P.cont");
    writeFile(dir.path() / "P.cont" / "inside", "kept");
    EXPECT_EQ(messageOf([&] { common::writeFileAtomically(dir.path() / "P.cont", std::string("x")); }),
              "Cannot write the file P.cont: Is a directory.");
    EXPECT_EQ(readFile(dir.path() / "P.cont" / "inside"), "kept");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"P.cont"});
}

TEST(SafeWrites, AReadOnlyDirectoryIsAnErrorAndTheOldFileStays)
{
    TempDir dir;
    const fs::path target = dir.path() / "P.coor";
    writeFile(target, "old items");
    ::chmod(dir.path().c_str(), 0555);
    if (!permissionsHold(dir.path())) {
        ::chmod(dir.path().c_str(), 0755);
        GTEST_SKIP() << "this process writes into read-only directories (root)";
    }
    const std::string message = messageOf([&] { common::writeFileAtomically(target, std::string("new")); });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(message, "Cannot write the file P.coor: Permission denied.");
    EXPECT_EQ(readFile(target), "old items");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"P.coor"});
}

TEST(SafeWrites, AFullDiskIsAnErrorAndTheOldFileStays)
{
    TempDir dir;
    const fs::path target = dir.path() / "P.ds01";
    writeFile(target, "previous results");
    const std::string big(1 << 16, 'x');
    std::string message;
    {
        FileSizeLimit limit(4096);
        message = messageOf([&] { common::writeFileAtomically(target, big); });
    }
    EXPECT_EQ(message, "Cannot write the file P.ds01: File too large.");
    EXPECT_EQ(readFile(target), "previous results");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"P.ds01"});
}

TEST(SafeWrites, ARealFullFileSystemIsAnErrorAndTheOldFileStays)
{
    SmallFileSystem small;
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const fs::path target = small.path() / "P.K1";
    writeFile(target, "previous block");
    const std::string big(1 << 17, 'x');
    EXPECT_EQ(messageOf([&] { common::writeFileAtomically(target, big); }),
              "Cannot write the file P.K1: No space left on device.");
    EXPECT_EQ(readFile(target), "previous block");
    EXPECT_EQ(namesIn(small.path()), std::vector<std::string>{"P.K1"});
}

TEST(SafeWrites, AReadOnlyFileSystemIsAnErrorAndTheOldFileStays)
{
    // Where permissions do not bind this process (root), a file system mounted read-only
    // still refuses it.
    SmallFileSystem small;
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const fs::path target = small.path() / "P.cont";
    writeFile(target, "old control");
    if (!small.makeReadOnly()) GTEST_SKIP() << "the tmpfs cannot be made read-only";
    EXPECT_EQ(messageOf([&] { common::writeFileAtomically(target, std::string("new")); }),
              "Cannot write the file P.cont: Read-only file system.");
    EXPECT_EQ(readFile(target), "old control");
    EXPECT_EQ(namesIn(small.path()), std::vector<std::string>{"P.cont"});
}

TEST(SafeWrites, ProjectFilesGoThroughTheSameWriter)
{
    // The master and control files of a project under a full disk: the save fails naming
    // its file, and both files keep their previous content.
    TempDir dir;
    store::AppState s;
    prepareProject(s, dir, "BEAM");
    s.Control.NodeCount = 2;
    store::SaveControlAndDircectory(s);
    const std::string cont = readFile(dir.path() / "BEAM.cont"), dirc = readFile(dir.path() / "BEAM.dirc");
    s.Control.ProjectTitle = std::string(8192, 'T');
    std::string message;
    {
        FileSizeLimit limit(1024);
        message = messageOf([&] { store::SaveControlAndDircectory(s); });
    }
    EXPECT_EQ(message, "Cannot write the file BEAM.cont: File too large.");
    EXPECT_EQ(readFile(dir.path() / "BEAM.cont"), cont);
    EXPECT_EQ(readFile(dir.path() / "BEAM.dirc"), dirc);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"BEAM.cont", "BEAM.dirc"}));
}
