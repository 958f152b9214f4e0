#include "input/EditorData.h"

#include "store/ProjectFiles.h"

namespace vkr::input {

namespace {

using store::AppState;
using store::FileSlot;

void loadCoordinates(AppState& s)
{
    store::LoadData(s, s.file(FileSlot::Coordinates), s.Control.NodeCount * store::CoordsPerNode, store::RealsFrom1);
}
void loadBoundaryCodes(AppState& s)
{
    store::LoadData(s, s.file(FileSlot::Boundary), s.Control.NodeCount * store::DofPerNode, store::IntsFrom1);
}
void loadElementRecords(AppState& s)
{
    store::LoadData(s, s.file(FileSlot::Elements), s.Control.ElementCount * store::IntsPerElement, store::IntsFrom1);
}
void loadMaterialSets(AppState& s)
{
    store::LoadData(s, s.file(FileSlot::Materials), s.Control.MaterialSetCount * store::RealsPerMaterialSet,
                    store::RealsFrom1);
}
void loadNodalValues(AppState& s)
{
    store::LoadData(s, s.Current.LoadCaseFiles[1], s.Control.NodeCount * store::DofPerNode, store::RealsFrom1);
}
// An element-load list keeps its record count at position 0 and may grow to any length
// while it is edited, so the whole real store starts empty.
void loadElementLoads(AppState& s, std::size_t slot)
{
    store::LoadData(s, s.Current.LoadCaseFiles[slot], store::StoreTop, store::RealsFrom0);
}

} // namespace

void prepareEditor(AppState& s, ui::WindowId editor)
{
    using ui::WindowId;
    switch (editor) {
    case WindowId::Coordinates: loadCoordinates(s); break;
    case WindowId::Boundary: loadBoundaryCodes(s); break;
    case WindowId::Elements:
    case WindowId::HingeCodes: loadElementRecords(s); break;
    case WindowId::Materials:
        loadElementRecords(s);
        loadMaterialSets(s);
        break;
    case WindowId::NodalForces:
    case WindowId::NodalDisplacements:
        loadBoundaryCodes(s);
        loadNodalValues(s);
        break;
    case WindowId::PointLoads:
        loadElementRecords(s);
        loadElementLoads(s, 2);
        break;
    case WindowId::UniformLoads:
        loadElementRecords(s);
        loadElementLoads(s, 3);
        break;
    case WindowId::VolumeLoads:
        loadElementRecords(s);
        loadElementLoads(s, 4);
        break;
    default: break;
    }
}

} // namespace vkr::input
