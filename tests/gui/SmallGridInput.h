#pragma once
#include "input/EditorData.h"
// A small grid typed into the model editors through their real widgets, with the keys an
// engineer uses (Enter, Down, Up, "/"), and the same grid built directly in the stores.
//
// The grid: 2 x 3 bays, bays of 4 m along X and 3 m along Y, nodes numbered along X row
// by row (node 1 at the origin, node 12 at (8, 9)). Elements 1-4 and 5-8 run along X in
// the two bays, 9-17 along Y in the three node lines. Nodes 1-3 are clamped, nodes 10-12
// held in Z only. Element 9 and 12 are hinged at their start. Material set 1 is a
// 0.3 x 0.6 m rectangle with torsion, given to every element; set 2 a general section
// given to the elements along Y.
#include "store/AppState.h"
#include "store/LoadCases.h"
#include "store/ModelViews.h"
#include "store/ProjectFiles.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>

namespace vkr::test::small_grid {

inline void setCounts(store::AppState& s)
{
    s.Control.ForceUnit = "KN";
    s.Control.LengthUnit = "M";
    s.Control.SystemType = 1;
    s.Control.NodeCount = 12;
    s.Control.ElementCount = 17;
    s.Control.MaterialSetCount = 2;
}

// What the project-data window loads before opening an editor.
inline void loadFor(store::AppState& s, ui::WindowId id) { input::prepareEditor(s, id); }

// The torsion constant of a solid rectangle at full precision, as the editor stores it.
inline double rectangleTorsion(double b, double d)
{
    const double a = std::max(b, d), c = std::min(b, d), r = c / a;
    return a * c * c * c * (1.0 / 3 - 0.21 * r * (1 - r * r * r * r / 12));
}

// The grid written straight through the store, file by file.
inline void writeDirectly(store::AppState& s)
{
    using store::FileSlot;
    s.clearStores();
    auto c = store::coordinatesIn(s.RealStore, s.Control.NodeCount);
    for (int n = 1; n <= 12; ++n) {
        c.x(n) = 4.0 * ((n - 1) % 3);
        c.y(n) = 3.0 * ((n - 1) / 3);
    }
    s.file(FileSlot::Coordinates) = s.fileName(".coor");
    store::SaveData(s, s.file(FileSlot::Coordinates), 24, store::RealsFrom1);

    s.clearStores();
    auto e = store::elementsIn(s.IntStore, s.Control.ElementCount);
    for (int i = 0; i < 4; ++i) {
        e.startNode(1 + i) = 1 + 3 * i, e.endNode(1 + i) = 2 + 3 * i;
        e.startNode(5 + i) = 2 + 3 * i, e.endNode(5 + i) = 3 + 3 * i;
    }
    for (int line = 0; line < 3; ++line)
        for (int i = 0; i < 3; ++i) {
            const int el = 9 + 3 * line + i;
            e.startNode(el) = 1 + line + 3 * i, e.endNode(el) = 4 + line + 3 * i;
        }
    e.hinge(9) = e.hinge(12) = 1;
    for (int el = 1; el <= 17; ++el) e.materialSet(el) = el >= 9 ? 2 : 1;
    s.file(FileSlot::Elements) = s.fileName(".elem");
    store::SaveData(s, s.file(FileSlot::Elements), 17 * 5, store::IntsFrom1);

    s.clearStores();
    auto codes = store::nodeDofIn(s.IntStore, s.Control.NodeCount);
    for (int n = 1; n <= 3; ++n)
        for (int d = 1; d <= 3; ++d) codes(n, d) = 1;
    for (int n = 10; n <= 12; ++n) codes(n, 1) = 1;
    s.file(FileSlot::Boundary) = s.fileName(".boun");
    store::SaveData(s, s.file(FileSlot::Boundary), 36, store::IntsFrom1);

    s.clearStores();
    auto m = store::materialsIn(s.RealStore, s.Control.MaterialSetCount);
    const double set1[] = {2.5e7, 0.3 * 0.6, 0.3 * 0.6 * 0.6 * 0.6 / 12, 1e7, rectangleTorsion(0.3, 0.6), 1, 0.3, 0.6};
    const double set2[] = {2.5e7, 0.1, 0.002, 1e7, 0.001, 0, 0, 0};
    for (int f = 1; f <= 8; ++f) m(1, f) = set1[f - 1], m(2, f) = set2[f - 1];
    s.file(FileSlot::Materials) = s.fileName(".mate");
    store::SaveData(s, s.file(FileSlot::Materials), 16, store::RealsFrom1);
}

// Keys into whatever has the focus, as a user types them.
class Typist {
public:
    explicit Typist(QWidget& window) : m_window(window) {}
    QWidget* focus() const { return QApplication::focusWidget(); }
    std::string focusName() const { return focus() ? focus()->objectName().toStdString() : "(none)"; }
    Typist& type(const char* text)
    {
        QTest::keyClicks(focus(), text);
        settle();
        return *this;
    }
    Typist& key(Qt::Key k)
    {
        QTest::keyClick(focus(), k);
        settle();
        return *this;
    }
    Typist& enter() { return key(Qt::Key_Return); }
    Typist& down() { return key(Qt::Key_Down); }
    Typist& up() { return key(Qt::Key_Up); }
    // A field: its text, then Enter.
    Typist& field(const char* text) { return type(text).enter(); }
    Typist& click(const char* control)
    {
        auto* b = m_window.findChild<QAbstractButton*>(control);
        // Near the left edge: on the indicator of a check box or an option button.
        if (b) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        settle();
        return *this;
    }
    // An item of the drop-down that has the focus, reached with Up and Down.
    Typist& choose(const char* item)
    {
        auto* box = qobject_cast<QComboBox*>(focus());
        if (!box) return *this;
        const int target = box->findText(item);
        while (box->currentIndex() > target && target >= 0) up();
        while (box->currentIndex() < target && target >= 0) down();
        return *this;
    }
    // A click into a box, as the mouse puts the focus there.
    Typist& clickInto(const char* control)
    {
        if (auto* w = m_window.findChild<QWidget*>(control)) QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
        settle();
        return *this;
    }
    // Focus moves that follow a box being left arrive through the event loop.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

private:
    QWidget& m_window;
};

// Each editor's typing; the focus starts in the item box. Every entry ends with Enter in
// its last field, which goes to OK, and Enter there, which presses it.
inline void typeCoordinates(Typist& t)
{
    // Node lines along Y: 1 -> 10, 2 -> 11, 3 -> 12 in steps of 3.
    t.field("1").field("0").field("0").type("3");
    t.up().type("x").down(); // Up to Y, a stray key, back down to the increment: Y stays 0
    t.enter().enter();
    t.field("10").field("/").field("9").enter().enter();
    t.field("2").field("4").field("0").field("3").enter();
    t.field("11").field("/").field("9").enter().enter();
    t.field("3").field("8").field("0").field("3").enter();
    t.field("12").field("/").field("9").enter().enter();
}

inline void typeElements(Typist& t)
{
    t.field("1").field("1").field("2").field("3").enter();
    t.field("4").field("10").field("11").enter().enter();
    t.field("5").field("2").field("3").field("3").enter();
    t.field("8").field("11").field("12").enter().enter();
    for (int line = 0; line < 3; ++line) {
        const std::string first = std::to_string(9 + 3 * line), last = std::to_string(11 + 3 * line);
        const std::string start = std::to_string(1 + line), end = std::to_string(4 + line);
        t.field(first.c_str()).field(start.c_str()).field(end.c_str()).field("3").enter();
        t.field(last.c_str()).field(std::to_string(7 + line).c_str()).field(std::to_string(10 + line).c_str());
        t.enter().enter();
    }
}

inline void typeHinges(Typist& t)
{
    // The list gives element 12 the same code.
    t.field("9").choose("Start_node").enter().field("12").enter();
}

inline void typeBoundary(Typist& t)
{
    t.field("1").choose("Locked").enter().choose("Locked").enter().choose("Locked").enter().field("1").enter();
    t.field("3").choose("Locked").enter().choose("Locked").enter().choose("Locked").enter().enter().enter();
    t.field("10").choose("Locked").enter().choose("Free").enter().enter().field("1").enter();
    t.field("12").choose("Locked").enter().enter().enter().enter().enter();
}

inline void typeMaterials(Typist& t)
{
    t.click("ChkIncludeJ").clickInto("TxtMatSet");
    // Set 1: E, G, then the rectangle's width and depth; "a" gives it to every element.
    t.field("1").field("2.5E7").field("1E7").field("0.3").field("0.6").field("a").enter();
    // Set 2: E and G stay from set 1; a general section for the elements along Y.
    t.field("2").enter().enter();
    t.click("OptGenSection");
    t.field("0.1").field("0.002").field("0.001").field("9/17").enter();
}

// ---- The two load cases of the small grid -------------------------------------------
// Case 1 "Dead load": 5 kN/m downwards on every element and a settlement of 5 mm at
// node 12. Case 2 "Live load": 20 kN down at node 5 and 10 kN down 2 m from the start
// of elements 2 and 6 (both from node 4 or 5 along X).
inline const char* const DeadLoadTitle = "Dead load";
inline const char* const LiveLoadTitle = "Live load";

// Each editor's typing for the two cases; the focus starts in the item box.
inline void typeDeadUniformLoad(Typist& t)
{
    // Element box "a", the load, Enter through the empty element list to OK and OK.
    t.field("a").field("-5").enter().enter();
}
inline void typeDeadSettlement(Typist& t) { t.field("12").field("-0.005").enter().enter().enter().enter(); }
inline void typeLiveForce(Typist& t) { t.field("5").field("-20").enter().enter().enter().enter(); }
inline void typeLivePointLoads(Typist& t)
{
    // The element list gives element 6 the same load.
    t.field("2").field("-10").field("2").field("6").enter();
}

// The same two cases written straight through the store's load-case routines.
inline void writeLoadsDirectly(store::AppState& s)
{
    store::chooseLoadCase(s, 1);
    s.Current.LoadCaseFiles[0] = DeadLoadTitle;
    s.clearStores();
    s.RealStore[0] = 1, s.RealStore[1] = store::AllElements, s.RealStore[2] = -5;
    store::CloseElementLoad(s, store::LoadKind::Uniform, true);
    s.clearStores();
    store::nodeDofIn(s.RealStore, s.Control.NodeCount)(12, 1) = -0.005;
    store::CloseNodalLoad(s, true);

    store::chooseLoadCase(s, 2);
    s.Current.LoadCaseFiles[0] = LiveLoadTitle;
    s.clearStores();
    store::nodeDofIn(s.RealStore, s.Control.NodeCount)(5, 1) = -20;
    store::CloseNodalLoad(s, true);
    s.clearStores();
    const double points[] = {2, 2, -10, 2, 6, -10, 2};
    for (std::size_t i = 0; i < std::size(points); ++i) s.RealStore[i] = points[i];
    store::CloseElementLoad(s, store::LoadKind::Point, true);
}

} // namespace vkr::test::small_grid
