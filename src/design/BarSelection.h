#pragma once
#include <array>
#include <string>

namespace vkr::design {

// The main bars offered for tension and compression steel, in option order 1..5.
struct MainBar {
    int diameterMm;
    double area;         // cm^2 of one bar
    double spacingWidth; // cm, the diameter the clear-spacing rule uses
    const char* caption; // option caption
    const char* literal; // as the sketch writes it after the bar type
};

inline constexpr std::array<MainBar, 5> MainBars{{
    {12, 1.13, 1.2, "12mm", "12 = "},
    {16, 2.01, 1.6, "16mm", "16 = "},
    {20, 3.14, 2.0, "20mm", "20 = "},
    {25, 4.91, 2.5, "25mm", "25 = "},
    {28, 6.16, 2.8, "28mm", "28 = "},
}};

// Bars of one diameter for one area: count and provided area, with their label texts.
struct BarCount {
    int count = 0;
    double provided = 0;   // cm^2
    std::string countText; // `LblNoAst12mm` ...: "#" when nothing was selected
    std::string areaText;  // `LblAst12mm` ...: "Ast" / "Asc" when nothing was selected
};

// Counts for every diameter (index 0..4 = choice 1..5), tension and compression steel.
struct BarSelection {
    std::array<BarCount, 5> ast, asc;
    bool selected = false; // false: the labels' empty state, no bars
};

// The labels' empty state ("#", "Ast", "Asc"), as after clearing old results.
BarSelection emptyBarSelection();

// Counts for Ast and Asc (cm^2): one bar more than the area needs (Int(As / a) + 1, so
// an exact multiple gets one more too), never fewer than two (an Asc of 0 still gets two
// hanger bars). Texts in the general number form.
BarSelection GetNoBarAscAst(float Ast, float Asc);

// The count of one face's chosen bar (choice 1..5), 0 for "None" or an empty selection.
int chosenBarCount(const std::array<BarCount, 5>& counts, int barChoice);

} // namespace vkr::design
