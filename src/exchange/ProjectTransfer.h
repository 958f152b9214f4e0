#pragma once
#include "exchange/ProjectModel.h"
#include "store/ModelFiles.h"
#include "ui/Clock.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Between a ProjectModel and a project's files, always through the store's own readers
// and writers, so the files are the ones the program itself writes.
namespace vkr::exchange {

// The model's records at the places their numbers give, as the project files hold them
// (the numbers must run from 1 to each count), and the nodal values of one load case in
// node-and-dof order (empty when the case has none).
store::ModelArrays modelArrays(const ProjectModel& m);
store::Array1<double> nodalValues(const ProjectModel& m, const LoadCaseData& lc);

// Reads the model and the load cases of the project whose master file is `masterPath`.
// Throws vkr::Error naming the file that cannot be read.
ProjectModel readProject(const std::string& masterPath);

struct WriteOptions {
    bool force = false; // replace a project of the same name
    // A drawing to be completed in the editors: no supports or material values yet.
    bool incompleteAllowed = false;
    // The clock that dates the files when the model carries no bookkeeping (the system
    // clock when empty).
    std::shared_ptr<const ui::Clock> clock;
};

// What writeProject did: the master file and the notes for the user.
struct WriteResult {
    std::filesystem::path master;
    std::vector<std::string> notes;
};

// Raised with every problem of a model that cannot be written; nothing is written then.
class ModelProblems : public std::exception {
public:
    explicit ModelProblems(std::vector<std::string> problems) : m_problems(std::move(problems)) {}
    const std::vector<std::string>& problems() const noexcept { return m_problems; }
    const char* what() const noexcept override { return "the model has problems"; }

private:
    std::vector<std::string> m_problems;
};

// Checks the model (throws ModelProblems) and writes it as project `name` in `dir`
// (created when missing). An existing project of that name is refused unless
// options.force; then the new files are written in a fresh directory beside it and moved
// into place only when every one of them stands, and the old project's other files
// (results, load files it no longer has) go last. Throws vkr::Error on a file failure,
// leaving the old project as it was.
WriteResult writeProject(const ProjectModel& model, const std::filesystem::path& dir, const std::string& name,
                         const WriteOptions& options);

// "20 nodes, 31 elements, 2 material sets, 1 load case": what a model holds.
std::string modelCounts(const ProjectModel& m);

} // namespace vkr::exchange
