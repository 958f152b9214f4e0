#include "support/ProjectBuilder.h"

#include "store/LoadCases.h"
#include "store/ProjectFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vkr::test {

ProjectBuilder::ProjectBuilder(std::string name) : m_name(std::move(name)) {}

void ProjectBuilder::moveNode(int node, double x, double y)
{
    m_coords.at(static_cast<std::size_t>(node - 1)) = {x, y};
}

int ProjectBuilder::node(double x, double y)
{
    m_coords.push_back({x, y});
    m_codes.push_back({0, 0, 0});
    return static_cast<int>(m_coords.size());
}

int ProjectBuilder::material(double E, double A, double I, double G, double J)
{
    m_materials.push_back({E, A, I, G, J, 0, 0, 0});
    return static_cast<int>(m_materials.size());
}

void ProjectBuilder::rectangular(int set, double B, double D)
{
    auto& m = m_materials.at(static_cast<std::size_t>(set - 1));
    m[5] = 1, m[6] = B, m[7] = D;
}

int ProjectBuilder::element(int n1, int n2, int set, int hinge, int sections)
{
    m_elements.push_back({n1, n2, set, hinge, sections});
    return static_cast<int>(m_elements.size());
}

void ProjectBuilder::lock(int node, int w, int rx, int ry)
{
    m_codes[static_cast<std::size_t>(node - 1)] = {w, rx, ry};
}

TestLoadCase& ProjectBuilder::loadCase(int number, double factor)
{
    m_cases.push_back({});
    m_cases.back().number = number;
    m_cases.back().factor = factor;
    return m_cases.back();
}

void ProjectBuilder::write()
{
    store::AppState s;
    prepareProject(s, m_dir, m_name);
    s.Control.NodeCount = nodes();
    s.Control.ElementCount = static_cast<int>(m_elements.size());
    s.Control.MaterialSetCount = static_cast<int>(m_materials.size());
    s.Control.SystemType = 1;
    s.Control.ProjectTitle = "Test";
    s.Control.Engineer = "Tester";
    s.Control.ForceUnit = "kN";
    s.Control.LengthUnit = "m";
    s.StatusTable[1] = {"04-15-2005", "10:00:00", ""};

    auto put = [&](const std::string& ext, int entry, int count, store::DataKind kind) {
        s.FileTable[static_cast<std::size_t>(entry)] = s.fileName(ext);
        store::SaveData(s, s.FileTable[static_cast<std::size_t>(entry)], count, kind);
    };
    s.clearStores();
    for (std::size_t k = 0; k < m_coords.size(); ++k)
        s.RealStore[2 * k + 1] = m_coords[k][0], s.RealStore[2 * k + 2] = m_coords[k][1];
    put(".coor", 1, 2 * nodes(), store::RealsFrom1);
    s.clearStores();
    for (std::size_t e = 0; e < m_elements.size(); ++e)
        for (std::size_t f = 0; f < 5; ++f) s.IntStore[5 * e + f + 1] = m_elements[e][f];
    put(".elem", 2, 5 * s.Control.ElementCount, store::IntsFrom1);
    s.clearStores();
    for (std::size_t k = 0; k < m_materials.size(); ++k)
        for (std::size_t f = 0; f < 8; ++f) s.RealStore[8 * k + f + 1] = m_materials[k][f];
    put(".mate", 3, 8 * s.Control.MaterialSetCount, store::RealsFrom1);
    s.clearStores();
    for (std::size_t k = 0; k < m_codes.size(); ++k)
        for (std::size_t d = 0; d < 3; ++d) s.IntStore[3 * k + d + 1] = m_codes[k][d];
    put(".boun", 4, 3 * nodes(), store::IntsFrom1);

    for (const TestLoadCase& lc : m_cases) {
        store::chooseLoadCase(s, lc.number);
        s.Current.LoadCaseFiles[0] = "Case " + std::to_string(lc.number);
        if (!lc.nodal.empty()) {
            s.clearStores();
            for (const auto& v : lc.nodal)
                s.RealStore[static_cast<std::size_t>(3 * (static_cast<int>(v[0]) - 1) + static_cast<int>(v[1]))] +=
                    v[2];
            store::CloseNodalLoad(s, true);
        }
        auto elementLoads = [&](store::LoadKind kind, const auto& records) {
            if (records.empty()) return;
            s.clearStores();
            s.RealStore[0] = static_cast<double>(records.size());
            std::size_t pos = 1;
            for (const auto& r : records)
                for (double v : r) s.RealStore[pos++] = v;
            store::CloseElementLoad(s, kind, true);
        };
        elementLoads(store::LoadKind::Point, lc.point);
        elementLoads(store::LoadKind::Uniform, lc.uniform);
        elementLoads(store::LoadKind::Volume, lc.volume);
        // A case without loads of its own carries loads kept beside the files.
        if (lc.nodal.empty() && lc.point.empty() && lc.uniform.empty() && lc.volume.empty())
            store::keepLoadCase(s, lc.number, "Case " + std::to_string(lc.number));
    }
    for (const TestLoadCase& lc : m_cases)
        if (int i = store::loadCaseIndex(s, lc.number)) s.Cases.LoadFactors[static_cast<std::size_t>(i)] = lc.factor;
    store::SaveControlAndDircectory(s);
}

