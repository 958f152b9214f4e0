#pragma once
#include "engine/GridElement.h"
#include "engine/Model.h"

#include <cstdint>
#include <vector>

// Element forces of one load case (or of the combination): the force record of every
// element, the support-reaction sums and the material volumes. Pure arithmetic on the
// model, the displacements and the loads.
namespace vkr::engine {

class ElementForcePass {
public:
    // Throws ZeroLengthError for the first element with stiffness whose nodes coincide.
    explicit ElementForcePass(const Model& m, std::string coordinatesFile = {});

    // Starts a case: force records from the displacements u (1..3N), volumes, reaction
    // sums from the end forces. Hinge code 3 and elements without stiffness give zeros.
    void displacementPass(const std::vector<double>& u);
    // Corrects the records and the reaction sums for the element loads of a case, every
    // quantity multiplied by `factor` (1 for a single case).
    void applyLoads(const LoadCaseData& lc, double factor);

    // Records of elements 1..E one after another; element e's starts at offset(e).
    const std::vector<double>& records() const { return m_records; }
    std::int64_t offset(int e) const { return m_offset[static_cast<std::size_t>(e)]; }
    std::int64_t recordSize(int e) const { return offset(e + 1) - offset(e); }
    // Reaction-and-volume file: m, (node, Rz, Rx, Ry) per supported node, the volumes.
    std::vector<double> reactionFile() const;
    double reactionSum(int node, int dof) const { return m_sums[static_cast<std::size_t>(store::dofItem(node, dof))]; }
    double volume(int set) const { return m_volume[static_cast<std::size_t>(set)]; }

private:
    void addEndForces(int node, double V, double T, double M, const ElementGeometry& g);
    const Model& m_model;
    std::vector<ElementGeometry> m_geometry;
    std::vector<std::int64_t> m_offset; // 1..E+1
    std::vector<double> m_records, m_sums, m_volume;
    ElementMatrixCache m_cache;
};

} // namespace vkr::engine
