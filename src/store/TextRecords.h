#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vkr::store {

// Message shown when a text to be stored holds a double quote, which the record format
// has no way to escape.
inline constexpr const char* DoubleQuoteRefused =
    "A double quote (\") cannot be stored in the project files.\nPlease remove it.";

// Message shown when a text to be stored holds a line break, a tab, a NUL or another
// control character: on reading back it would end the field early and shift every later
// one, and printed raw it would drive the terminal.
inline constexpr const char* ControlCharacterRefused =
    "A line break, tab or other control character cannot be stored in the project files.\nPlease remove it.";

// True when the text can be written into a text-record file.
bool isStorableText(std::string_view text);
// Why a text cannot be stored (DoubleQuoteRefused or ControlCharacterRefused), or nullptr.
const char* unstorableTextReason(std::string_view text);
// A control character is a byte below 32 or 127 (DEL).
bool isControlCharacter(char c);

// Builds a text-record file: one write statement per line, items separated by a comma,
// texts in double quotes, reals in their shortest exact decimal form, CR LF line ends.
class TextRecordWriter {
public:
    // Throws vkr::Error when a text holds a double quote or a control character (nothing
    // is written then).
    TextRecordWriter& text(std::string_view value);
    TextRecordWriter& integer(std::int64_t value);
    TextRecordWriter& real(double value);
    // Ends the current line.
    TextRecordWriter& endLine();
    const std::string& data() const { return m_data; }

private:
    void separate();
    std::string m_data;
    bool m_lineStarted = false;
};

// Reads a text-record file item by item, accepting a comma or a line end between items
// (CR LF, LF or CR), quoted or bare texts and any decimal number form ("1", "1.5",
// "1E-07"). A text left open at its line end, a control character in an item or a
// number followed by anything but blanks is refused. Every failure throws vkr::Error
// naming the file.
class TextRecordReader {
public:
    TextRecordReader(std::string data, std::string fileName);

    bool atEnd() const { return m_next >= m_items.size(); }
    std::string text(const char* what);
    double real(const char* what);
    // An integer item within [lo, hi]; a real with a fractional part is refused.
    std::int64_t integer(const char* what, std::int64_t lo, std::int64_t hi);

private:
    [[noreturn]] void fail(const std::string& why, const char* what) const;
    const std::string& nextItem(const char* what);
    struct Item {
        std::string value;
        bool quoted;
        bool broken; // a quote left open, or a control character inside
    };
    std::vector<Item> m_items;
    std::size_t m_next = 0;
    std::string m_fileName;
};

} // namespace vkr::store
