#pragma once
#include "store/AppState.h"
#include "store/ProjectFiles.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace vkr::test {

// A solved project written directly in the result-file layouts, with every value worked
// out by hand from beam theory (nothing here comes from our own solver).
//
// Cantilever along +X: nodes 1 (0,0), 2 (2,0), 3 (4,0); node 1 fully fixed; elements
// 1 (1-2, one additional section) and 2 (2-3, three additional sections), material set 1
// with EI = 2e7 * 1e-3 = 2e4 kN m2; set 2 is a 0.2 x 0.3 rectangle used by no element.
// Units kN and m. Element results are split into two blocks (element 1, element 2).
//
// Case 1 (factor 1.5), "Tip load": P = -10 kN at node 3.
//   w(x) = P x^2 (3L - x) / (6EI), L = 4:  w2 = -40*10/120000 = -1/300, w3 = -1280/120000
//   theta_y = -dw/dx = -P x (2L - x) / (2EI): theta_y2 = 0.003, theta_y3 = 0.004
//   V = -P = 10 everywhere; M(x) = P (L - x): -40 at the root, -30 at x = 1, -20 at node 2,
//   -15, -10, -5 at x = 2.5, 3, 3.5, 0 at the tip. Reaction (node 1): Rz = 10, My = -40.
// Case 3 (factor 0.5), "Mid load": P = +4 kN at node 2 (a = 2).
//   w2 = P a^3 / (3EI) = 32/60000, slope P a^2 / (2EI) = 0.0004 so theta_y = -0.0004 on
//   2..3, w3 = w2 + 0.0004 * 2. Element 1: V = -4, M = 4 (2 - x): 8, 4, 0; element 2 free.
//   Reaction: Rz = -4, My = 8.
// Combination 1.5 x case 1 + 0.5 x case 3:
//   w2 = -0.005 + 0.000266667 = -0.00473333, theta_y2 = 0.0045 - 0.0002 = 0.0043,
//   w3 = -0.016 + 0.000666667 = -0.0153333, theta_y3 = 0.006 - 0.0002 = 0.0058;
//   element 1: V = 15 - 2 = 13, M = -60 + 4, -45 + 2, -30 + 0 = -56, -43, -30;
//   element 2: V = 15, M = -30, -22.5, -15, -7.5, 0; reaction Rz = 13, My = -56.
// Volumes: set 1 A L = 0.02 * 4 = 0.08, set 2 unused 0.
class Cantilever {
public:
    Cantilever()
    {
        prepareProject(s, dir, "CANTI");
        s.Control.ProjectTitle = "Cantilever check";
        s.Control.Engineer = "S. Wong";
        s.Control.ForceUnit = "kN";
        s.Control.LengthUnit = "m";
        s.Control.SystemType = 1;
        s.Control.NodeCount = 3;
        s.Control.ElementCount = 2;
        s.Control.MaterialSetCount = 2;
        s.Control.LoadCaseCount = 2;
        s.Cases.LoadCaseNumbers[1] = 1, s.Cases.LoadCaseNumbers[2] = 3;
        s.Cases.LoadFactors[1] = 1.5, s.Cases.LoadFactors[2] = 0.5;
        s.FileTable[0] = "CANTI.cont";
        s.FileTable[1] = "CANTI.coor";
        s.FileTable[2] = "CANTI.elem";
        s.FileTable[3] = "CANTI.mate";
        s.FileTable[4] = "CANTI.boun";
        s.FileTable[5] = "CANTI.lc01";
        s.FileTable[7] = "CANTI.lc03";
        s.Blocks.ResultBlockCount = 2;
        s.Blocks.ResultBlockEnds[1] = 1, s.Blocks.ResultBlockEnds[2] = 2;
        s.Blocks.ResultBlockMaxLength = 16;

        reals("CANTI.coor", {0, 0, 2, 0, 4, 0});
        ints("CANTI.elem", {1, 2, 1, 0, 1, 2, 3, 1, 0, 3});
        reals("CANTI.mate", {2e7, 0.02, 1e-3, 8e6, 2e-3, 0, 0, 0, 3e7, 0.06, 4.5e-4, 1.2e7, 9e-4, 1, 0.2, 0.3});
        ints("CANTI.boun", {1, 1, 1, 0, 0, 0, 0, 0, 0});
        loadCase("CANTI.lc01", "Tip load", {"CANTI.fc01", "", "", ""});
        reals("CANTI.fc01", {0, 0, 0, 0, 0, 0, -10, 0, 0});
        loadCase("CANTI.lc03", "Mid load", {"CANTI.fc03", "", "", ""});
        reals("CANTI.fc03", {0, 0, 0, 4, 0, 0, 0, 0, 0});

        reals("CANTI.ds01", {0, 0, 0, -1.0 / 300, 0, 0.003, -1280.0 / 120000, 0, 0.004});
        reals("CANTI.ds03", {0, 0, 0, 32.0 / 60000, 0, -0.0004, 32.0 / 60000 + 0.0008, 0, -0.0004});
        // Written as the solver spells it; the tables look for ".dcom".
        reals("CANTI.Dcom", {0, 0, 0, -0.005 + 16.0 / 60000, 0, 0.0043, -0.016 + 16.0 / 60000 + 0.0004, 0, 0.0058});

        reals("CANTI.s0101", {10, 0, 10, -40, 0, 10, -30, 0, 10, -20, 2});
        reals("CANTI.s0102", {16, 0, 10, -20, 0, 10, -15, 0, 10, -10, 0, 10, -5, 0, 10, 0, 2});
        reals("CANTI.s0301", {10, 0, -4, 8, 0, -4, 4, 0, -4, 0, 2});
        reals("CANTI.s0302", {16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
        reals("CANTI.scb01", {10, 0, 13, -56, 0, 13, -43, 0, 13, -30, 2});
        reals("CANTI.scb02", {16, 0, 15, -30, 0, 15, -22.5, 0, 15, -15, 0, 15, -7.5, 0, 15, 0, 2});

        reals("CANTI.R01", {1, 1, 10, 0, -40, 0.08, 0});
        reals("CANTI.R03", {1, 1, -4, 0, 8, 0.08, 0});
        reals("CANTI.reac", {1, 1, 13, 0, -56, 0.08, 0});
    }

    // The master and control files, for code that opens the project from disk.
    std::string writeProjectFiles()
    {
        store::SaveControlAndDircectory(s);
        return dir.dir() + "CANTI.dirc";
    }

    void reals(const std::string& name, const std::vector<double>& v) { writeDoubles(dir.path() / name, v); }
    void ints(const std::string& name, const std::vector<std::int32_t>& v) { writeInt32s(dir.path() / name, v); }
    void loadCase(const std::string& name, const std::string& title, const std::vector<std::string>& files,
                  const std::vector<int>& counts = {0, 0, 0, 0})
    {
        std::vector<std::string> lines{"\"" + title + "\""};
        for (const auto& f : files) lines.push_back("\"" + f + "\"");
        lines.push_back("\"\"");
        for (int c : counts) lines.push_back(std::to_string(c));
        writeFile(dir.path() / name, crlf(lines));
    }

    TempDir dir;
    store::AppState s;
};

} // namespace vkr::test
