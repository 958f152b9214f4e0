#pragma once
#include "common/Error.h"
#include "design/DesignCriteria.h"
#include "design/DesignPrintout.h"
#include "design/SectionDesign.h"
#include "design/SectionSketch.h"

#include <string>
#include <vector>

// The headless design command: the general window's inputs as options, its printout as
// output. Kept free of the toolkit so its rules are tested with the rest of the design.
namespace vkr::design {

struct DesignCommand {
    DesignCriteria criteria;
    SectionInput input;
    GeneralPrintFields fields;
    std::string pngPath; // empty: no picture
};

inline constexpr const char* DesignUsage =
    "usage: vkrq5 design --fc N --factor 0.375|0.45 --fs 1200|1500|1700 --b B --d D --dpi d'\n"
    "                    [--m M] [--v V] [--t T] [--stirrup RB6|RB9|RB12] [--double-stirrups]\n"
    "                    [--min-spacing | --given-spacing S] [--use-min-ast] [--top]\n"
    "                    [--ast-bar 12|16|20|25|28] [--asc-bar 12|16|20|25|28] [--png FILE]\n"
    "  N: fc' in ksc, one of 173 208 240 280 300 320; B, D, d' in cm; M, T in kg-m; V in kg\n";

// Throws UsageError.
DesignCommand parseDesignCommand(const std::vector<std::string>& args);

// The section checks of the general window: empty when B, D and d' may be designed,
// otherwise the message that refuses them.
std::string sectionFieldsProblem(const DesignCommand& command);

// The printout's head block and body for the run, and a torsion warning line when the
// section fails the torsion check.
std::vector<std::string> designCommandLines(const DesignCommand& command, const SectionDesignResult& result);

// What the sketch of the run shows.
SketchInput sketchInputOf(const DesignCommand& command, const SectionDesignResult& result);

} // namespace vkr::design
