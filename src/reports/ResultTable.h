#pragma once
#include "reports/CsvTable.h"

#include <string>
#include <vector>

namespace vkr::reports {

// One row of a "Summary of Selected Results": the largest positive and the largest
// negative value of one component and where each occurs, as the window's labels show
// them ("- - -" / "- - -    " when there is none).
struct SummaryRow {
    std::string caption; // " Z-Disp (m)"
    std::string maxItem, maxValue, minItem, minValue;
};

// Everything a result window shows, prints and saves for one selection. Windows only put
// these lines into their widgets; the headless command prints them.
struct ResultTable {
    std::string frameCaption;            // the table frame's caption
    std::vector<std::string> heading;    // the heading box lines
    std::vector<std::string> lines;      // the table list
    std::vector<SummaryRow> summary;     // empty where the window has no summary
    std::vector<std::string> printHead;  // head block of the printout
    std::vector<std::string> printBody;  // body lines of the printout, summary included
    std::vector<std::string> savedLines; // the lines of the saved text file
    CsvTable csv;                        // the table for spreadsheets, full precision
};

} // namespace vkr::reports
