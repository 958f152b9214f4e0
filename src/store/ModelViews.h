#pragma once
#include <cassert>
#include <cstdint>
#include <vector>

// Typed 1-based views on the model arrays held in the work stores: each index formula
// lives here once.
namespace vkr::store {

// Item of dof d (1 Z, 2 rotation about X, 3 rotation about Y) of node k in every
// per-node array (boundary codes, nodal values, displacements, reactions).
inline int dofItem(int node, int dof)
{
    assert(node >= 1 && dof >= 1 && dof <= 3);
    return (node - 1) * 3 + dof;
}

// Records of `size` items starting after position `base` of a store.
template <class T>
class RecordView {
public:
    RecordView(std::vector<T>& store, int base, int size) : m_store(&store), m_base(base), m_size(size) {}
    T& operator()(int record, int field) const
    {
        assert(record >= 1 && field >= 1 && field <= m_size);
        return (*m_store)[static_cast<std::size_t>(m_base + (record - 1) * m_size + field)];
    }

private:
    std::vector<T>* m_store;
    int m_base, m_size;
};

// Coordinates: X field 1, Y field 2.
inline RecordView<double> coordsView(std::vector<double>& store, int base = 0) { return {store, base, 2}; }
// Elements: start node, end node, material set, hinge code, additional sections.
inline RecordView<std::int32_t> elementsView(std::vector<std::int32_t>& store, int base = 0) { return {store, base, 5}; }
// Material sets: E, A, I, G, J, kind, B, D.
inline RecordView<double> materialsView(std::vector<double>& store, int base = 0) { return {store, base, 8}; }
// Boundary codes: one per dof.
inline RecordView<std::int32_t> boundaryView(std::vector<std::int32_t>& store, int base = 0) { return {store, base, 3}; }

} // namespace vkr::store
