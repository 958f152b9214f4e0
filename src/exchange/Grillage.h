#pragma once
#include "exchange/JsonFields.h"
#include "exchange/ProjectModel.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A grillage of a bridge deck or a floor from a handful of parameters: girders along X,
// spans along them, girder spacings across, a skew of the support lines, transverse
// members parallel to the support lines.
namespace vkr::exchange {

struct GrillageLineLoad {
    std::vector<int> girders; // 1 = the first girder (y = 0)
    double Wz = 0.0;
};

struct GrillageNodalLoad {
    int span = 1;          // 1..spans
    double position = 0.0; // fraction of the span from its start, 0..1
    int girder = 1;
    std::array<double, 3> values{}; // Fz, Mx, My
};

struct GrillageCase {
    int number = 1;
    std::string title;
    double factor = 1.0;
    std::optional<double> selfWeight; // Vz, force per unit volume on every element
    std::vector<GrillageLineLoad> lineLoads;
    std::vector<GrillageNodalLoad> nodalLoads;
};

struct GrillageParameters {
    std::string name, title, engineer, forceUnit = "kN", lengthUnit = "m";
    std::vector<double> spans;      // along the girders
    std::vector<double> spacings;   // between neighbouring girders; girders = spacings + 1
    double skewDegrees = 0.0;       // support lines turned from the Y axis
    int transversePerSpan = 0;      // interior transverse members of each span ...
    double transverseSpacing = 0.0; // ... or their largest spacing along the girders
    MaterialData girder, transverse;
    std::optional<MaterialData> edgeGirder; // the outer two girders; the girder set when absent
    // Codes (Z, rotation X, rotation Y) of the nodes on the support lines: one for every
    // line, or one per line from the first.
    std::vector<std::array<int, 3>> supports{{1, 0, 0}};
    std::vector<GrillageCase> cases;
};

// The model of the grillage; throws ModelProblems naming the parameter at fault.
// Nodes are numbered across the deck's short direction so that the profile stays narrow.
ProjectModel generateGrillage(const GrillageParameters& p);

// Reads the parameters from a JSON document (docs/model-format.md); throws ModelProblems.
GrillageParameters parseGrillageJson(const std::string& text);
// Support lines as typed: "z,rx" for every line, or "z,rx;z;z,rx" one set of locked dofs
// per line in order (z, rx, ry). Empty, with the reason in `why`, when the text is not such
// a list.
std::vector<std::array<int, 3>> parseSupportLines(const std::string& text, std::string& why);

// The same from a document already parsed (the command's options joined to a file's).
GrillageParameters grillageFromJson(const Json& root);

} // namespace vkr::exchange