std::unique_ptr<store::AppState> ProjectBuilder::open(std::int64_t workLimit) const
{
    auto s = std::make_unique<store::AppState>();
    s->setClock(fixedClock());
    store::openProject(*s, master().string());
    s->Solution.WorkLimit = workLimit;
    return s;
}

void buildGrillage(ProjectBuilder& p, int n, double factor1, double factor2)
{
    p.material(2.5e7, 0.12, 1.6e-3, 1.0e7, 2.2e-3);
    p.material(2.5e7, 0.08, 0.9e-3, 1.0e7, 1.1e-3);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int k = p.node(2.0 * i, 2.0 * j);
            if (i == 0 || j == 0 || i == n - 1 || j == n - 1) p.lock(k, 1, 0, 0);
        }
    int e = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i + 1 < n; ++i, ++e) p.element(j * n + i + 1, j * n + i + 2, 1, 0, e % 3 == 0 ? 2 : 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j + 1 < n; ++j, ++e) p.element(j * n + i + 1, (j + 1) * n + i + 1, 2, 0, e % 3 == 0 ? 1 : 0);
    p.loadCase(1, factor1).uniform = {{9999, -5.0}};
    auto& lc = p.loadCase(4, factor2);
    lc.point = {{2, -20.0, 0.5}, {static_cast<double>(n + 1), -12.0, 1.5}, {static_cast<double>(2 * n), -7.0, 1.0}};
    lc.uniform = {{3, -4.0}};
    lc.nodal = {{static_cast<double>(n + 2), 1, -30.0}, {static_cast<double>(2 * n + 3), 3, 8.0}};
}

double grillageLoad(int n, int loadCase)
{
    const int elements = 2 * n * (n - 1);
    return loadCase == 1 ? -5.0 * 2.0 * elements : -20.0 - 12.0 - 7.0 - 4.0 * 2.0 - 30.0;
}

namespace {

SolveResult run(std::unique_ptr<store::AppState> state, bool complete)
{
    SolveResult r;
    r.state = std::move(state);
    engine::SolutionDriver driver(*r.state);
    r.ok = complete ? driver.runComplete() : driver.runStressOnly();
    r.log = driver.logLines();
    r.warnings = driver.warnings();
    r.failure = driver.failure();
    return r;
}

} // namespace

int twoMemberCantilever(ProjectBuilder& p)
{
    p.material(2.0e8, 0.02, 1.0e-4, 8.0e7, 2.0e-4);
    const int n1 = p.node(0, 0), n2 = p.node(3, 0), n3 = p.node(6, 0);
    p.lock(n1, 1, 1, 1);
    p.element(n1, n2);
    p.element(n2, n3);
    return n3;
}

