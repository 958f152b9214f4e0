#pragma once
#include "exchange/ProjectModel.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// A grid from a CAD drawing: LINE and LWPOLYLINE entities become elements, their end
// points nodes.
namespace vkr::exchange {

struct DxfOptions {
    std::optional<double> tolerance;      // merge distance; 1e-6 of the drawing's extent when empty
    std::map<std::string, int> layerSets; // layer name -> material set
    std::string name;
};

struct DxfResult {
    ProjectModel model;
    std::vector<std::string> notes; // what the user must know or complete
};

// Reads a DXF file with dxflib. Lines that cross without a common end point are split at
// the crossing, end points within the tolerance merged, each layer given its own
// material set (not entered yet: the notes list them for the user to complete), the
// length unit taken from $INSUNITS when the header has it. Throws vkr::Error for a file
// that cannot be read or holds no usable line.
DxfResult importDxf(const std::string& path, const DxfOptions& options);

// The same on segments already read (x1, y1, x2, y2, layer), for the geometry alone.
struct DxfSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string layer;
};
DxfResult gridFromSegments(const std::vector<DxfSegment>& segments, const std::string& lengthUnit,
                           const DxfOptions& options);

} // namespace vkr::exchange
