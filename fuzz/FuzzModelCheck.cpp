// The model check alone, on arrays built straight from the input (no files): node,
// element and set counts (bytes), then coordinates, element records, materials and
// boundary codes as raw items, and a few element loads.
#include "FuzzInput.h"
#include "store/ModelCheck.h"

#include <cstring>
#include <vector>

namespace {

template <class T>
vkr::store::Array1<T> items(vkr::fuzz::Input& in, std::int64_t count)
{
    vkr::store::Array1<T> a(count);
    for (std::int64_t k = 1; k <= count; ++k) {
        unsigned char b[sizeof(T)];
        for (auto& x : b) x = in.u8();
        std::memcpy(&a[k], b, sizeof(T));
    }
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vkr;
    fuzz::Input in(data, size);
    store::ModelArrays m;
    m.nodes = in.u8() % 24, m.elements = in.u8() % 24, m.materialSets = in.u8() % 6;
    m.coordinates = items<double>(in, std::int64_t{m.nodes} * store::CoordsPerNode);
    m.elementRecords = items<std::int32_t>(in, std::int64_t{m.elements} * store::IntsPerElement);
    m.materials = items<double>(in, std::int64_t{m.materialSets} * store::RealsPerMaterialSet);
    m.boundary = items<std::int32_t>(in, std::int64_t{m.nodes} * store::DofPerNode);
    std::vector<store::ModelProblem> problems = store::checkModel(m);
    store::CaseLoads c;
    c.number = 1;
    if (in.u8() & 1) c.nodal = items<double>(in, std::int64_t{m.nodes} * store::DofPerNode);
    for (auto& list : c.loads) {
        const int n = in.u8() % 8;
        for (int k = 0; k < n; ++k) {
            store::ElementLoad load;
            load.element = static_cast<int>(in.u16()) - 100;
            if (in.u8() & 1) load.element = store::AllElements;
            const auto v = items<double>(in, 2);
            load.value = v[1], load.distance = v[2];
            list.push_back(load);
        }
    }
    store::checkCaseLoads(m, c, problems);
    for (const auto& p : problems)
        if (p.message.empty() || p.item.empty()) __builtin_trap();
    (void)store::problemLines(problems);
    return 0;
}
