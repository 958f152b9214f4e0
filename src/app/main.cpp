#include "app/Commands.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

// The light program: every headless command that neither draws nor prints, without
// loading the graphical toolkit (which is most of a short command's time). The windows,
// pictures and PDF printouts are `vkrq5-gui`'s, found beside this program's own file and
// never on a search path.
int main(int argc, char** argv)
{
    using namespace vkr::app;
    if (!needsToolkit(argc, argv)) return dispatch(argc, argv);
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string gui = "vkrq5-gui";
    if (n > 0) {
        std::string path(self, static_cast<std::size_t>(n));
        gui = path.substr(0, path.rfind('/') + 1) + gui;
    }
    ::execv(gui.c_str(), argv);
    std::cerr << "vkrq5: the windows, pictures and printouts need " << gui << ": " << std::strerror(errno) << "\n";
    return 1;
}
