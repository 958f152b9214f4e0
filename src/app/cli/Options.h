#pragma once
#include "common/Error.h"
#include "design/DesignCommand.h"
#include "engine/MovingCommand.h"
#include "engine/SolveCommand.h"
#include "exchange/ExchangeCommands.h"
#include "graphics/PlotCommand.h"
#include "reports/ReportCommand.h"

#include <iosfwd>
#include <ostream>
#include <string>
#include <vector>

// Every command's arguments are read here and nowhere else: the usage texts that the help,
// the man page and the errors show, and the readers that turn an argument list into the
// command value a library runs. The libraries take those values, never argument lists.
// Each reader throws UsageError; an empty message means the usage alone says what is
// missing.
namespace vkr::cli {

using Args = std::vector<std::string>; // the arguments after the command's name

inline constexpr const char* InfoUsage = "usage: vkrq5 info PATH/NAME.dirc\n";
inline constexpr const char* CheckUsage = "usage: vkrq5 check PATH/NAME.dirc\n";
inline constexpr const char* SolveUsage = "usage: vkrq5 solve PATH/NAME.dirc [--stress-only] [--work-limit N]\n";
inline constexpr const char* ReportUsage =
    "usage: vkrq5 report PATH/NAME.dirc KIND [--case N | --combination | --combo NAME | --envelope NAME]\n"
    "                    [--list TEXT] [--set N] [--unit-weight W] [--txt FILE] [--csv FILE] [--pdf FILE]\n"
    "       vkrq5 report PATH/NAME.dirc all --pdf FILE\n"
    "  KIND: displacements, stresses, reactions, volumes or input; NAME: a named load combination or envelope\n"
    "  (--envelope also a moving load or a combination that takes one: stresses only);\n"
    "  all: the calculation report (cover, contents, input, plan, loads, results, diagrams, design) as one PDF\n";
inline constexpr const char* DesignUsage =
    "usage: vkrq5 design --fc N --factor 0.375|0.45 --fs 1200|1500|1700 --b B --d D --dpi d'\n"
    "                    [--m M] [--v V] [--t T] [--stirrup RB6|RB9|RB12] [--double-stirrups]\n"
    "                    [--min-spacing | --given-spacing S] [--use-min-ast] [--top]\n"
    "                    [--ast-bar 12|16|20|25|28] [--asc-bar 12|16|20|25|28] [--png FILE]\n"
    "  N: fc' in ksc, one of 173 208 240 280 300 320; B, D, d' in cm; M, T in kg-m; V in kg\n"
    "       vkrq5 design --method usd --fc N --fy 2400|3000|4000|5000 [--code 318-11|318-19]\n"
    "                    --b B --d D --dpi d' [--m Mu] [--v Vu] [--t Tu] [options as above]\n"
    "  the strength method (ACI 318, 318-19 by default) on factored forces; --method wsd,\n"
    "  working stress on service forces, is the default\n"
    "       vkrq5 design PATH/NAME.dirc --all-sections\n"
    "                    [--case N | --combination | --combo NAME | --envelope NAME]\n"
    "                    [--elements LIST] [--csv FILE] [--fc N] [--factor F] [--fs S]\n"
    "                    [--method wsd|usd] [--fy FY] [--code 318-11|318-19]\n"
    "                    [--stirrup RB6|RB9|RB12] [--dpi d']\n"
    "  designs every station of the analysed grid with the saved design criteria, or with\n"
    "  the ones given for this run; the criteria used are written on the error stream;\n"
    "  an envelope designs every station for its largest +M, -M, |V| and |T| and marks the\n"
    "  force set that governs the steel and the stirrups\n";
inline constexpr const char* PlotUsage =
    "usage: vkrq5 plot PATH/NAME.dirc --show geometry|deflection|torsion|shear|moment\n"
    "                  [--case N | --combination | --combo NAME | --envelope NAME]\n"
    "                  [--rotate-x A] [--rotate-y B] [--enlarge F]\n"
    "                  [--labels node,element,set,symbol,max,value,loads] [--zoom x1,y1,x2,y2]...\n"
    "                  --png FILE\n"
    "  A, B: view angles in degrees (default 0 and 90, the plan view); F: enlarge factor > 0;\n"
    "  --labels: the boxes to tick (default: symbol; loads: the loads over the geometry); --zoom: a rectangle in twips "
    "on the\n"
    "  8784 x 8208 picture, each one zooming further into the view left by the one before;\n"
    "  an envelope draws its largest and smallest values as two curves.\n";
inline constexpr const char* MovingUsage =
    "usage: vkrq5 moving PATH/NAME.dirc --vehicle NAME --lane NAME [--step S] [--refine] [--csv FILE]\n"
    "  walks the vehicle along the lane both ways in steps of S (the lane's own step when left out)\n"
    "  and gives at every station of every element the largest and smallest moment and shear with\n"
    "  the position that causes each (fwd/back and the first axle's distance from the lane's first\n"
    "  point), then every node's displacements and every support's reactions; a vehicle with a lane\n"
    "  load has it added where it makes each result worse; --refine finds the governing extremes'\n"
    "  positions between the steps; --csv writes torsion, shear and moment with the concurrent\n"
    "  forces, and the nodes' results, to FILE instead\n";
inline constexpr const char* InfluenceUsage =
    "usage: vkrq5 influence PATH/NAME.dirc --element E --station L --force M|V|T [--csv FILE] [--png FILE]\n"
    "       vkrq5 influence PATH/NAME.dirc --node N --dof 1|2|3 [--reaction] [--csv FILE] [--png FILE]\n"
    "  the value of one result (a force at station L, 0 at the start node, of element E, or a\n"
    "  displacement of node N, or with --reaction its support's reaction) for a unit load acting\n"
    "  downward at each node, from one solution;\n"
    "  --png draws it shaded over the grid with its legend\n";
inline constexpr const char* ExportUsage = "usage: vkrq5 export PATH/NAME.dirc FILE.json\n";
inline constexpr const char* ImportUsage = "usage: vkrq5 import FILE.json DIR [--name NAME] [--force]\n";
inline constexpr const char* GenerateUsage =
    "usage: vkrq5 generate [FILE.json] DIR [--name NAME] [--force] [--spans L1,L2,...]\n"
    "                      [--girder-spacings S1,S2,...] [--skew DEGREES] [--transverse-per-span N]\n"
    "                      [--transverse-spacing S] [--girder E=..,A=..,I=..,G=..,J=.. | B=..,D=..,E=..,G=..]\n"
    "                      [--edge-girder ...] [--transverse ...] [--supports z,rx | z,rx;z;z,rx]\n"
    "                      [--force-unit U] [--length-unit U] [--title TEXT]\n";
inline constexpr const char* DxfUsage =
    "usage: vkrq5 import-dxf FILE.dxf DIR --name NAME [--tolerance T] [--layer-sets LAYER=SET,...] [--force]\n";

// The one project a command names (info, check).
std::string parseProjectOnly(const Args& args);
engine::SolveCommand parseSolveCommand(const Args& args);
engine::MovingCommand parseMovingCommand(const Args& args);
engine::InfluenceCommand parseInfluenceCommand(const Args& args);
reports::ReportCommand parseReportCommand(const Args& args);
design::DesignCommand parseDesignCommand(const Args& args);
// Whether the arguments ask for the all-sections design (a project and --all-sections).
bool isAllSectionsCommand(const Args& args);
design::AllSectionsCommand parseAllSectionsCommand(const Args& args);
graphics::PlotCommand parsePlotCommand(const Args& args);
exchange::ExportCommand parseExportCommand(const Args& args);
exchange::ImportCommand parseImportCommand(const Args& args);
exchange::GenerateCommand parseGenerateCommand(const Args& args);
exchange::DxfCommand parseDxfCommand(const Args& args);

// Runs `run` on what `parse` read. A usage error, from reading or from interpreting a
// value, prints "vkrq5 NAME: message" and the usage and gives exit code 2.
template <class Parse, class Run>
int withUsage(const char* name, const char* usage, std::ostream& err, Parse&& parse, Run&& run)
{
    try {
        return run(parse());
    } catch (const UsageError& e) {
        if (*e.what()) err << "vkrq5 " << name << ": " << e.what() << "\n";
        err << usage;
        return 2;
    }
}

// The headless commands that neither draw nor print, read and run. Each returns the exit
// code: 0 done, 1 refused or failed (explained on `err`), 2 a usage error.
int checkCommand(const Args& args, std::ostream& out, std::ostream& err);
int solveCommand(const Args& args, std::ostream& out, std::ostream& err);
int movingCommand(const Args& args, std::ostream& out, std::ostream& err);
int influenceCommand(const Args& args, std::ostream& out, std::ostream& err);
int exportCommand(const Args& args, std::ostream& out, std::ostream& err);
int importCommand(const Args& args, std::ostream& out, std::ostream& err);
int generateCommand(const Args& args, std::ostream& out, std::ostream& err);
int importDxfCommand(const Args& args, std::ostream& out, std::ostream& err);

} // namespace vkr::cli
