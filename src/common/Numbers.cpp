#include "common/Numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vkr::common {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A finite non-negative real as decimal digits d1 d2 ... dn (no trailing zeros, at least
// one digit) and the exponent e of d1: value = d1.d2...dn x 10^e.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal toDecimal(double magnitude, int significantDigits)
{
    Decimal d;
    if (magnitude == 0.0 || !std::isfinite(magnitude)) {
        d.digits = "0";
        return d;
    }
    char buf[64];
    if (significantDigits >= 17) {
        auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
        *res.ptr = '\0';
    } else {
        std::snprintf(buf, sizeof buf, "%.*e", std::max(significantDigits, 1) - 1, magnitude);
    }
    std::string text(buf);
    auto ePos = text.find('e');
    std::string mant = text.substr(0, ePos);
    d.exponent = std::atoi(text.c_str() + ePos + 1);
    for (char c : mant)
        if (isDigit(c)) d.digits.push_back(c);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Round a digit string (value = 0.D x 10^intDigits) to keep `keep` leading digits, half
// away from zero; returns the digits kept (possibly one longer after a carry) and the new
// number of integer digits.
void roundDigits(std::string& digits, int& intDigits, int keep)
{
    if (keep < 0) {
        digits = "0";
        intDigits = 1;
        return;
    }
    if (keep >= static_cast<int>(digits.size())) {
        digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
        return;
    }
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0) {
            if (digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            } else {
                ++digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++intDigits;
        }
    }
}

std::string exponentText(int exponent, int minDigits)
{
    std::string e = std::to_string(std::abs(exponent));
    while (static_cast<int>(e.size()) < minDigits) e.insert(e.begin(), '0');
    return std::string(exponent < 0 ? "E-" : "E+") + e;
}

} // namespace

double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string num;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) num.push_back(text[i++]);
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        num.push_back(text[i++]);
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        num.push_back(text[i++]);
        while (i < text.size() && isDigit(text[i])) {
            num.push_back(text[i++]);
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp.push_back(text[j++]);
        bool expDigit = false;
        while (j < text.size() && isDigit(text[j])) {
            exp.push_back(text[j++]);
            expDigit = true;
        }
        if (expDigit) num += exp;
    }
    double value = std::strtod(num.c_str(), nullptr);
    if (!std::isfinite(value)) return 0.0;
    return value;
}

std::int32_t roundHalfEven(double value)
{
    if (!std::isfinite(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    double r = std::nearbyint(value); // default rounding mode: to nearest, ties to even
    if (r < lo) return std::numeric_limits<std::int32_t>::min();
    if (r > hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

std::int32_t typedInteger(std::string_view text) { return roundHalfEven(leadingNumber(text)); }

std::string shortestDecimal(double value, int significantDigits)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0.0) return "0";
    Decimal d = toDecimal(std::fabs(value), significantDigits);
    std::string out = value < 0 ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < -4 || d.exponent >= 15) {
        out += d.digits[0];
        if (n > 1) out += "." + d.digits.substr(1);
        out += exponentText(d.exponent, 2);
    } else if (d.exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (n <= d.exponent + 1) {
        out += d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
               d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    }
    return out;
}

std::string shortestDecimalNoLeadingZero(double value)
{
    std::string s = shortestDecimal(value);
    if (s.rfind("0.", 0) == 0) return s.substr(1);
    if (s.rfind("-0.", 0) == 0) return "-" + s.substr(2);
    return s;
}

std::string blankLed(std::int64_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string blankLed(double value) { return (value < 0 ? "" : " ") + shortestDecimal(value); }

std::string pictureFormat(double value, std::string_view picture, int significantDigits)
{
    const auto point = picture.find('.');
    const std::string_view intPic = picture.substr(0, point);
    const std::string_view fracPic = point == std::string_view::npos ? std::string_view{} : picture.substr(point + 1);
    const int minInt = static_cast<int>(std::count(intPic.begin(), intPic.end(), '0'));
    const int reqFrac = static_cast<int>(std::count(fracPic.begin(), fracPic.end(), '0'));
    const int maxFrac = reqFrac + static_cast<int>(std::count(fracPic.begin(), fracPic.end(), '#'));
    if (!std::isfinite(value)) return "xxxxxxxxxxxxxxxxxxxxxxxx"; // never fits a column

    Decimal d = toDecimal(std::fabs(value), significantDigits);
    int intDigits = d.digits == "0" ? 0 : d.exponent + 1; // digits before the point
    std::string digits = d.digits == "0" ? std::string() : d.digits;
    if (intDigits < 0) { // value below 0.1: shift the leading zeros into the digit string
        digits.insert(0, static_cast<std::size_t>(-intDigits), '0');
        intDigits = 0;
    }
    if (digits.empty()) digits = "0", intDigits = 1;
    roundDigits(digits, intDigits, intDigits + maxFrac);

    std::string intPart = digits.substr(0, static_cast<std::size_t>(intDigits));
    std::string frac = digits.substr(static_cast<std::size_t>(intDigits));
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    while (static_cast<int>(frac.size()) > reqFrac && !frac.empty() && frac.back() == '0') frac.pop_back();

    std::string out = value < 0 ? "-" : "";
    out += intPart;
    if (point != std::string_view::npos && (!frac.empty() || fracPic.empty() == false)) {
        if (!frac.empty() || reqFrac > 0) out += "." + frac;
        else if (maxFrac > 0) out += ".";
    }
    return out;
}

std::string pictureFormatSingle(double value, std::string_view picture)
{
    return pictureFormat(static_cast<double>(static_cast<float>(value)), picture, 7);
}

std::string scientific(double value, int significantDigits)
{
    if (!std::isfinite(value)) return shortestDecimal(value);
    if (value == 0.0) return "0.00E+00";
    Decimal d = toDecimal(std::fabs(value), significantDigits);
    std::string digits = d.digits;
    int intDigits = 1;
    roundDigits(digits, intDigits, 3);
    int exponent = d.exponent + (intDigits - 1);
    std::string out = value < 0 ? "-" : "";
    out += digits.substr(0, 1) + "." + digits.substr(1, 2) + exponentText(exponent, 2);
    return out;
}

std::string rightAlign(std::string_view text, int width)
{
    std::string out;
    if (static_cast<int>(text.size()) < width) out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
    out += text;
    return out;
}

std::string rightAlignOrOverflow(std::string_view text, int width)
{
    if (static_cast<int>(text.size()) > width) return rightAlign("xxxxx", width);
    return rightAlign(text, width);
}

std::string padRight(std::string_view text, int width)
{
    std::string out(text);
    if (static_cast<int>(out.size()) < width) out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

std::string twoDigits(int number)
{
    std::string s = std::to_string(number);
    if (number >= 0 && number < 10) s.insert(s.begin(), '0');
    return s;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string toUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimBlanks(std::string_view t)
{
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

std::string printableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    static constexpr char Hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if ((c < 32 || c == 127) && !lineEnd && c != '\t') {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string counted(long long n, const char* one, const char* many)
{
    return withThousands(n) + " " + (n == 1 ? one : many);
}

std::string withThousands(long long n)
{
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

} // namespace vkr::common
