/*
 * Tests the Utility menu's model exchange presenter: importing a JSON model or a DXF drawing as a
 * new project, exporting the open project as JSON, and generating a grillage deck from a form. The
 * fixture gives it three temporary directories (program home, the main window's project directory,
 * a directory for source files), a fixed clock, and scripted dialogs whose queued files, inputs
 * and answers are consumed in the order the presenter asks. A successful run is checked by
 * reopening the written master file and by the project the directory memory in the program
 * directory now names. A failed run is checked by snapshotting the project directory before and
 * after, since writing nothing is part of the contract.
 */
#include "support/ExchangeFixture.h"

#include "exchange/JsonFields.h"
#include "shell/ModelExchange.h"
#include "store/DirectoryMemory.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vkr;
using namespace vkr::test;
using exchange::Json;

namespace {

// Messages are long and assembled from parts, so tests look for fragments rather than whole texts.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The Utility menu's presenter on a program directory of its own, the main window showing
// the directory `projects`, with scripted boxes and choosers.
class ModelExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is fixed so output that depends on time cannot differ between runs.
        state.setClock(fixedClock());
        state.Project.ProgramDir = home.dir();
        state.Project.ProjectDir = projects.dir();
    }
    // A fresh presenter per call, but over the same state and dialogs, so queued answers and
    // recorded boxes carry across calls within one test.
    shell::ModelExchange exchange() { return shell::ModelExchange(state, dialogs); }
    // Empty when no box was shown, so a contains() check fails plainly instead of reading an empty
    // list.
    std::string lastBox() const { return dialogs.boxes().empty() ? "" : dialogs.boxes().back().text; }
    // An empty optional means no project has been remembered.
    std::optional<store::DirectoryMemory> remembered() const { return store::readDirectoryMemory(home.dir()); }
    fs::path writeJson(const std::string& text)
    {
        // Every call overwrites the same model.json, so each case sees only its own text.
        const fs::path p = sources.path() / "model.json";
        writeFile(p, text);
        return p;
    }

    TempDir home, projects, sources;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
};

TEST_F(ModelExchangeTest, ImportedModelBecomesTheRememberedProjectOfTheMainWindowsDirectory)
{
    const fs::path json = writeJson(exampleJson());
    // No name is queued, so the name box keeps its proposal, which is the name the model carries,
    // FRAME.
    dialogs.queueFile(json.string());
    EXPECT_TRUE(exchange().importJson());
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_FALSE(dialogs.fileRequests()[0].save);
    // The opening chooser starts in the main window's project directory.
    EXPECT_EQ(dialogs.fileRequests()[0].directory, projects.dir());
    // The name proposed is the one the model carries.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_TRUE(dialogs.boxes()[0].isInput);
    ASSERT_TRUE(fs::exists(projects.path() / "FRAME.dirc"));
    ASSERT_TRUE(remembered());
    EXPECT_EQ(remembered()->projectDir, projects.dir());
    EXPECT_EQ(remembered()->projectName, "FRAME");

    // The project holds what the JSON lists (counted in the JSON itself).
    const Json doc = Json::parse(exampleJson());
    store::AppState s;
    store::openProject(s, (projects.path() / "FRAME.dirc").string());
    EXPECT_EQ(s.Control.NodeCount, static_cast<int>(doc["nodes"].size()));
    EXPECT_EQ(s.Control.ElementCount, static_cast<int>(doc["elements"].size()));
    EXPECT_EQ(s.Control.MaterialSetCount, static_cast<int>(doc["materials"].size()));
    EXPECT_EQ(s.Control.LoadCaseCount, static_cast<int>(doc["load_cases"].size()));
    EXPECT_EQ(s.Control.ProjectTitle, doc["title"].get<std::string>());
}

