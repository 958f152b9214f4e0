#include "shell/ProjectManagement.h"

#include "common/Error.h"
#include "common/FileNames.h"
#include "common/Numbers.h"
#include "store/Extensions.h"
#include "store/Layout.h"
#include "store/ProjectFiles.h"
#include "store/TextRecords.h"

#include <algorithm>
#include <filesystem>

namespace vkr::shell {

namespace fs = std::filesystem;

namespace {

// The new name of a project file: the new base name followed by the old name's text from
// its first "." on ("OLD.lc03" -> "NEW.lc03").
std::string renamed(const std::string& oldName, const std::string& newBase)
{
    const auto dot = oldName.find('.');
    return newBase + (dot == std::string::npos ? std::string() : oldName.substr(dot));
}

std::string withSlash(std::string dir)
{
    if (dir.empty()) dir = "./";
    if (dir.back() != '/') dir += '/';
    return dir;
}

void copyOne(const store::AppState& s, const std::string& oldName, const std::string& destDir,
             const std::string& newName)
{
    const std::string from = store::projectPath(s, oldName);
    std::error_code ec;
    fs::copy_file(from, fs::path(destDir) / newName, fs::copy_options::overwrite_existing, ec);
    if (ec) throw Error("Cannot copy " + oldName + " to " + destDir + newName + ": " + ec.message(), from);
}

} // namespace

std::string forbiddenNameMessage()
{
    return std::string("A Filename cannot contain any of the following characters:\n") + std::string(17, ' ') +
           "\\  /  .  ,  ;  :  *  \"   <  >  |";
}

bool isValidProjectName(const std::string& name)
{
    return name.find_first_of(ForbiddenNameCharacters) == std::string::npos;
}

bool projectExists(const std::string& dir, const std::string& name)
{
    return !name.empty() && common::findFile(withSlash(dir), name + ".dirc").has_value();
}

std::vector<std::string> projectFileNames(const std::string& dir, const std::string& name)
{
    std::vector<std::string> out;
    if (name.empty() || !isValidProjectName(name)) return out;
    for (const fs::path& p : store::projectFilesIn(withSlash(dir), name)) out.push_back(p.filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

int deleteProjectFiles(const std::string& dir, const std::string& name)
{
    int count = 0;
    std::error_code ec;
    for (const std::string& file : projectFileNames(dir, name))
        if (fs::remove(fs::path(withSlash(dir)) / file, ec)) ++count;
    return count;
}

std::vector<std::string> masterFilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(withSlash(dir), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && common::wildcardMatch("*.dirc", it->path().filename().string()))
            names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ResultFilesPresent resultFilesPresent(const store::AppState& s)
{
    ResultFilesPresent out;
    if (!s.hasProject()) return out;
    const auto exists = [&](const std::string& name) { return store::projectFileExists(s, name); };
    out.displacements = exists(store::combinedDisplacementFileName(s)) || exists(store::displacementFileName(s, 1));
    out.combinedForces = exists(store::elementResultFileName(s, store::Combination, 1));
    return out;
}

bool isCopyOntoItself(const store::AppState& s, const std::string& destDir, const std::string& newName)
{
    const auto canon = [](const std::string& d) {
        std::error_code ec;
        auto p = fs::weakly_canonical(fs::path(withSlash(d)), ec);
        return common::toUpper(ec ? d : p.string());
    };
    return common::equalsIgnoreCase(newName, s.Project.ProjectName) && canon(destDir) == canon(s.Project.ProjectDir);
}

int copyProjectData(const store::AppState& s, const std::string& destDirIn, const std::string& newName)
{
    if (newName.empty() || !isValidProjectName(newName)) throw Error(forbiddenNameMessage());
    const std::string destDir = withSlash(destDirIn);
    store::AppState copy;
    copy.setClock(std::shared_ptr<const ui::Clock>(&s.clock(), [](const ui::Clock*) {}));
    copy.Project.ProjectDir = destDir;
    copy.Project.ProjectName = newName;
    copy.FileTable = s.FileTable;
    copy.StatusTable = s.StatusTable;
    copy.Blocks.ResultBlockCount = s.Blocks.ResultBlockCount;
    copy.Blocks.ResultBlockEnds = s.Blocks.ResultBlockEnds;
    copy.Blocks.ResultBlockMaxLength = s.Blocks.ResultBlockMaxLength;
    copy.Blocks.ResultBlockReserved = s.Blocks.ResultBlockReserved;

    int copied = 0;
    for (std::size_t i = 0; i < s.FileTable.size(); ++i) {
        if (s.FileTable[i].empty()) continue;
        copy.FileTable[i] = renamed(s.FileTable[i], newName);
        copyOne(s, s.FileTable[i], destDir, copy.FileTable[i]);
        ++copied;
    }
    if (copied == 0) return 0;
    // What lives beside the described files (combinations, springs) belongs to the model.
    if (store::projectFileExists(s, store::extensionsFileName(s)))
        copyOne(s, store::extensionsFileName(s), destDir, store::extensionsFileName(copy));
    store::SaveTxt(copy, newName + ".dirc", store::MasterFile);

    for (int number = 1; number <= store::LoadCaseSlots; ++number) {
        const std::string& lc = copy.loadCaseFile(number);
        if (lc.empty()) continue;
        store::LoadTxt(copy, lc, store::LoadCaseFile);
        bool any = false;
        for (std::size_t k = 1; k <= 5; ++k) {
            const std::string old = copy.Current.LoadCaseFiles[k];
            if (old.empty()) continue;
            copy.Current.LoadCaseFiles[k] = renamed(old, newName);
            copyOne(s, old, destDir, copy.Current.LoadCaseFiles[k]);
            any = true;
        }
        if (any) {
            // Only the file itself is rewritten: the copy's load-case table is not kept.
            copy.Current.NewLoadCasePending = false;
            copy.Control.LoadCaseCount = 0;
            store::SaveTxt(copy, lc, store::LoadCaseFile);
        }
    }
    return copied;
}

} // namespace vkr::shell
