#include "store/TextRecords.h"

#include "common/Error.h"
#include "common/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vkr::store {

bool isControlCharacter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

const char* unstorableTextReason(std::string_view text)
{
    for (char c : text)
        if (isControlCharacter(c)) return ControlCharacterRefused;
    if (text.find('"') != std::string_view::npos) return DoubleQuoteRefused;
    return nullptr;
}

bool isStorableText(std::string_view text) { return unstorableTextReason(text) == nullptr; }

void TextRecordWriter::separate()
{
    if (m_lineStarted) m_data += ',';
    m_lineStarted = true;
}

TextRecordWriter& TextRecordWriter::text(std::string_view value)
{
    if (const char* why = unstorableTextReason(value)) throw Error(why);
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
            Item item{{}, false, false};
            if (i < n && data[i] == '"') {
                item.quoted = true;
                ++i;
                while (i < n && data[i] != '"' && !isEol(i)) item.value += data[i++];
                // A text that runs into a line end held a line break when it was
                // written: what follows would be read into the wrong fields.
                if (i < n && data[i] == '"') ++i;
                else if (i < n) item.broken = true; // (a file cut short in its last text is read as it is)
                while (i < n && data[i] != ',' && !isEol(i)) ++i; // anything after the closing quote
            } else {
                while (i < n && data[i] != ',' && !isEol(i)) item.value += data[i++];
                while (!item.value.empty() && (item.value.back() == ' ' || item.value.back() == '\t'))
                    item.value.pop_back();
                while (!item.value.empty() && (item.value.front() == ' ' || item.value.front() == '\t'))
                    item.value.erase(item.value.begin());
            }
            // A quote inside a bare item could never be written back.
            for (char c : item.value)
                if (isControlCharacter(c) || c == '"') item.broken = true;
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
    const Item& item = m_items[m_next++];
    if (item.broken)
        fail(item.quoted ? "a text holds a line break or another control character"
                         : "an item holds a control character or a double quote",
             what);
    return item.value;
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
    // The whole item must be the number: a NUL inside would otherwise end it early.
    if (end == s.c_str() || end != s.c_str() + s.size() || !std::isfinite(v))
        fail("\"" + s + "\" is not a number", what);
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
