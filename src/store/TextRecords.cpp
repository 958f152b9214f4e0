#include "store/TextRecords.h"

#include "common/Error.h"
#include "common/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vkr::store {

bool isStorableText(std::string_view text) { return text.find('"') == std::string_view::npos; }

void TextRecordWriter::separate()
{
    if (m_lineStarted) m_data += ',';
    m_lineStarted = true;
}

TextRecordWriter& TextRecordWriter::text(std::string_view value)
{
    if (!isStorableText(value)) throw Error(DoubleQuoteRefused);
    separate();
    m_data += '"';
    m_data += value;
    m_data += '"';
    return *this;
}

TextRecordWriter& TextRecordWriter::integer(std::int64_t value)
{
    separate();
    m_data += std::to_string(value);
    return *this;
}

TextRecordWriter& TextRecordWriter::real(double value)
{
    separate();
    m_data += common::shortestDecimal(value, 17);
    return *this;
}

TextRecordWriter& TextRecordWriter::endLine()
{
    m_data += "\r\n";
    m_lineStarted = false;
    return *this;
}

TextRecordReader::TextRecordReader(std::string data, std::string fileName) : m_fileName(std::move(fileName))
{
    std::size_t i = 0;
    const std::size_t n = data.size();
    auto isEol = [&](std::size_t k) { return data[k] == '\r' || data[k] == '\n'; };
    auto skipEol = [&] {
        if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
        ++i;
    };
    while (i < n) {
        // One line: items separated by commas.
        bool lineEnded = false;
        while (!lineEnded) {
            while (i < n && (data[i] == ' ' || data[i] == '\t')) ++i;
            Item item{{}, false};
            if (i < n && data[i] == '"') {
                item.quoted = true;
                ++i;
                while (i < n && data[i] != '"' && !isEol(i)) item.value += data[i++];
                if (i < n && data[i] == '"') ++i;
                while (i < n && data[i] != ',' && !isEol(i)) ++i; // anything after the closing quote
            } else {
                while (i < n && data[i] != ',' && !isEol(i)) item.value += data[i++];
                while (!item.value.empty() && (item.value.back() == ' ' || item.value.back() == '\t'))
                    item.value.pop_back();
            }
            m_items.push_back(std::move(item));
            if (i >= n) {
                lineEnded = true;
            } else if (data[i] == ',') {
                ++i;
            } else {
                skipEol();
                lineEnded = true;
            }
        }
    }
}

void TextRecordReader::fail(const std::string& why, const char* what) const
{
    throw Error("The file " + m_fileName + " is damaged or incomplete: " + why + " (" + what + ").", m_fileName);
}

const std::string& TextRecordReader::nextItem(const char* what)
{
    if (m_next >= m_items.size()) fail("it ends too early", what);
    return m_items[m_next++].value;
}

std::string TextRecordReader::text(const char* what) { return nextItem(what); }

double TextRecordReader::real(const char* what)
{
    const std::string& s = nextItem(what);
    if (s.empty()) fail("a number is missing", what);
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (end == s.c_str() || (end && *end != '\0') || !std::isfinite(v)) fail("\"" + s + "\" is not a number", what);
    return v;
}

std::int64_t TextRecordReader::integer(const char* what, std::int64_t lo, std::int64_t hi)
{
    double v = real(what);
    if (v != std::floor(v)) fail("a whole number was expected", what);
    if (v < static_cast<double>(lo) || v > static_cast<double>(hi))
        fail("the value " + common::shortestDecimal(v) + " is out of range", what);
    return static_cast<std::int64_t>(v);
}

} // namespace vkr::store
