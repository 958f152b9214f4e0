#include "reports/CsvTable.h"

#include "common/FileNames.h"

#include <charconv>
#include <cmath>

namespace vkr::reports {

std::string csvNumber(double value)
{
    // The results never hold a non-finite number; should one come, an empty cell is
    // clearer in a spreadsheet than "inf".
    if (!std::isfinite(value)) return {};
    if (value == 0) return "0"; // no "-0" for a spreadsheet to puzzle over
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string csvNumber(long long value) { return std::to_string(value); }

namespace {

std::string cell(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void appendRow(std::string& out, const std::vector<std::string>& row)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i) out += ',';
        out += cell(row[i]);
    }
    out += "\r\n";
}

} // namespace

std::string csvText(const CsvTable& table)
{
    std::string out;
    appendRow(out, table.header);
    for (const auto& row : table.rows) appendRow(out, row);
    return out;
}

void writeCsvFile(const std::string& path, const CsvTable& table) { common::writeFileAtomically(path, csvText(table)); }

} // namespace vkr::reports
