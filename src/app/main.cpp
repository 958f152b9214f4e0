#include "app/Commands.h"

#include <iostream>
#include <string>

namespace {

void usage(std::ostream& o)
{
    o << "usage: vkrq5 [PATH/NAME.dirc]\n"
         "       vkrq5 info PATH/NAME.dirc\n"
         "       vkrq5 solve PATH/NAME.dirc [--stress-only] [--work-limit N]\n"
         "       vkrq5 report PATH/NAME.dirc KIND [options]\n"
         "       vkrq5 design [options]\n"
         "       vkrq5 plot PATH/NAME.dirc --show WHAT [options] --png FILE\n"
         "       vkrq5 export PATH/NAME.dirc FILE.json\n"
         "       vkrq5 import FILE.json DIR [--name NAME] [--force]\n"
         "       vkrq5 generate [FILE.json] DIR [--name NAME] [--force] [options]\n"
         "       vkrq5 import-dxf FILE.dxf DIR --name NAME [--tolerance T] [--layer-sets LAYER=SET,...]\n";
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vkr::app;
    if (argc >= 2) {
        const std::string cmd = argv[1];
        const Args rest(argv + 2, argv + argc);
        if (cmd == "info") return runInfo(rest, std::cout, std::cerr);
        if (cmd == "solve") return runSolve(rest, std::cout, std::cerr);
        if (cmd == "report") return runReport(rest, std::cout, std::cerr);
        if (cmd == "design") return runDesign(rest, std::cout, std::cerr);
        if (cmd == "plot") return runPlot(rest, std::cout, std::cerr);
        if (cmd == "export") return runExport(rest, std::cout, std::cerr);
        if (cmd == "import") return runImport(rest, std::cout, std::cerr);
        if (cmd == "generate") return runGenerate(rest, std::cout, std::cerr);
        if (cmd == "import-dxf") return runImportDxf(rest, std::cout, std::cerr);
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
