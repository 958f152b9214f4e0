#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// The headless commands that bring models in and out. Each returns the exit code: 0 done,
// 1 refused or failed (every problem on `err`, nothing written), 2 a usage error.
namespace vkr::exchange {

using Args = std::vector<std::string>;

// vkrq5 export PATH/NAME.dirc FILE.json
int exportCommand(const Args& args, std::ostream& out, std::ostream& err);
// vkrq5 import FILE.json DIR [--name NAME] [--force]
int importCommand(const Args& args, std::ostream& out, std::ostream& err);
// vkrq5 generate [FILE.json] DIR [--name NAME] [--force] [parameter options]
int generateCommand(const Args& args, std::ostream& out, std::ostream& err);
// vkrq5 import-dxf FILE.dxf DIR --name NAME [--tolerance T] [--layer-sets LAYER=SET,...] [--force]
int importDxfCommand(const Args& args, std::ostream& out, std::ostream& err);

} // namespace vkr::exchange