SolveResult solveComplete(const ProjectBuilder& p, std::int64_t workLimit) { return run(p.open(workLimit), true); }

std::unique_ptr<store::AppState> solveWith(ProjectBuilder& p, const store::ProjectExtensions& extensions)
{
    p.write();
    store::writeExtensions(*p.open(), extensions);
    const SolveResult r = solveComplete(p);
    EXPECT_TRUE(r.ok) << (r.failure ? r.failure->message : "");
    return p.open();
}
SolveResult solveStressOnly(const ProjectBuilder& p, std::int64_t workLimit) { return run(p.open(workLimit), false); }

SolveResult solveProject(const fs::path& master)
{
    auto state = std::make_unique<store::AppState>();
    state->setClock(fixedClock());
    store::openProject(*state, master.string());
    return run(std::move(state), true);
}

std::vector<double> displacements(const ProjectBuilder& p, int number)
{
    return readDoubles(p.file(".ds" + store::caseSuffix(number)));
}

std::vector<double> printedResiduals(const std::string& out)
{
    std::vector<double> r;
    const std::string head = "Equilibrium residual, load case ";
    for (std::size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1))
        r.push_back(std::stod(out.substr(out.find(": ", at) + 2)));
    return r;
}

ForceRecords::ForceRecords(const ProjectBuilder& p, const std::string& prefix) : ForceRecords(p.master(), prefix) {}

ForceRecords::ForceRecords(const fs::path& master, const std::string& prefix)
    : m_elements(readInt32s(master.parent_path() / (master.stem().string() + ".elem")))
{
    store::AppState s;
    s.setClock(fixedClock());
    store::openProject(s, master.string());
    for (int j = 0; j <= s.Blocks.ResultBlockCount; ++j)
        m_ends.push_back(s.Blocks.ResultBlockEnds[static_cast<std::size_t>(j)]);
    for (int j = 1; j <= s.Blocks.ResultBlockCount; ++j)
        m_blocks.push_back(
            readDoubles(master.parent_path() / (master.stem().string() + prefix + store::caseSuffix(j))));
}

std::vector<double> ForceRecords::operator()(int element) const
{
    auto size = [&](int e) {
        return static_cast<std::size_t>((m_elements[static_cast<std::size_t>(5 * (e - 1) + 4)] + 2) * 3 + 1);
    };
    std::size_t block = 1;
    while (block < m_ends.size() && m_ends[block] < element) ++block;
    if (block >= m_ends.size()) {
        ADD_FAILURE() << "element " << element << " is in no block";
        return {};
    }
    const auto& data = m_blocks[block - 1];
    std::size_t pos = 1;
    for (int e = m_ends[block - 1] + 1; e < element; ++e) pos += size(e);
    if (pos + size(element) > data.size()) {
        ADD_FAILURE() << "record of element " << element << " runs past its block file";
        return {};
    }
    return {data.begin() + static_cast<std::ptrdiff_t>(pos),
            data.begin() + static_cast<std::ptrdiff_t>(pos + size(element))};
}

std::vector<double> forceRecord(const ProjectBuilder& p, const std::string& prefix, int element)
{
    return ForceRecords(p, prefix)(element);
}

std::array<double, 3> reaction(const fs::path& file, int node)
{
    const auto r = readDoubles(file);
    const int m = static_cast<int>(r.at(0));
    for (int k = 0; k < m; ++k)
        if (static_cast<int>(r.at(static_cast<std::size_t>(1 + 4 * k))) == node)
            return {r[static_cast<std::size_t>(2 + 4 * k)], r[static_cast<std::size_t>(3 + 4 * k)],
                    r[static_cast<std::size_t>(4 + 4 * k)]};
    ADD_FAILURE() << "node " << node << " has no reaction record in " << file;
    return {NAN, NAN, NAN};
}

double volumeOf(const fs::path& file, int set)
{
    const auto r = readDoubles(file);
    const auto m = static_cast<std::size_t>(r.at(0));
    return r.at(1 + 4 * m + static_cast<std::size_t>(set) - 1);
}

} // namespace vkr::test
