/*
 * Reads an ASCII DXF text into a list of straight segments with their layers, plus the $INSUNITS
 * code and counts of bulged vertices and skipped arcs and circles. Pairs walks the text as
 * alternating group-code and value lines. The main loop tracks the current section and reads
 * header variables. In ENTITIES it gathers each entity's groups into an Entity until the next code
 * 0, when finish turns it into segments. An old-style POLYLINE collects the VERTEX entities that
 * follow it until SEQEND. Each malformed group throws vkr::Error naming the line of its code.
 */
#include "exchange/DxfReader.h"

#include "common/Error.h"
#include "common/FileNames.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace vkr::exchange {

namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The group-code / value pairs of the text, one at a time, with the line of the code.
class Pairs {
public:
    Pairs(std::string_view text, const std::string& file) : m_text(text), m_file(file) {}

    // Reads one code line and one value line. Returns false only at the end of the text.
    bool next()
    {
        std::string_view codeText;
        if (!line(codeText)) return false;
        codeText = trimmed(codeText);
        m_codeLine = m_line;
        // An empty code line ends reading quietly only at the very end of the text; anywhere else
        // it is an error.
        if (codeText.empty() && m_at >= m_text.size()) return false; // a last empty line
        int code = 0;
        // More than four digits is refused, so a code stays at 9999 or below and the loop cannot
        // overflow.
        if (codeText.empty() || codeText.size() > 4)
            fail("\"" + std::string(codeText.substr(0, 20)) + "\" is not a group code");
        for (char c : codeText) {
            if (c < '0' || c > '9') fail("\"" + std::string(codeText) + "\" is not a group code");
            code = code * 10 + (c - '0');
        }
        m_code = code;
        std::string_view value;
        if (!line(value)) fail("group " + std::to_string(code) + " has no value (the file ends)");
        m_value = trimmed(value);
        return true;
    }
    int code() const { return m_code; }
    std::size_t line() const { return m_codeLine; }
    std::string_view value() const { return m_value; }
    std::size_t remaining() const { return m_text.size() - m_at; }

    double real() const
    {
        const std::string v(m_value);
        char* end = nullptr;
        errno = 0;
        const double d = std::strtod(v.c_str(), &end);
        // strtod must use up the whole value, so "1.5x" or an empty value fails.
        if (v.empty() || end != v.c_str() + v.size()) fail("\"" + v.substr(0, 30) + "\" is not a number");
        if (!std::isfinite(d)) fail("\"" + v.substr(0, 30) + "\" is not a finite number");
        if (errno == ERANGE) fail("\"" + v.substr(0, 30) + "\" is too large or too small to be read");
        return d;
    }
    long long integer(long long lo, long long hi) const
    {
        const std::string v(m_value);
        char* end = nullptr;
        errno = 0;
        const long long n = std::strtoll(v.c_str(), &end, 10);
        // ERANGE flags values beyond the range of long long.
        if (v.empty() || end != v.c_str() + v.size() || errno == ERANGE)
            fail("\"" + v.substr(0, 30) + "\" is not a whole number");
        if (n < lo || n > hi)
            fail("the value " + v + " of group " + std::to_string(m_code) + " is outside " + std::to_string(lo) + ".." +
                 std::to_string(hi));
        return n;
    }
    [[noreturn]] void fail(const std::string& why) const
    {
        throw Error("The drawing " + m_file + " cannot be read: line " + std::to_string(m_codeLine) + ": " + why + ".",
                    m_file);
    }

private:
    bool line(std::string_view& out)
    {
        if (m_at >= m_text.size()) return false;
        std::size_t end = m_text.find('\n', m_at);
        if (end == std::string_view::npos) end = m_text.size();
        out = m_text.substr(m_at, end - m_at);
        m_at = end + 1;
        // Lines are counted from 1, so m_codeLine matches what an editor shows.
        ++m_line;
        return true;
    }
    std::string_view m_text;
    const std::string& m_file;
    std::size_t m_at = 0, m_line = 0, m_codeLine = 0;
    int m_code = 0;
    std::string_view m_value;
};

// One entity of the ENTITIES section being read.
struct Entity {
    // The layer stays "0" when the entity has no group 8.
    std::string type, layer = "0";
    std::size_t line = 0;
    std::array<double, 4> ends{}; // LINE: x1 y1 x2 y2
    long long count = -1;         // LWPOLYLINE: the vertex count it gives
    int flags = 0;
    std::vector<std::array<double, 2>> vertices;
    bool pendingX = false; // a vertex's 10 read, its 20 not yet
};

} // namespace

