#pragma once
#include "store/Layout.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

// Typed 1-based views on the arrays of a project: a work-store slice or a file's items in
// memory. Each position formula of the file layouts lives here once; a view addresses
// memory it does not own and checks its indexes in debug builds.
namespace vkr::store {

// Item of dof d (1 Z, 2 rotation about X, 3 rotation about Y) of node k in every
// per-node array (boundary codes, nodal values, displacements, reactions).
constexpr std::int64_t dofItem(std::int64_t node, int dof)
{
    assert(node >= 1 && dof >= 1 && dof <= DofPerNode);
    return (node - 1) * DofPerNode + dof;
}

// `count` records of `Size` items laid after the slot `beforeFirst` (store position
// base, or index 0 of a 1-based array): field f of record k is beforeFirst[(k-1)*Size+f].
template <class T, int Size>
class RecordView {
public:
    static constexpr int RecordSize = Size;
    RecordView(T* beforeFirst, std::int64_t count) : m_p(beforeFirst), m_count(count) {}
    // Over a 1-based vector, or a store from position base on.
    template <class V>
    RecordView(V& store, std::int64_t base, std::int64_t count) : m_p(store.data() + base), m_count(count)
    {
        assert(base >= 0 && base + count * Size < static_cast<std::int64_t>(store.size()));
    }

    T& operator()(std::int64_t record, int field) const
    {
        assert(record >= 1 && record <= m_count && field >= 1 && field <= Size);
        return m_p[(record - 1) * Size + field];
    }
    std::int64_t count() const { return m_count; }
    // Items of the view: Size · count.
    std::int64_t itemCount() const { return m_count * Size; }

private:
    T* m_p;
    std::int64_t m_count;
};

// Node coordinates: X, Y.
template <class T = const double>
struct CoordinatesView : RecordView<T, CoordsPerNode> {
    using RecordView<T, CoordsPerNode>::RecordView;
    T& x(std::int64_t node) const { return (*this)(node, 1); }
    T& y(std::int64_t node) const { return (*this)(node, 2); }
};

// Element records: start node, end node, material set, hinge code, additional sections.
template <class T = const std::int32_t>
struct ElementsView : RecordView<T, IntsPerElement> {
    using RecordView<T, IntsPerElement>::RecordView;
    T& startNode(std::int64_t e) const { return (*this)(e, StartNode); }
    T& endNode(std::int64_t e) const { return (*this)(e, EndNode); }
    T& materialSet(std::int64_t e) const { return (*this)(e, MaterialSetField); }
    T& hinge(std::int64_t e) const { return (*this)(e, HingeCode); }
    T& sections(std::int64_t e) const { return (*this)(e, AdditionalSections); }
};

// Material sets: E, A, I, G, J, section kind, B, D.
template <class T = const double>
struct MaterialsView : RecordView<T, RealsPerMaterialSet> {
    using RecordView<T, RealsPerMaterialSet>::RecordView;
    T& value(std::int64_t set, MaterialField f) const { return (*this)(set, f); }
};

// A value per node and dof: boundary codes, nodal values, displacements, reaction sums.
template <class T>
struct NodeDofView : RecordView<T, DofPerNode> {
    using RecordView<T, DofPerNode>::RecordView;
};

// An element-load array from position 0: the record count, then records of element,
// value and (point loads) distance.
template <class T = const double>
class ElementLoadsView {
public:
    ElementLoadsView(T* countSlot, LoadKind kind) : m_p(countSlot), m_size(loadRecordSize(kind)) {}
    T& countItem() const { return m_p[0]; }
    T& element(std::int64_t record) const { return at(record, 1); }
    T& value(std::int64_t record) const { return at(record, 2); }
    // The point load's distance from the start node.
    T& distance(std::int64_t record) const
    {
        assert(m_size == 3);
        return at(record, 3);
    }
    // Items of a file of `records` records: the count item and the records.
    static std::int64_t itemCount(LoadKind kind, std::int64_t records) { return 1 + records * loadRecordSize(kind); }

private:
    T& at(std::int64_t record, int field) const
    {
        assert(record >= 1 && field >= 1 && field <= m_size);
        return m_p[(record - 1) * m_size + field];
    }
    T* m_p;
    int m_size;
};

// One element's force record: torsion, shear and moment at sections 0 (start) to n + 1
// (end), then the element's length.
class ForceRecordView {
public:
    ForceRecordView(const double* first, int sections) : m_p(first), m_sections(sections) {}
    int sections() const { return m_sections; }
    // Component c (0 torsion, 1 shear, 2 moment) at section j.
    double force(int section, int component) const
    {
        assert(section >= 0 && section <= m_sections + 1 && component >= 0 && component < ForcesPerSection);
        return m_p[static_cast<std::ptrdiff_t>(section) * ForcesPerSection + component];
    }
    double length() const { return m_p[forceRecordSize(m_sections) - 1]; }

private:
    const double* m_p;
    int m_sections;
};

// The same record being written.
class ForceRecordWriter {
public:
    ForceRecordWriter(double* first, int sections) : m_p(first), m_sections(sections) {}
    double& force(int section, int component) const
    {
        assert(section >= 0 && section <= m_sections + 1 && component >= 0 && component < ForcesPerSection);
        return m_p[static_cast<std::ptrdiff_t>(section) * ForcesPerSection + component];
    }
    double& length() const { return m_p[forceRecordSize(m_sections) - 1]; }

private:
    double* m_p;
    int m_sections;
};

// A reaction record of a reaction file: node, Rz, Mx, My after the count item.
class ReactionsView {
public:
    explicit ReactionsView(const double* countSlot) : m_p(countSlot) {}
    double node(std::int64_t record) const { return at(record, 1); }
    double reaction(std::int64_t record, int dof) const { return at(record, 1 + dof); }
    // Position of the volume of material set `set` after `supported` records.
    static std::int64_t volumeItem(std::int64_t supported, std::int64_t set)
    {
        return supported * ReactionRecordSize + set;
    }

private:
    double at(std::int64_t record, int field) const
    {
        assert(record >= 1 && field >= 1 && field <= ReactionRecordSize);
        return m_p[(record - 1) * ReactionRecordSize + field];
    }
    const double* m_p;
};

// The model arrays in a work store from position base + 1 on (base 0: a file loaded alone).
template <class Store>
CoordinatesView<double> coordinatesIn(Store& store, std::int64_t nodes, std::int64_t base = 0)
{
    return {store, base, nodes};
}
template <class Store>
ElementsView<std::int32_t> elementsIn(Store& store, std::int64_t elements, std::int64_t base = 0)
{
    return {store, base, elements};
}
template <class Store>
MaterialsView<double> materialsIn(Store& store, std::int64_t sets, std::int64_t base = 0)
{
    return {store, base, sets};
}
template <class Store>
NodeDofView<typename Store::value_type> nodeDofIn(Store& store, std::int64_t nodes, std::int64_t base = 0)
{
    return {store, base, nodes};
}

} // namespace vkr::store
