#pragma once
#include "engine/SolutionDriver.h"
#include "store/AppState.h"
#include "store/Extensions.h"
#include "support/TestSupport.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The tests' one builder of projects: small models written through the store's own
// routines, as the editors would write them, solved by the program's driver and read back.
// (Fixtures whose results are written by hand from closed forms, to test the readers
// without the solver, write those result files themselves on top of a project.)
namespace vkr::test {

struct TestLoadCase {
    int number = 1;
    double factor = 1.0;
    std::vector<std::array<double, 3>> nodal;   // node, dof, value
    std::vector<std::array<double, 3>> point;   // element, Pz, d
    std::vector<std::array<double, 2>> uniform; // element, Wz
    std::vector<std::array<double, 2>> volume;  // element, Vz
};

class ProjectBuilder {
public:
    explicit ProjectBuilder(std::string name = "P");

    int node(double x, double y);
    // Moves a node already added (write again to change the project).
    void moveNode(int node, double x, double y);
    int material(double E, double A, double I, double G, double J);
    // Gives the set a rectangular section B x D (length units), as the design reads it.
    void rectangular(int set, double B, double D);
    int element(int n1, int n2, int set = 1, int hinge = 0, int sections = 0);
    // Boundary codes of a node: 1 locked, 0 free.
    void lock(int node, int w, int rx, int ry);
    TestLoadCase& loadCase(int number, double factor = 1.0);

    // Writes every file of the project (master, control, model, load cases).
    void write();
    // A fresh state on the fixed clock with the project opened from its master file.
    std::unique_ptr<store::AppState> open(std::int64_t workLimit = store::DefaultWorkLimit) const;

    const TempDir& dir() const { return m_dir; }
    fs::path file(const std::string& extension) const { return m_dir.path() / (m_name + extension); }
    bool exists(const std::string& extension) const { return fs::exists(file(extension)); }
    fs::path master() const { return file(".dirc"); }
    const std::string& name() const { return m_name; }
    int nodes() const { return static_cast<int>(m_coords.size()); }

private:
    TempDir m_dir;
    std::string m_name;
    std::vector<std::array<double, 2>> m_coords;
    std::vector<std::array<double, 8>> m_materials; // E, A, I, G, J, shape, B, D
    std::vector<std::array<int, 5>> m_elements;
    std::vector<std::array<int, 3>> m_codes;
    std::vector<TestLoadCase> m_cases;
};

// An n x n grillage of beams along X and Y, spacing 2, edge nodes held in Z, two load
// cases (an all-elements uniform load; point, uniform and nodal loads) and additional
// sections on every third element.
void buildGrillage(ProjectBuilder& p, int n, double factor1 = 1.0, double factor2 = 1.0);
// Sum of the applied loads along Z of a case of buildGrillage.
double grillageLoad(int n, int loadCase);

// Runs a whole solution on a freshly opened state.
struct SolveResult {
    bool ok = false;
    std::vector<std::string> log, warnings;
    std::optional<engine::SolutionFailure> failure;
    std::unique_ptr<store::AppState> state;
};
// Two members of length 3 along X from node 1, fully held, to the tip node 3 (returned);
// E = 2e8, A = 0.02, I = 1e-4, G = 8e7, J = 2e-4. The caller adds the loads and writes.
int twoMemberCantilever(ProjectBuilder& p);

SolveResult solveComplete(const ProjectBuilder& p, std::int64_t workLimit = store::DefaultWorkLimit);
// Writes the project and its extensions file (springs, member and area loads, ...), solves it
// (a failure is a test failure) and opens it again.
std::unique_ptr<store::AppState> solveWith(ProjectBuilder& p, const store::ProjectExtensions& extensions);
// Opens a project from its master file on the fixed clock and runs the COMPLETE solution.
SolveResult solveProject(const fs::path& master);
SolveResult solveStressOnly(const ProjectBuilder& p, std::int64_t workLimit = store::DefaultWorkLimit);

// The relative equilibrium residuals `vkrq5 solve` printed, one per load case in order.
std::vector<double> printedResiduals(const std::string& out);

// Result files read back whole.
std::vector<double> displacements(const ProjectBuilder& p, int number);
// Force records from the block files of a case (prefix ".s" + NN) or of the combination
// (".scb"), located through the master file's block table as the result windows do.
class ForceRecords {
public:
    ForceRecords(const ProjectBuilder& p, const std::string& prefix);
    ForceRecords(const fs::path& master, const std::string& prefix);
    std::vector<double> operator()(int element) const;

private:
    std::vector<std::int32_t> m_elements;
    std::vector<int> m_ends;
    std::vector<std::vector<double>> m_blocks;
};
std::vector<double> forceRecord(const ProjectBuilder& p, const std::string& prefix, int element);
// The reaction record (Rz, Rx, Ry) of a supported node, and the volume of a set.
std::array<double, 3> reaction(const fs::path& file, int node);
double volumeOf(const fs::path& file, int set);

} // namespace vkr::test