DxfDrawing readDxfText(std::string_view text, const std::string& fileName)
{
    // The size is checked before any parsing. The message shows the limit in MB (shifted right by
    // 20 bits).
    if (text.size() > MaxDxfBytes)
        throw Error("The drawing " + fileName + " is larger than the " + std::to_string(MaxDxfBytes >> 20) +
                        " MB this program reads.",
                    fileName);
    // A binary DXF starts with this 18-character sentinel and cannot be read as pairs.
    if (text.substr(0, 18) == "AutoCAD Binary DXF")
        throw Error("The drawing " + fileName + " is a binary DXF: save it as an ASCII DXF.", fileName);
    DxfDrawing d;
    Pairs p(text, fileName);
    enum class Section { None, Header, Entities, Other } section = Section::None;
    bool sectionNamePending = false;
    std::string variable;
    std::optional<Entity> entity;   // the entity whose groups are being read
    std::optional<Entity> polyline; // an old-style POLYLINE collecting its VERTEX entities

    // Every leg passes here, so the segment cap covers both LINEs and polyline legs.
    auto add = [&](const DxfSegment& s) {
        if (d.segments.size() >= MaxDxfSegments)
            p.fail("the drawing holds more than " + std::to_string(MaxDxfSegments) +
                   " lines and polyline legs, more than a grid the program can hold");
        d.segments.push_back(s);
    };
    auto legs = [&](const Entity& e) {
        const auto& v = e.vertices;
        for (std::size_t k = 1; k < v.size(); ++k) add({v[k - 1][0], v[k - 1][1], v[k][0], v[k][1], e.layer});
        // Bit 1 of the flags closes the polyline with a leg from the last vertex back to the
        // first. This happens only with more than two vertices, since two vertices would just
        // repeat their single leg.
        if ((e.flags & 1) && v.size() > 2) add({v.back()[0], v.back()[1], v[0][0], v[0][1], e.layer});
    };
    // Converts the pending entity once and clears it. It is called at each code 0 in ENTITIES, at
    // section markers and at the end of the text.
    auto finish = [&] {
        if (!entity) return;
        Entity& e = *entity;
        // A LINE missing some coordinate groups keeps zeros in their place.
        if (e.type == "LINE") add({e.ends[0], e.ends[1], e.ends[2], e.ends[3], e.layer});
        else if (e.type == "LWPOLYLINE") {
            if (e.pendingX)
                p.fail("a vertex of the LWPOLYLINE of line " + std::to_string(e.line) + " has no Y (group 20)");
            if (e.count >= 0 && static_cast<std::size_t>(e.count) != e.vertices.size())
                p.fail("the LWPOLYLINE of line " + std::to_string(e.line) + " says it has " + std::to_string(e.count) +
                       " vertices but gives " + std::to_string(e.vertices.size()));
            legs(e);
        } else if (e.type == "POLYLINE") polyline = e;
        else if (e.type == "VERTEX" && polyline) polyline->vertices.push_back({e.ends[0], e.ends[1]});
        else if (e.type == "SEQEND" && polyline) {
            legs(*polyline);
            polyline.reset();
        } else if (e.type == "ARC" || e.type == "CIRCLE") ++d.skippedEntities;
        entity.reset();
    };

    while (p.next()) {
        const int code = p.code();
        // The group right after 0/SECTION must be the code 2 that names the section.
        if (sectionNamePending) {
            sectionNamePending = false;
            if (code != 2) p.fail("a SECTION without its name (group 2)");
            section = p.value() == "HEADER"     ? Section::Header
                      : p.value() == "ENTITIES" ? Section::Entities
                                                : Section::Other;
            continue;
        }
        // These markers end any entity being read. After ENDSEC no section is active until the
        // next SECTION.
        if (code == 0 && (p.value() == "SECTION" || p.value() == "ENDSEC" || p.value() == "EOF")) {
            finish();
            if (p.value() == "EOF") break;
            sectionNamePending = p.value() == "SECTION";
            section = Section::None;
            continue;
        }
        if (section == Section::Header) {
            // Remembers the last variable name (code 9). A code 70 that follows $INSUNITS is the
            // unit code, which must lie in 0..24.
            if (code == 9) variable = std::string(p.value());
            else if (code == 70 && variable == "$INSUNITS") d.insUnits = static_cast<int>(p.integer(0, 24));
            continue;
        }
        if (section != Section::Entities) continue;
        if (code == 0) {
            finish();
            entity = Entity{};
            // Every code 0 in ENTITIES starts a new entity, and the line is kept for messages.
            entity->type = std::string(p.value());
            entity->line = p.line();
            continue;
        }
        if (!entity) continue;
        Entity& e = *entity;
        const bool wanted = e.type == "LINE" || e.type == "LWPOLYLINE" || e.type == "POLYLINE" || e.type == "VERTEX";
        if (!wanted) continue; // nothing of another entity is read, so nothing of it can mislead
        if (code == 8) e.layer = std::string(p.value());
        else if (code == 70) e.flags = static_cast<int>(p.integer(-32768, 65535));
        else if (e.type == "LWPOLYLINE") {
            if (code == 90) {
                // A count is believed only as far as the text could hold what it counts.
                e.count = p.integer(0, static_cast<long long>(p.remaining() / 10));
            } else if (code == 10) {
                if (e.pendingX) p.fail("a vertex has no Y (group 20) before the next X");
                // An X beyond the declared count fails at once, before it is stored.
                if (e.count >= 0 && e.vertices.size() >= static_cast<std::size_t>(e.count))
                    p.fail("the LWPOLYLINE gives more vertices than the " + std::to_string(e.count) + " it says");
                // Y is held at 0 until its group 20 arrives, and pendingX marks the vertex as
                // open.
                e.vertices.push_back({p.real(), 0.0});
                e.pendingX = true;
            } else if (code == 20) {
                if (!e.pendingX) p.fail("a Y (group 20) without its X (group 10)");
                e.vertices.back()[1] = p.real();
                e.pendingX = false;
            } else if (code == 42) {
                // A nonzero bulge is counted, but its leg is still drawn straight.
                if (p.real() != 0.0) ++d.arcs;
            }
        } else if (code == 10 || code == 20 || code == 11 || code == 21) {
            // Codes 10, 20, 11 and 21 fill ends[0..3]. A VERTEX uses 10 and 20 for its point.
            const int k = (code == 10 ? 0 : code == 20 ? 1 : code == 11 ? 2 : 3);
            e.ends[static_cast<std::size_t>(k)] = p.real();
        } else if (code == 42 && e.type == "VERTEX") {
            if (p.real() != 0.0) ++d.arcs;
        }
    }
    finish();
    return d;
}

// The file is read up to MaxDxfBytes, and the path doubles as the name used in messages.
DxfDrawing readDxfFile(const std::string& path) { return readDxfText(common::readWholeFile(path, MaxDxfBytes), path); }

} // namespace vkr::exchange
