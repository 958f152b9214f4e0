// Writes the bundled example project (a 4 x 3 bay floor grid) through the store's own
// routines, so the example is always in the formats the program writes.
//   vkr_make_example OUTPUT_DIR
#include "common/Error.h"
#include "common/FileNames.h"
#include "store/LoadCases.h"
#include "store/ModelViews.h"
#include "store/ProjectFiles.h"

#include <cmath>
#include <filesystem>
#include <iostream>

using namespace vkr;
using namespace vkr::store;

namespace {

constexpr int Columns = 5, Rows = 4;                   // nodes along X and Y
constexpr double BayX = 5.0, BayY = 4.0;               // m
int node(int i, int j) { return j * Columns + i + 1; } // i along X, j along Y, from 0

// Fixed clock so regenerating the example changes no byte.
struct ExampleClock final : ui::Clock {
    ui::DateTime now() const override { return {2026, 12, 1, 9, 0, 0}; }
};

void writeModel(AppState& s)
{
    s.Control.NodeCount = Columns * Rows;
    s.Control.ElementCount = (Columns - 1) * Rows + Columns * (Rows - 1);
    s.Control.MaterialSetCount = 2;

    s.clearRealStore(0, 100);
    auto xy = coordinatesIn(s.RealStore, s.Control.NodeCount);
    for (int j = 0; j < Rows; ++j)
        for (int i = 0; i < Columns; ++i) {
            xy.x(node(i, j)) = i * BayX;
            xy.y(node(i, j)) = j * BayY;
        }
    s.file(FileSlot::Coordinates) = s.fileName(".coor");
    SaveData(s, s.file(FileSlot::Coordinates), s.Control.NodeCount * 2, RealsFrom1);

    // Main beams along X on the two edge lines are rectangular concrete (set 1); the inner
    // X beams and every Y beam are a general steel section (set 2). One inner Y beam is
    // hinged at its end node (a simple seat on the girder).
    s.clearIntStore(0, 200);
    auto el = elementsIn(s.IntStore, s.Control.ElementCount);
    int e = 0;
    for (int j = 0; j < Rows; ++j)
        for (int i = 0; i + 1 < Columns; ++i) {
            ++e;
            el.startNode(e) = node(i, j), el.endNode(e) = node(i + 1, j);
            el.materialSet(e) = (j == 0 || j == Rows - 1) ? 1 : 2;
            el.sections(e) = 3;
        }
    for (int i = 0; i < Columns; ++i)
        for (int j = 0; j + 1 < Rows; ++j) {
            ++e;
            el.startNode(e) = node(i, j), el.endNode(e) = node(i, j + 1);
            el.materialSet(e) = 2;
            el.hinge(e) = (i == 2 && j == 1) ? 2 : 0;
            el.sections(e) = 1;
        }
    s.file(FileSlot::Elements) = s.fileName(".elem");
    SaveData(s, s.file(FileSlot::Elements), s.Control.ElementCount * 5, IntsFrom1);

    // Set 1: 0.3 x 0.6 m concrete, E = 2.5E+07 kN/m2, G = E / 2.4; A, I and J of the
    // solid rectangle at full precision. Set 2: a rolled steel section (about 610 mm deep).
    s.clearRealStore(0, 100);
    auto m = materialsIn(s.RealStore, s.Control.MaterialSetCount);
    const double b = 0.3, d = 0.6, a = d, c = b;
    m(1, 1) = 2.5e7, m(1, 2) = b * d, m(1, 3) = b * d * d * d / 12.0, m(1, 4) = 2.5e7 / 2.4;
    m(1, 5) = a * c * c * c * (1.0 / 3.0 - 0.21 * (c / a) * (1.0 - std::pow(c / a, 4) / 12.0));
    m(1, 6) = 1, m(1, 7) = b, m(1, 8) = d;
    m(2, 1) = 2.0e8, m(2, 2) = 0.0198, m(2, 3) = 1.29e-3, m(2, 4) = 7.7e7, m(2, 5) = 2.0e-6;
    s.file(FileSlot::Materials) = s.fileName(".mate");
    SaveData(s, s.file(FileSlot::Materials), s.Control.MaterialSetCount * 8, RealsFrom1);

    // Supports: a column under every perimeter node (Z locked, rotations free); the two
    // corners at X = 0 are also fixed against rotation about Y (monolithic with a wall).
    s.clearIntStore(0, 200);
    auto bc = nodeDofIn(s.IntStore, s.Control.NodeCount);
    for (int j = 0; j < Rows; ++j)
        for (int i = 0; i < Columns; ++i)
            if (i == 0 || j == 0 || i == Columns - 1 || j == Rows - 1) bc(node(i, j), 1) = 1;
    bc(node(0, 0), 3) = 1;
    bc(node(0, Rows - 1), 3) = 1;
    s.file(FileSlot::Boundary) = s.fileName(".boun");
    SaveData(s, s.file(FileSlot::Boundary), s.Control.NodeCount * 3, IntsFrom1);
}

void writeLoads(AppState& s)
{
    // Case 1, dead load: -6 kN/m on every element, -15 kN/m more on the two edge girders
    // (façade), a -40 kN column load at the centre node.
    chooseLoadCase(s, 1);
    s.Current.LoadCaseFiles[0] = "Dead load";
    s.clearRealStore(0, 100);
    s.RealStore[static_cast<std::size_t>(dofItem(node(2, 1), 1))] = -40.0;
    CloseNodalLoad(s, true);
    s.clearRealStore(0, 100);
    double* r = s.RealStore.data();
    r[0] = 1 + 8;
    r[1] = AllElements, r[2] = -6.0;
    for (int k = 0; k < 8; ++k) {
        const int e = k < 4 ? k + 1 : 12 + k - 4 + 1; // first and last X line
        r[3 + 2 * k] = e, r[4 + 2 * k] = -15.0;
    }
    CloseElementLoad(s, LoadKind::Uniform, true);

    // Case 2, live load: point loads on two inner X beams, a nodal moment, and a
    // settlement of 10 mm at the column under node (4, 1).
    chooseLoadCase(s, 2);
    s.Current.LoadCaseFiles[0] = "Live load with settlement";
    s.clearRealStore(0, 100);
    s.RealStore[static_cast<std::size_t>(dofItem(node(1, 2), 2))] = 12.5;  // Mx, free dof
    s.RealStore[static_cast<std::size_t>(dofItem(node(4, 1), 1))] = -0.01; // prescribed
    CloseNodalLoad(s, true);
    s.clearRealStore(0, 100);
    r[0] = 2;
    r[1] = 6, r[2] = -50.0, r[3] = 2.5;
    r[4] = 10, r[5] = -30.0, r[6] = 1.0;
    CloseElementLoad(s, LoadKind::Point, true);
    s.Cases.LoadFactors[2] = 1.7;
    s.Cases.LoadFactors[1] = 1.4;
    SaveControlAndDircectory(s);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: vkr_make_example OUTPUT_DIR\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        // Start from nothing: an earlier example's load-case files would make its cases
        // look existing instead of new.
        common::deleteMatching(argv[1], "FLOOR.*");
        AppState s;
        s.setClock(std::make_shared<ExampleClock>());
        s.Project.ProjectDir = std::string(argv[1]) + "/";
        s.Project.ProjectName = "FLOOR";
        s.Control.ProjectTitle = "Office floor grid, 4 x 3 bays";
        s.Control.Engineer = "Example";
        s.Control.ForceUnit = "kN";
        s.Control.LengthUnit = "m";
        s.Control.SystemType = 1;
        s.StatusTable[1] = {"12-01-2026", "09:00:00", ""};
        writeModel(s);
        writeLoads(s);
        std::cout << "wrote " << s.Project.ProjectDir << "FLOOR.dirc\n";
        return 0;
    } catch (const Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