TEST_F(ModelExchangeTest, WithoutAMainWindowDirectoryTheProjectGoesBesideTheSourceFile)
{
    // With no main-window directory, the project and the remembered directory both follow the
    // source file's directory.
    state.Project.ProjectDir.clear();
    dialogs.queueFile(writeJson(exampleJson()).string());
    dialogs.queueInput("OTHER");
    EXPECT_TRUE(exchange().importJson());
    EXPECT_TRUE(fs::exists(sources.path() / "OTHER.dirc"));
    EXPECT_EQ(remembered()->projectDir, sources.dir());
}

TEST_F(ModelExchangeTest, CancelledChoosersAndNamesWriteNothing)
{
    const fs::path json = writeJson(exampleJson());
    const auto before = snapshot(projects.path());
    // Nothing is queued, so the chooser returns as cancelled and the import reports false.
    EXPECT_FALSE(exchange().importJson()); // the chooser is cancelled
    EXPECT_FALSE(exchange().importDxf());
    dialogs.queueFile(json.string());
    // An empty input stands for the cancelled name box.
    dialogs.queueInput(""); // the name box is cancelled
    EXPECT_FALSE(exchange().importJson());
    dialogs.queueFile(json.string());
    // The space makes the name invalid, and the same rename warning as the text-save check is
    // shown.
    dialogs.queueInput("TWO WORDS");
    EXPECT_FALSE(exchange().importJson());
    EXPECT_TRUE(contains(lastBox(), "A Filename cannot contain")) << lastBox();
    // The whole directory is compared, and no project was remembered by any of the four attempts.
    EXPECT_EQ(snapshot(projects.path()), before);
    EXPECT_FALSE(remembered());
}

