#pragma once
#include "exchange/DxfImport.h"

#include <string>
#include <string_view>
#include <vector>

// The part of an ASCII DXF drawing a grid is made of: LINE, LWPOLYLINE and POLYLINE
// (with its VERTEX entities) of the ENTITIES section, and $INSUNITS of the header. Every
// value read is checked where it stands: a coordinate that is not a finite number (or is
// too small to be told from 0), a vertex count that does not match its vertices, a drawing
// beyond the size the program reads, all throw vkr::Error naming the file and the line.
// Nothing is allocated for a count before what it counts has been read.
namespace vkr::exchange {

// Drawings larger than this are refused before they are read.
inline constexpr std::size_t MaxDxfBytes = std::size_t{64} << 20;
// Straight pieces one drawing may give (each LINE one, each polyline leg one).
inline constexpr std::size_t MaxDxfSegments = 200000;

struct DxfDrawing {
    std::vector<DxfSegment> segments;
    int insUnits = -1;       // -1: the header does not say
    int arcs = 0;            // polyline legs with a bulge, taken as straight
    int skippedEntities = 0; // arcs and circles
};

DxfDrawing readDxfText(std::string_view text, const std::string& fileName);
DxfDrawing readDxfFile(const std::string& path);

} // namespace vkr::exchange
