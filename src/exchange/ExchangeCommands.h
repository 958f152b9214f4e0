#pragma once
#include "exchange/DxfImport.h"
#include "exchange/Grillage.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The headless commands that bring models in and out. Each returns the exit code: 0 done,
// 1 refused or failed (every problem on `err`, nothing written).
namespace vkr::exchange {

// The commands as the command line reads them.
struct ExportCommand {
    std::string project, jsonPath;
};
struct ImportCommand {
    std::string jsonPath, directory;
    std::optional<std::string> name; // nothing: the model's own, else the file's name
    bool force = false;
};
struct GenerateCommand {
    std::optional<std::string> parameterFile;
    std::string directory;
    std::optional<std::string> name;
    bool force = false;
    // The parameter options in the order given; they win over the file's fields.
    std::vector<std::pair<std::string, std::string>> options;
};
struct DxfCommand {
    std::string drawing, directory;
    std::optional<std::string> name;
    bool force = false;
    DxfOptions options; // its name is filled in by the run
};

// vkrq5 export PATH/NAME.dirc FILE.json
int exportCommand(const ExportCommand& command, std::ostream& out, std::ostream& err);
// vkrq5 import FILE.json DIR [--name NAME] [--force]
int importCommand(const ImportCommand& command, std::ostream& out, std::ostream& err);
// vkrq5 generate [FILE.json] DIR [--name NAME] [--force] [parameter options]. A parameter
// option with an unusable value throws UsageError.
int generateCommand(const GenerateCommand& command, std::ostream& out, std::ostream& err);
// The generator's parameters from a parameter file's text (when there is one) and the
// command's options, which win over the file's fields. Throws UsageError for a bad option
// and ModelProblems for a bad file or a model that cannot be made.
GrillageParameters grillageParameters(const std::optional<std::string>& fileText,
                                      const std::vector<std::pair<std::string, std::string>>& options);

// vkrq5 import-dxf FILE.dxf DIR --name NAME [--tolerance T] [--layer-sets LAYER=SET,...] [--force]
int importDxfCommand(const DxfCommand& command, std::ostream& out, std::ostream& err);

} // namespace vkr::exchange
