#pragma once
#include "exchange/Grillage.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The headless commands that bring models in and out. Each returns the exit code: 0 done,
// 1 refused or failed (every problem on `err`, nothing written), 2 a usage error.
namespace vkr::exchange {

// The usage of each command, for its errors and for the program's help.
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

using Args = std::vector<std::string>;

// vkrq5 export PATH/NAME.dirc FILE.json
int exportCommand(const Args& args, std::ostream& out, std::ostream& err);
// vkrq5 import FILE.json DIR [--name NAME] [--force]
int importCommand(const Args& args, std::ostream& out, std::ostream& err);
// vkrq5 generate [FILE.json] DIR [--name NAME] [--force] [parameter options]
int generateCommand(const Args& args, std::ostream& out, std::ostream& err);
// The generator's parameters from a parameter file's text (when there is one) and the
// command's options, which win over the file's fields. Throws UsageError for a bad option
// and ModelProblems for a bad file or a model that cannot be made.
GrillageParameters grillageParameters(const std::optional<std::string>& fileText,
                                      const std::vector<std::pair<std::string, std::string>>& options);

// vkrq5 import-dxf FILE.dxf DIR --name NAME [--tolerance T] [--layer-sets LAYER=SET,...] [--force]
int importDxfCommand(const Args& args, std::ostream& out, std::ostream& err);

} // namespace vkr::exchange
