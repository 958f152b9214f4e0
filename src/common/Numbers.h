#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Number and text conventions shared by every window, report and file of the program.
namespace vkr::common {

// The number at the start of typed text: leading blanks skipped, optional sign, digits,
// optional fraction and exponent ("1E3", "2.5d-1"). Text without a number reads 0.
double leadingNumber(std::string_view text);

// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Saturates at the 32-bit range so garbage input never overflows.
std::int32_t roundHalfEven(double value);

// Item numbers and counts typed by the user: leading number, then half-even rounding.
std::int32_t typedInteger(std::string_view text);

// Shortest decimal text of a real that reads back as the same value when rounded to
// `significantDigits` (15 for display, 17 for files that must round-trip exactly).
// Exponent form ("1E-05", "1.5E+20") below 1E-04 or from 1E+15 up in magnitude, as the
// classic desktop number-to-text conversion writes it; readers accept either form.
std::string shortestDecimal(double value, int significantDigits = 15);

// Shortest decimal without the zero before the point: 0.75 -> ".75", -0.5 -> "-.5".
std::string shortestDecimalNoLeadingZero(double value);

// The blank-led form of labels and lists: one blank before a non-negative number.
std::string blankLed(std::int64_t value);
std::string blankLed(double value);

// Picture formats such as "###0.00", "#0.000", "####0.000", "#0": '#' optional digit,
// '0' required digit, '.' decimal point, minus sign for negatives, no separators.
// Rounding is half away from zero on the value's decimal expansion at `significantDigits`
// (15 for doubles, 7 for values converted to single precision first).
std::string pictureFormat(double value, std::string_view picture, int significantDigits = 15);

// Picture format of a value first converted to single precision (report columns).
std::string pictureFormatSingle(double value, std::string_view picture);

// "Scientific": mantissa with two decimals, "E", exponent sign, at least two digits
// (2100000 -> "2.10E+06", 0 -> "0.00E+00").
std::string scientific(double value, int significantDigits = 15);

// Right-align text in a field of `width` by blanks on the left; longer text stays whole.
// The text without blanks at either end.
std::string_view trimBlanks(std::string_view text);

std::string rightAlign(std::string_view text, int width);

// Right-align, but a text longer than the field is replaced by "xxxxx" (itself aligned).
std::string rightAlignOrOverflow(std::string_view text, int width);

// Left-align text in a field of `width` by blanks on the right.
std::string padRight(std::string_view text, int width);

// Load-case and block suffixes: at least two digits ("01", "09", "10", "123").
std::string twoDigits(int number);

// Case-insensitive comparison of ASCII names (file names, unit names).
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string toUpper(std::string_view text);

// The text with every control character (below 32, and 127) shown as "\xNN", except line
// ends (LF, CR LF) and tabs: what a command prints can never drive the terminal, whatever
// a file or an argument held.
std::string printableText(std::string_view text);

// "1 node", "2 nodes": a count with its noun.
std::string counted(long long n, const char* one, const char* many);

// "12,345": a count as a message shows it.
std::string withThousands(long long n);

} // namespace vkr::common
