// Writes the program's icon in the hicolor theme's sizes:
//   vkr_make_icons OUTPUT_DIR   ->  OUTPUT_DIR/NxN/apps/vkr-q5.png
#include "shell/Emblem.h"
#include "ui/qt/QtCanvas.h"

#include <QGuiApplication>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: vkr_make_icons OUTPUT_DIR\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::filesystem::path dir =
            std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        // One inch of drawing at `size` dots per inch is `size` pixels.
        vkr::ui::qt::ImageCanvas canvas(vkr::shell::IconSide, vkr::shell::IconSide, size);
        vkr::shell::drawIcon(canvas);
        if (const std::string problem = canvas.savePng((dir / "vkr-q5.png").string()); !problem.empty()) {
            std::cerr << problem << "\n";
            return 1;
        }
    }
    return 0;
}
