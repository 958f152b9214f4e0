#pragma once
#include <string>
#include <vector>

// Result tables for spreadsheets: a header row naming every column with its unit, one row
// per table line, numbers at full precision with "." as decimal separator whatever the
// desktop's locale, so that a spreadsheet reads back the very values the files hold.
namespace vkr::reports {

struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// The shortest text that reads back as exactly `value` ("0.1", "-2.5e-07", "1500").
std::string csvNumber(double value);
std::string csvNumber(long long value);

// The table as CSV text: cells separated by commas, a cell holding a comma, a double quote
// or a line break quoted, lines ended by CR LF.
std::string csvText(const CsvTable& table);

// Writes the CSV text, replacing the file whole.
void writeCsvFile(const std::string& path, const CsvTable& table);

} // namespace vkr::reports
