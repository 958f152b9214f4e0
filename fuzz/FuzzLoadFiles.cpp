// The load-case reading of a solution: a load-case file, the nodal values and the three
// element-load files it names, then the model check of the loads on a small fixed grid.
// Input: the listed record counts (three bytes), then the load-case, nodal, point,
// uniform and volume files as sections.
#include "FuzzInput.h"
#include "common/Error.h"
#include "store/ModelCheck.h"
#include "store/ModelFiles.h"

#include <vector>

namespace {

// Three nodes in a line, two elements of length 3, one material set.
vkr::store::ModelArrays smallGrid()
{
    using namespace vkr::store;
    ModelArrays m;
    m.nodes = 3, m.elements = 2, m.materialSets = 1;
    m.coordinates = Array1<double>(6);
    m.coordinates[3] = 3.0, m.coordinates[5] = 6.0;
    m.elementRecords = Array1<std::int32_t>(10);
    const std::int32_t records[] = {1, 2, 1, 0, 0, 2, 3, 1, 0, 1};
    for (int k = 0; k < 10; ++k) m.elementRecords[k + 1] = records[k];
    m.materials = Array1<double>(8);
    for (int k = 1; k <= 5; ++k) m.materials[k] = 1.0;
    m.boundary = Array1<std::int32_t>(9);
    m.boundary[1] = m.boundary[2] = m.boundary[3] = 1;
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vkr;
    fuzz::Input in(data, size);
    store::AppState& s = fuzz::state();
    const int listed[] = {in.u8(), in.u8(), in.u8()};
    fuzz::putFile("F.lc01", in.section());
    static constexpr const char* Names[] = {"F.fc01", "F.pl01", "F.ul01", "F.vl01"};
    for (const char* name : Names) fuzz::putFile(name, in.section());
    const store::ModelArrays grid = smallGrid();
    try {
        const store::LoadCaseRecord lc = store::readLoadCaseFile(s, "F.lc01");
        (void)lc;
    } catch (const Error&) {
    }
    store::CaseLoads c;
    c.number = 1;
    try {
        c.nodal = store::readNodalValues(s, "F.fc01", 3, store::ShortFile::ZeroFill);
    } catch (const Error&) {
    }
    for (store::LoadKind kind : store::AllLoadKinds) {
        const auto k = static_cast<std::size_t>(kind);
        try {
            c.loads[k] = store::readElementLoads(s, Names[k + 1], kind, listed[k], 0);
        } catch (const Error&) {
        }
        try {
            (void)store::readElementLoads(s, Names[k + 1], kind, std::nullopt, 2);
        } catch (const Error&) {
        }
    }
    std::vector<store::ModelProblem> problems;
    store::checkCaseLoads(grid, c, problems);
    return 0;
}
