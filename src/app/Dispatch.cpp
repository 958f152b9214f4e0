#include "app/Commands.h"

#include "common/Numbers.h"

#include <iostream>
#include <sstream>
#include <string>

namespace {

void usage(std::ostream& o)
{
    o << "usage: vkrq5 [PATH/NAME.dirc]\n"
         "       vkrq5 info PATH/NAME.dirc\n"
         "       vkrq5 check PATH/NAME.dirc\n"
         "       vkrq5 solve PATH/NAME.dirc [--stress-only] [--work-limit N]\n"
         "       vkrq5 report PATH/NAME.dirc KIND [options]\n"
         "       vkrq5 design [options]\n"
         "       vkrq5 plot PATH/NAME.dirc --show WHAT [options] --png FILE\n"
         "       vkrq5 export PATH/NAME.dirc FILE.json\n"
         "       vkrq5 import FILE.json DIR [--name NAME] [--force]\n"
         "       vkrq5 generate [FILE.json] DIR [--name NAME] [--force] [options]\n"
         "       vkrq5 import-dxf FILE.dxf DIR --name NAME [--tolerance T] [--layer-sets LAYER=SET,...]\n";
}

// Runs a headless command and prints what it wrote with control characters made visible:
// a title or a file name from a damaged or hostile file never reaches the terminal raw.
int headless(int (*command)(const vkr::app::Args&, std::ostream&, std::ostream&), const vkr::app::Args& args)
{
    std::ostringstream out, err;
    const int code = command(args, out, err);
    std::cout << vkr::common::printableText(out.str()) << std::flush;
    std::cerr << vkr::common::printableText(err.str()) << std::flush;
    return code;
}

} // namespace

namespace vkr::app {

bool needsToolkit(int argc, char** argv)
{
    if (argc < 2) return true;
    const std::string cmd = argv[1];
    auto has = [&](const char* option) {
        for (int i = 2; i < argc; ++i)
            if (std::string(argv[i]) == option) return true;
        return false;
    };
    if (cmd == "plot") return true;
    if (cmd == "report") return has("--pdf");
    if (cmd == "design") return has("--png");
    for (const char* headless :
         {"info", "check", "solve", "export", "import", "generate", "import-dxf", "-h", "--help"})
        if (cmd == headless) return false;
    return argc == 2 && cmd.rfind("-", 0) != 0; // a project to open in the windows
}

int dispatch(int argc, char** argv)
{
    if (argc >= 2) {
        const std::string cmd = argv[1];
        const Args rest(argv + 2, argv + argc);
        if (cmd == "info") return headless(runInfo, rest);
        if (cmd == "check") return headless(runCheck, rest);
        if (cmd == "solve") return headless(runSolve, rest);
        if (cmd == "report") return headless(runReport, rest);
        if (cmd == "design") return headless(runDesign, rest);
        if (cmd == "plot") return headless(runPlot, rest);
        if (cmd == "export") return headless(runExport, rest);
        if (cmd == "import") return headless(runImport, rest);
        if (cmd == "generate") return headless(runGenerate, rest);
        if (cmd == "import-dxf") return headless(runImportDxf, rest);
        if (cmd == "-h" || cmd == "--help") {
            usage(std::cout);
            return 0;
        }
        if (argc == 2 && cmd.rfind("-", 0) != 0) return runGui(argc, argv, cmd);
        usage(std::cerr);
        return 2;
    }
    return runGui(argc, argv, {});
}

} // namespace vkr::app
