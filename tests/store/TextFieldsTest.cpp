// Text fields and numbers of the text-record files: control characters are refused on
// writing and on reading (naming the file, with no field shifted), a number is the whole
// item, and what a command prints never holds a control character raw.
#include "common/Error.h"
#include "common/Numbers.h"
#include "store/ProjectFiles.h"
#include "store/TextRecords.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vkr;
using namespace vkr::store;
using namespace vkr::test;

namespace {

struct Refused {
    const char* what;
    std::string text;
    const char* message;
};

const std::vector<Refused>& refusedTexts()
{
    static const std::vector<Refused> cases = {
        {"CR LF", "Floor\r\nA. Engineer", ControlCharacterRefused},
        {"LF", "Floor\nslab", ControlCharacterRefused},
        {"CR", "Floor\rslab", ControlCharacterRefused},
        {"NUL", std::string("Floor\0slab", 10), ControlCharacterRefused},
        {"tab", "Floor\tslab", ControlCharacterRefused},
        {"terminal escape", "\x1b[2J\x1b[31mFloor", ControlCharacterRefused},
        {"DEL", "Floor\x7f", ControlCharacterRefused},
        {"double quote", "The \"big\" slab", DoubleQuoteRefused},
    };
    return cases;
}

void saveProject(AppState& s)
{
    s.Control.ProjectTitle = "Floor grid", s.Control.Engineer = "A. Engineer", s.Control.ForceUnit = "kN",
    s.Control.LengthUnit = "m";
    s.Control.NodeCount = 2, s.Control.ElementCount = 1, s.Control.MaterialSetCount = 1;
    SaveControlAndDircectory(s);
}

} // namespace

TEST(TextFields, ControlCharactersAndQuotesAreRefusedOnInputAndNothingIsWritten)
{
    for (const auto& c : refusedTexts()) {
        EXPECT_FALSE(isStorableText(c.text)) << c.what;
        EXPECT_STREQ(unstorableTextReason(c.text), c.message) << c.what;
        TempDir dir;
        AppState s;
        prepareProject(s, dir, "BEAM");
        saveProject(s);
        const std::string cont = readFile(dir.path() / "BEAM.cont"), dirc = readFile(dir.path() / "BEAM.dirc");
        for (std::string* field : {&s.Control.ProjectTitle, &s.Control.Engineer, &s.Control.ForceUnit}) {
            const std::string keep = *field;
            *field = c.text;
            EXPECT_EQ(messageOf([&] { SaveControlAndDircectory(s); }), c.message) << c.what;
            *field = keep;
        }
        EXPECT_EQ(readFile(dir.path() / "BEAM.cont"), cont) << c.what;
        EXPECT_EQ(readFile(dir.path() / "BEAM.dirc"), dirc) << c.what;
    }
    EXPECT_TRUE(isStorableText("Floor grid, level 2 (kN/m\xc2\xb2)")); // non-ASCII letters are text
}

TEST(TextFields, AFileHoldingALineBreakOrControlCharacterInATextIsRefusedNamingIt)
{
    // The control file of a project whose title held CR LF when it was written, and one
    // whose engineer holds a terminal escape: every later field would have shifted.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"title split by CR LF",
         crlf({"2,1,1,2,3,2,0", "1,0", "\"Floor", "grid\"", "\"04-15-2005\"", "\"A. Engineer\"", "\"kN\"", "\"m\""})},
        {"escape in the engineer",
         crlf({"2,1,1,2,3,2,0", "1,0", "\"Floor\"", "\"04-15-2005\"", "\"\x1b]0;owned\x07\"", "\"kN\"", "\"m\""})},
        {"NUL in a text",
         crlf({"2,1,1,2,3,2,0", "1,0", std::string("\"Fl\0or\"", 7), "\"04-15-2005\"", "\"A\"", "\"kN\"", "\"m\""})},
        {"NUL inside a number", crlf({std::string("2\0"
                                                  "0,1,1,2,3,2,0",
                                                  14),
                                      "1,0", "\"Floor\"", "\"04-15-2005\"", "\"A\"", "\"kN\"", "\"m\""})},
        {"quote in a bare item",
         crlf({"2,1,1,2,3,2,0", "1,0", "Fl\"or", "\"04-15-2005\"", "\"A\"", "\"kN\"", "\"m\""})},
    };
    for (const auto& [what, bytes] : files) {
        TempDir dir;
        AppState s;
        prepareProject(s, dir, "BEAM");
        saveProject(s);
        writeFile(dir.path() / "BEAM.cont", bytes);
        const std::string message = messageOf([&] { LoadTxt(s, "BEAM.cont", ControlFile); });
        EXPECT_EQ(message.rfind("The file BEAM.cont is damaged or incomplete: ", 0), 0u) << what << ": " << message;
        for (char c : message)
            EXPECT_FALSE(isControlCharacter(c) && c != '\n') << what << ": the message quotes a control character";
        // Nothing of the file reached the state.
        EXPECT_EQ(s.Control.ProjectTitle, "Floor grid") << what;
        EXPECT_EQ(s.Control.Engineer, "A. Engineer") << what;
        EXPECT_EQ(s.Control.NodeCount, 2) << what;
    }
}

TEST(TextFields, ANumberIsTheWholeItem)
{
    struct Case {
        std::string item;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"2", true, 2},
        {" 2.5 ", true, 2.5},
        {"1E-07", true, 1e-7},
        {"-0", true, 0},
        {std::string("2\0"
                     "0",
                     3),
         false, 0},
        {"2 0", false, 0},
        {"2x", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"1e999", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        TextRecordReader r(c.item + "\r\n", "X.cont");
        if (c.accepted) EXPECT_EQ(r.real("value"), c.value) << c.item;
        else EXPECT_THROW(r.real("value"), Error) << c.item;
    }
}

TEST(TextFields, PrintedTextShowsControlCharactersAsEscapes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"two\nlines\r\n", "two\nlines\r\n"},
        {"a\tb", "a\tb"},
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"lone\rCR", "lone\\x0dCR"},
        {"\x7f", "\\x7f"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(common::printableText(in), out);
}