// Each invalid model is refused with the problem under its JSON path and the file's own
// path, and the directory, which holds a project already, stays as it was.
TEST_F(ModelExchangeTest, InvalidModelsAreRefusedByPathAndWriteNothing)
{
    // A project already sits in the directory, so the test can show a refused import leaves
    // existing files untouched.
    copyExample(projects);
    const auto before = snapshot(projects.path());
    const Json example = Json::parse(exampleJson());
    // Each case gives a label, a function producing the JSON text and a fragment the error box
    // must contain.
    const struct {
        const char* what;
        std::function<std::string()> text;
        const char* message;
    } cases[] = {
        {"a node that does not exist",
         [&] {
             Json j = example;
             // Paths count from zero while messages count from one: elements[3] is "Element 4".
             j["elements"][3]["nodes"][1] = 999;
             return j.dump();
         },
         "elements[3].nodes: Element 4 refers to node 999"},
        {"a negative modulus",
         [&] {
             Json j = example;
             // The second material is "Material set 2", and the value is printed in full as
             // -200000000.
             j["materials"][1]["E"] = -2e8;
             return j.dump();
         },
         "materials[1].E: Material set 2 has a negative modulus E = -200000000."},
        {"a double quote in the title",
         [&] {
             Json j = example;
             // A double quote in the title is refused, and the same "title: a double quote" reason
             // appears for the generator form below.
             j["title"] = "The \"best\" deck";
             return j.dump();
         },
         "title: a double quote"},
        {"a duplicate node number",
         [&] {
             Json j = example;
             j["nodes"][2]["number"] = 2;
             return j.dump();
         },
         "nodes[2]"},
        {"broken JSON", [] { return std::string("{\"nodes\": [1, 2,"); }, "line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes are cleared per case so back() and lastBox() refer to this case only.
        dialogs.clear();
        const fs::path json = writeJson(c.text());
        dialogs.queueFile(json.string());
        // Every case queues a valid name, so the refusal comes from the model and not from the
        // name.
        dialogs.queueInput("NEW");
        EXPECT_FALSE(exchange().importJson());
        ASSERT_FALSE(dialogs.boxes().empty());
        EXPECT_EQ(dialogs.boxes().back().title, "Import model (JSON)");
        EXPECT_EQ(dialogs.boxes().back().icon, ui::Icon::Critical);
        // The box names the source file's path and states that nothing was written.
        EXPECT_TRUE(contains(lastBox(), json.string() + " cannot be imported")) << lastBox();
        EXPECT_TRUE(contains(lastBox(), "nothing was written")) << lastBox();
        EXPECT_TRUE(contains(lastBox(), c.message)) << lastBox();
        EXPECT_EQ(snapshot(projects.path()), before);
    }
    EXPECT_FALSE(remembered());
}

TEST_F(ModelExchangeTest, AnExistingProjectIsReplacedOnlyWhenConfirmed)
{
    // The copied example is the FLOOR project.
    copyExample(projects); // FLOOR
    const auto before = snapshot(projects.path());
    Json j = Json::parse(exampleJson());
    j["title"] = "Replacement";
    const fs::path json = writeJson(j.dump());

    dialogs.queueFile(json.string());
    // "floor" in lower case is treated as the existing FLOOR, so the replace question is asked.
    dialogs.queueInput("floor"); // another letter case is the same project
    dialogs.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(exchange().importJson());
    // Two boxes: the name input, then the OK/Cancel question that quotes the name as typed.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[1].buttons, ui::Buttons::OkCancel);
    EXPECT_TRUE(contains(dialogs.boxes()[1].text, "A project named floor already exists")) << dialogs.boxes()[1].text;
    EXPECT_EQ(snapshot(projects.path()), before);
    EXPECT_FALSE(remembered());

    dialogs.queueFile(json.string());
    dialogs.queueInput("FLOOR");
    dialogs.queueAnswer(ui::Answer::Ok);
    // With OK, FLOOR is rewritten from the JSON, its title now "Replacement".
    EXPECT_TRUE(exchange().importJson());
    store::AppState s;
    store::openProject(s, (projects.path() / "FLOOR.dirc").string());
    EXPECT_EQ(s.Control.ProjectTitle, "Replacement");
    EXPECT_EQ(s.Control.NodeCount, static_cast<int>(j["nodes"].size()));
    EXPECT_EQ(remembered()->projectName, "FLOOR");
}

TEST_F(ModelExchangeTest, ExportedJsonImportsBackByteForByte)
{
    const fs::path master = copyExample(projects);
    // Opening the example gives the export a current project.
    store::openProject(state, master.string());
    // The save chooser may return a name without extension; the export adds ".json".
    const fs::path json = sources.path() / "floor-model"; // the chooser's name without extension
    dialogs.queueFile(json.string());
    EXPECT_TRUE(exchange().exportJson());
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_TRUE(dialogs.fileRequests()[0].save);
    // The save chooser proposes the project directory followed directly by FLOOR.json, so dir()
    // ends with a separator.
    EXPECT_EQ(dialogs.fileRequests()[0].directory, projects.dir() + "FLOOR.json");
    const fs::path written = sources.path() / "floor-model.json";
    ASSERT_TRUE(fs::exists(written));
    EXPECT_EQ(dialogs.boxes().back().title, "Export model (JSON)");
    // 20 nodes and 31 elements are the example project's counts.
    EXPECT_TRUE(contains(lastBox(), "Wrote " + written.string() + ": 20 nodes, 31 elements")) << lastBox();

    // Replacing the JSON file is asked; refused, the file stays.
    writeFile(written, "{}");
    dialogs.queueFile(written.string());
    dialogs.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(exchange().exportJson());
    EXPECT_EQ(readFile(written), "{}");
    dialogs.queueFile(written.string());
    dialogs.queueAnswer(ui::Answer::Ok);
    EXPECT_TRUE(exchange().exportJson());

    TempDir target;
    // An empty directory becomes the main window's, so the re-import lands beside nothing else.
    state.Project.ProjectDir = target.dir();
    dialogs.queueFile(written.string());
    // The same name FLOOR makes the file names of both directories match one for one.
    dialogs.queueInput("FLOOR");
    ASSERT_TRUE(exchange().importJson()) << lastBox();
    const auto original = snapshot(projects.path()), copy = snapshot(target.path());
    ASSERT_EQ(original.size(), copy.size());
    // Every file must match byte for byte, so export then import loses nothing of the project.
    for (const auto& [file, bytes] : original) {
        ASSERT_TRUE(copy.contains(file)) << file;
        EXPECT_TRUE(copy.at(file) == bytes) << file << " differs";
    }
}

TEST_F(ModelExchangeTest, ExportWithoutAnOpenProjectSaysSo)
{
    // No project name means no open project: the chooser is never shown and the box asks the user
    // to open the project.
    state.Project.ProjectName.clear();
    EXPECT_FALSE(exchange().exportJson());
    EXPECT_TRUE(dialogs.fileRequests().empty());
    EXPECT_TRUE(contains(lastBox(), "open the project")) << lastBox();
}

// A cross of two lines on layer A, split where they cross, and a line of layer B from the
// end of one: nodes (0,0) (10,0) (5,-5) (5,5) (5,0) (10,5), elements 2 + 2 + 1; the sets
// are placeholders the box lists.
TEST_F(ModelExchangeTest, DxfDrawingBecomesAProjectWithItsNotesShown)
{
    // DXF group codes in pairs: 0 starts an entity, 8 gives its layer, 10/20 the start x and y,
    // 11/21 the end x and y.
    const std::string entities = "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n10\n21\n0\n"
                                 "0\nLINE\n8\nA\n10\n5\n20\n-5\n11\n5\n21\n5\n"
                                 "0\nLINE\n8\nB\n10\n10\n20\n0\n11\n10\n21\n5\n";
    const fs::path file = sources.path() / "plan.dxf";
    // The entities are wrapped in a minimal ENTITIES section closed by ENDSEC and EOF.
    writeFile(file, "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n");

    // Bad options are refused before anything is read or written (the layers are not
    // asked once the tolerance is refused).
    const struct {
        // Answers are consumed in this order; a case stops at the answer that is refused.
        std::vector<std::string> answers; // name, tolerance, layers
        const char* message;
    } refused[] = {
        {{"PLAN", "abc"}, "The tolerance must be a distance of 0 or more, not \"abc\"."},
        {{"PLAN", "-1"}, "The tolerance must be a distance of 0 or more"},
        {{"PLAN", "", "A=0"}, "Layers take LAYER=SET with sets 1 to 999, not \"A=0\"."},
        {{"PLAN", "", "A, B=2"}, "not \"A\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        dialogs.queueFile(file.string());
        for (const std::string& a : c.answers) dialogs.queueInput(a);
        EXPECT_FALSE(exchange().importDxf());
        EXPECT_TRUE(contains(lastBox(), c.message)) << lastBox();
        // The project directory stays empty after every refusal.
        EXPECT_TRUE(snapshot(projects.path()).empty());
    }

    dialogs.clear();
    dialogs.queueFile(file.string());
    dialogs.queueInput(""); // the name: cancelled
    EXPECT_FALSE(exchange().importDxf());
    dialogs.queueFile(file.string());
    dialogs.queueInput("PLAN");
    dialogs.queueInput("0.001");
    // Layer B goes to set 1 and A to set 2, which gives the two material sets counted below.
    dialogs.queueInput("B=1, A=2");
    ASSERT_TRUE(exchange().importDxf()) << lastBox();
    EXPECT_EQ(dialogs.boxes().back().title, "Import DXF drawing");
    EXPECT_TRUE(contains(lastBox(), "Project PLAN was written. Please note:")) << lastBox();
    store::AppState s;
    store::openProject(s, (projects.path() / "PLAN.dirc").string());
    EXPECT_EQ(s.Control.NodeCount, 6);
    EXPECT_EQ(s.Control.ElementCount, 5);
    EXPECT_EQ(s.Control.MaterialSetCount, 2);
    EXPECT_EQ(remembered()->projectName, "PLAN");
}

TEST_F(ModelExchangeTest, GeneratedDeckHasTheGridItsFormDescribes)
{
    // The default form proposes the main window's project directory.
    shell::GrillageForm f = shell::defaultGrillageForm(state);
    EXPECT_EQ(f.directory, projects.dir());
    f.name = "DECK";
    f.spans = "10 12";
    // Three spacings, separated by commas or semicolons, give the four girders counted below.
    f.spacings = "2, 2; 2";
    f.transversePerSpan = "3";
    f.skew = "20";
    f.edgeGirderSet = "E=3e7, A=0.7, I=0.2, G=1.2e7, J=0.01";
    f.selfWeight = "-25";
    f.lineLoad = "-9";
    f.lineGirders = "2 3";
    f.pointLoad = "-100";
    f.pointSpan = "2";
    f.pointPosition = "0.5";
    f.pointGirder = "4";
    ASSERT_TRUE(exchange().generate(f)) << lastBox();
    store::AppState s;
    store::openProject(s, (projects.path() / "DECK.dirc").string());
    // 4 girders; node lines along them: 2 spans of 4 segments, 9 lines. Elements: 4 x 8
    // along, 9 x 3 across. Sets: girder, edge girder, transverse. Cases: self-weight and
    // the imposed loads.
    EXPECT_EQ(s.Control.NodeCount, 4 * 9);
    EXPECT_EQ(s.Control.ElementCount, 4 * 8 + 9 * 3);
    EXPECT_EQ(s.Control.MaterialSetCount, 3);
    EXPECT_EQ(s.Control.LoadCaseCount, 2);
    EXPECT_EQ(remembered()->projectName, "DECK");
    {
        // One set per support line: the outer lines held against turning about X as well.
        shell::GrillageForm three = f;
        three.name = "DECK3";
        three.spans = "10 12 10";
        // Three spans need four support lines, one set each; the outer two also hold rotation
        // about X.
        three.supportLines = "z,rx; z; z; z,rx";
        ASSERT_TRUE(exchange().generate(three)) << lastBox();
        store::AppState d;
        store::openProject(d, (projects.path() / "DECK3.dirc").string());
        // Three codes per node; as read here, the second marks a held Z and the third a held
        // rotation about X.
        const auto codes = store::readIntArray(d, d.file(store::FileSlot::Boundary),
                                               3 * std::int64_t{d.Control.NodeCount}, store::ShortFile::Refuse);
        std::vector<int> rx; // rotation-X codes of the support nodes, by node
        for (std::int64_t k = 1; k <= d.Control.NodeCount; ++k)
            if (codes[3 * (k - 1) + 1]) rx.push_back(codes[3 * (k - 1) + 2]);
        // Four support lines times four girders gives 16 support nodes.
        ASSERT_EQ(rx.size(), 4u * 4u); // 4 lines of 4 girders
        // Two outer lines of four girders give 8 nodes held about X.
        EXPECT_EQ(std::count(rx.begin(), rx.end(), 1), 8) << "only the two outer lines are held about X";
    }

    // The same again is asked about and, refused, leaves the project alone.
    const auto before = snapshot(projects.path());
    // Generating DECK again asks about replacing it; Cancel refuses.
    dialogs.queueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(exchange().generate(f));
    EXPECT_TRUE(contains(lastBox(), "already exists")) << lastBox();
    EXPECT_EQ(snapshot(projects.path()), before);
}

// Every bad entry of the form is named by its field, all of them in one box, and nothing
// is written.
TEST_F(ModelExchangeTest, GeneratorFormErrorsNameTheirFields)
{
    using F = shell::GrillageForm;
    // Each case changes one field of the default form, which is otherwise valid: two spans and
    // five girders, as the messages show.
    const struct {
        const char* what;
        std::function<void(F&)> change;
        const char* message;
    } cases[] = {
        {"no spans", [](F& f) { f.spans = " "; }, "Spans: give at least one length"},
        {"a span that is not a number", [](F& f) { f.spans = "18, x"; }, "Spans: \"x\" is not a number."},
        {"a zero spacing", [](F& f) { f.spacings = "2.4 0"; }, "Girder spacings: 0 is not a positive length."},
        {"a skew too large", [](F& f) { f.skew = "85"; }, "Skew angle: must lie between -80 and 80 degrees."},
        {"a skew of words", [](F& f) { f.skew = "steep"; }, "Skew angle: \"steep\" is not a number."},
        {"a fractional member count", [](F& f) { f.transversePerSpan = "2.5"; },
         "Transverse members per span: must be a whole number from 0 to 1000."},
        {"a girder set missing J", [](F& f) { f.girderSet = "E=3e7, A=0.5, I=0.1, G=1.2e7"; },
         "Girders: give J (a section takes E, A, I, G and J)."},
        {"an unknown property", [](F& f) { f.girderSet = "E=3e7, A=0.5, I=0.1, G=1.2e7, J=0.01, K=1"; },
         "Girders: \"K=1\" is not one of"},
        {"a negative depth", [](F& f) { f.transverseSet = "E=3e7, G=1.2e7, B=0.3, D=-1"; },
         "materials[1].D: must be a positive number"},
        {"no transverse set", [](F& f) { f.transverseSet = ""; }, "Transverse members: give the transverse members'"},
        {"no vertical support", [](F& f) { f.supportZ = false; }, "Supports: the support lines must at least hold"},
        {"a support line without z", [](F& f) { f.supportLines = "z,rx;rx;z"; },
         "Supports: every support line must at least hold the Z displacement."},
        {"a set for two of three lines", [](F& f) { f.supportLines = "z,rx;z"; },
         "Supports: give one set for every support line: 3 lines for 2 spans."},
        {"a support word", [](F& f) { f.supportLines = "z;fixed;z"; }, "Supports: give the locked dofs among z, rx"},
        {"a line load without girders", [](F& f) { f.lineLoad = "-9"; }, "Line load: give the girders"},
        {"a line load on girder 7",
         [](F& f) {
             f.lineLoad = "-9";
             f.lineGirders = "2, 7";
         },
         "Line load: girder \"7\" does not exist (the deck has 5 girders)."},
        {"a point load off the deck",
         [](F& f) {
             f.pointLoad = "-100";
             f.pointSpan = "3";
             f.pointPosition = "1.5";
             f.pointGirder = "1";
         },
         "Point load: span \"3\" does not exist (the deck has 2 spans)."},
        {"a point load position beyond the span",
         [](F& f) {
             f.pointLoad = "-100";
             f.pointSpan = "1";
             f.pointPosition = "1.5";
             f.pointGirder = "1";
         },
         "Point load: the position \"1.5\" must be a fraction of the span from 0 to 1."},
        {"a point load between transverse lines",
         [](F& f) {
             f.pointLoad = "-100";
             f.pointSpan = "1";
             f.pointPosition = "0.3";
             f.pointGirder = "1";
         },
         "load_cases[0].nodal_loads[0]"},
        {"a name with a dot", [](F& f) { f.name = "DECK.1"; }, "Project name: \"DECK.1\" holds a character"},
        {"no directory", [](F& f) { f.directory = ""; }, "Directory: give the directory"},
        {"a missing directory", [](F& f) { f.directory += "gone"; }, "gone is not a directory."},
        {"a double quote in the title", [](F& f) { f.title = "A \"B\""; }, "title: a double quote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        F f = shell::defaultGrillageForm(state);
        c.change(f);
        EXPECT_FALSE(exchange().generate(f));
        // Each case raises exactly one box, holding the heading and the named problem.
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.boxes()[0].title, "Generate grillage");
        EXPECT_TRUE(contains(lastBox(), "The grillage cannot be generated")) << lastBox();
        EXPECT_TRUE(contains(lastBox(), c.message)) << lastBox();
        // The fixture's project directory was empty, and it stays so.
        EXPECT_TRUE(snapshot(projects.path()).empty());
    }
    // Several problems come in one box.
    dialogs.clear();
    F f = shell::defaultGrillageForm(state);
    f.spans = "a";
    f.skew = "90";
    EXPECT_FALSE(exchange().generate(f));
    // Both faults, spans and skew, are gathered, and their count is given in the one box.
    EXPECT_TRUE(contains(lastBox(), "(2 problems)")) << lastBox();
    EXPECT_FALSE(remembered());
}

} // namespace
