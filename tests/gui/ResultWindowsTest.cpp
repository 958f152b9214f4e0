// The result windows driven through their widgets: what they list equals what
// `vkrq5 report` prints, the menu and the buttons between them, printing and saving.
#include "app/cli/Options.h"
#include "common/Numbers.h"
#include "engine/MovingResultSource.h"
#include "reports/CantileverFixture.h"
#include "reports/Envelope.h"
#include "reports/ReportCommand.h"
#include "reports/windows/FraSaveToTxt.h"
#include "reports/windows/FrmResult.h"
#include "shell/windows/FrmActivity.h"
#include "store/DirectoryMemory.h"
#include "store/Extensions.h"
#include "support/QtApp.h"
#include "support/RecordingNavigator.h"
#include "support/RecordingPrintDevice.h"
#include "support/ScriptedDialogs.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/QtPrintDevice.h"
#include "ui/qt/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace vkr::test {
namespace {

using reports::ResultKind;
using Lines = std::vector<std::string>;

struct OpenedFiles final : ui::TextEditor {
    bool open(const std::string& path) override { return opened.push_back(path), true; }
    Lines opened;
};

class ResultWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtApp();
        master = fixture.writeProjectFiles();
        store::openProject(state, master);
        session.navigator = &navigator;
    }
    std::unique_ptr<reports::FrmResult> open(ResultKind kind)
    {
        auto w = std::make_unique<reports::FrmResult>(session, kind);
        EXPECT_TRUE(w->Form_Load());
        w->show();
        return w;
    }
    // The lines `vkrq5 report` writes to its output.
    Lines commandOutput(std::vector<std::string> args)
    {
        args.insert(args.begin(), master);
        store::AppState s;
        std::ostringstream out, err;
        EXPECT_TRUE(reports::runReportCommand(vkr::cli::parseReportCommand(args), s, out, err)) << err.str();
        Lines lines;
        std::stringstream in(out.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    Cantilever fixture;
    std::string master;
    store::AppState state;
    ui::ScriptedDialogs dialogs;
    ui::NullEventPump pump;
    OpenedFiles editor;
    ui::RecordingPrintDevice printer;
    store::Session session{state, dialogs, pump, editor, printer};
    ui::RecordingNavigator navigator;
};

Lines headLines(const reports::FrmResult& w)
{
    Lines lines;
    std::stringstream in(w.TxtHead->toPlainText().toStdString());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST_F(ResultWindows, ListsAndSummariesEqualTheReportCommand)
{
    struct Case {
        ResultKind kind;
        const char* name;
        const char* choice; // the load-case box entry
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {ResultKind::Displacements, "displacements", "Combination", {"--combination"}},
        {ResultKind::Displacements, "displacements", "3", {"--case", "3"}},
        {ResultKind::Stresses, "stresses", "Combination", {"--combination"}},
        {ResultKind::Stresses, "stresses", "1", {"--case", "1"}},
        {ResultKind::Reactions, "reactions", "Combination", {}},
        {ResultKind::Reactions, "reactions", "1", {"--case", "1"}},
        {ResultKind::Volumes, "volumes", nullptr, {}},
    };
    for (const Case& c : cases) {
        auto w = open(c.kind);
        if (c.choice) w->CboLC->setCurrentText(c.choice);
        std::vector<std::string> args{c.name};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Lines out = commandOutput(args);
        // The command prints the heading, the table, an empty line and the summary.
        const Lines head = headLines(*w);
        const Lines list = w->LstData->lines();
        ASSERT_GE(out.size(), head.size() + list.size()) << c.name;
        EXPECT_EQ(Lines(out.begin(), out.begin() + static_cast<long>(head.size())), head) << c.name << c.choice;
        EXPECT_EQ(Lines(out.begin() + static_cast<long>(head.size()),
                        out.begin() + static_cast<long>(head.size() + list.size())),
                  list)
            << c.name;
        EXPECT_FALSE(list.empty()) << c.name;
        if (!w->summary) continue;
        // The summary rows as the report prints them, rebuilt from the window's labels.
        for (int r = 0; r < 3; ++r) {
            const auto& row = w->summary->rows[static_cast<std::size_t>(r)];
            std::string line = common::rightAlign(row[0]->text().toStdString(), 14);
            const int widths[] = {10, 14, 10, 14};
            for (int k = 1; k < 5; ++k)
                line +=
                    common::rightAlign(row[static_cast<std::size_t>(k)]->text().trimmed().toStdString(), widths[k - 1]);
            EXPECT_EQ(out[out.size() - 4 + static_cast<std::size_t>(r)], line) << c.name;
        }
        // Each number ends where its column's heading ends.
        w->show();
        QApplication::processEvents();
        for (int k = 1; k < 5; ++k) {
            const QLabel* value = w->summary->rows[0][static_cast<std::size_t>(k)];
            const QFontMetrics fm(value->font());
            const int right = value->mapTo(w.get(), QPoint(value->contentsRect().right(), 0)).x();
            const int textRight = (value->alignment() & Qt::AlignRight)
                                      ? right
                                      : right - value->contentsRect().width() + fm.horizontalAdvance(value->text());
            int headingRight = -10000;
            const int top = w->summary->rows[0][0]->mapTo(w.get(), QPoint(0, 0)).y();
            for (const QLabel* l : w->summary->findChildren<QLabel*>()) {
                if (l->mapTo(w.get(), QPoint(0, 0)).y() >= top) continue; // the headings' row only
                const QFontMetrics hm(l->font());
                const int right = l->mapTo(w.get(), QPoint(l->contentsRect().right(), 0)).x();
                const int aligned = (l->alignment() & Qt::AlignRight)
                                        ? right
                                        : right - l->contentsRect().width() + hm.horizontalAdvance(l->text());
                if (std::abs(aligned - textRight) < std::abs(headingRight - textRight)) headingRight = aligned;
            }
            EXPECT_NEAR(textRight, headingRight, 2) << c.name << " column " << k;
        }
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ResultWindows, TheStressWindowChoosesACombinationWithAMovingLoad)
{
    // A 10 kN wheel walked along the cantilever, its effect times 1.2, with 2 x it beside
    // case 1. At the root the wheel gives 0 at the support and -10 x 4 = -40 at the tip, so
    // the combination's moment there runs from -40 + 0 to -40 + 2 x 1.2 x (-40) = -136, the
    // shear concurrent with the smallest being 10 + 2 x 1.2 x 10 = 34.
    engine::installMovingResultSource();
    store::ProjectExtensions x;
    x.vehicles = {{"AX", {{10, 0}}, 0}};
    x.lanes = {{"TIPLANE", {{{0, 0}}, {{4, 0}}}, 0.5}};
    x.movingLoads = {{"TIP", "AX", "TIPLANE", std::nullopt, 0.2}};
    x.combinations = {{"CM", {{1, 1.0}}, {{"TIP", 2.0}}}};
    store::writeExtensions(state, x);

    auto w = open(ResultKind::Stresses);
    QStringList choices;
    for (int i = 0; i < w->CboLC->count(); ++i) choices << w->CboLC->itemText(i);
    EXPECT_EQ(choices, (QStringList{"Combination", "1", "3", "CM", "TIP"}));
    w->CboLC->setCurrentText("CM");
    const Lines head = headLines(*w);
    const Lines list = w->LstData->lines();
    ASSERT_FALSE(head.empty());
    EXPECT_EQ(head.front(), "Combination CM: 1 x LC1 + 2 x TIP x 1.2");
    const Lines out = commandOutput({"stresses", "--combo", "CM"});
    ASSERT_GE(out.size(), head.size() + list.size());
    EXPECT_EQ(Lines(out.begin(), out.begin() + static_cast<long>(head.size() + list.size())), [&] {
        Lines both = head;
        both.insert(both.end(), list.begin(), list.end());
        return both;
    }());
    // Element 1, section 0: the moment's lines, each extreme on its own with its position.
    const auto root = std::find_if(list.begin(), list.end(),
                                   [](const std::string& l) { return l.find("Moment") != std::string::npos; });
    ASSERT_NE(root, list.end());
    ASSERT_NE(root + 1, list.end());
    EXPECT_NE(root->find("max      -40.00  TIP fwd 0"), std::string::npos) << *root;
    EXPECT_NE((root + 1)->find("min     -136.00  TIP fwd 4"), std::string::npos) << *(root + 1);
    EXPECT_TRUE(dialogs.boxes().empty());

    // Its CSV keeps the concurrent shear of the governing position.
    const reports::ResultTable t =
        reports::envelopeReport(state, "CM", reports::EnvelopeKind::Stresses, {1}, reports::readElementRecords(state));
    const auto min = std::find_if(t.csv.rows.begin(), t.csv.rows.end(),
                                  [](const auto& r) { return r[0] == "1" && r[2] == "Moment" && r[3] == "min"; });
    ASSERT_NE(min, t.csv.rows.end());
    EXPECT_NEAR(std::stod((*min)[4]), -136.0, 1e-9);
    EXPECT_NEAR(std::stod((*min)[7]), 34.0, 1e-9);
}

TEST_F(ResultWindows, TypedListsUnitWeightAndMaterialSetRebuildTheTable)
{
    auto d = open(ResultKind::Displacements);
    d->CboList->clearEditText();
    QTest::keyClicks(d->CboList->lineEdit(), "2 9");
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text,
              "Invalid node no. 9 is found.\n==> Maximum nodes =  3\nPlease specify a new one.");
    // Node 2 stays; the box remembers the lists applied while typing.
    ASSERT_EQ(d->LstData->lines().size(), 1u);
    EXPECT_EQ(d->LstData->lines()[0].substr(0, 5), "    2");
    EXPECT_GE(d->CboList->findText("2"), 0);

    auto s = open(ResultKind::Stresses);
    s->CboMat->setCurrentText("2");
    EXPECT_TRUE(s->LstData->lines().empty());
    EXPECT_EQ(s->summary->rows[0][1]->text(), "- - -");

    auto v = open(ResultKind::Volumes);
    EXPECT_EQ(v->LblUnitUnitWt->text(), "(kN / m^3)");
    v->TxtUnitWT->clear();
    QTest::keyClicks(v->TxtUnitWT, "2400");
    // 0.08 m^3 of set 1 at 2400 kN/m^3.
    EXPECT_EQ(v->LstData->lines()[5], "  Total Weight  =             192.000  kN");
}

TEST_F(ResultWindows, ButtonsLeadToTheOtherResultWindowsAndCloseReturnsToTheMainWindow)
{
    auto d = open(ResultKind::Displacements);
    EXPECT_EQ(d->objectName(), "FrmResDisp");
    ASSERT_NE(d->findChild<QPushButton*>("CmdStress"), nullptr);
    d->findChild<QPushButton*>("CmdReaction")->click();
    QApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    using Step = ui::RecordingNavigator::Step;
    using ui::WindowId;
    auto r = open(ResultKind::Reactions);
    EXPECT_EQ(r->findChild<QPushButton*>("CmdGraphics")->text(), "&Graphics");
    r->findChild<QPushButton*>("CmdCloseReaction")->click();
    EXPECT_FALSE(r->isVisible());
    // Graphics from the displacements comes back to them built again; from the reactions
    // it returns to the main window.
    auto d2 = open(ResultKind::Displacements);
    d2->CmdGraphics->click();
    QApplication::processEvents();
    auto r2 = open(ResultKind::Reactions);
    r2->CmdGraphics->click();
    QApplication::processEvents();
    EXPECT_EQ(navigator.requests,
              (std::vector<ui::RecordingNavigator::Request>{{Step::Replace, WindowId::ResultReactions},
                                                            {Step::Back, WindowId::MainData},
                                                            {Step::OpenAfresh, WindowId::Graphics},
                                                            {Step::Replace, WindowId::Graphics}}));
    // A build without the graphics window says so.
    navigator.missing.insert(WindowId::Graphics);
    auto d3 = open(ResultKind::Displacements);
    dialogs.clear();
    d3->CmdGraphics->click();
    EXPECT_TRUE(d3->isVisible());
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST_F(ResultWindows, TheResultsMenuOpensEachWindowAfresh)
{
    TempDir home;
    state.Project.ProgramDir = home.dir();
    store::writeDirectoryMemory(home.dir(), {fixture.dir.dir(), "CANTI"});
    session.navigator = nullptr; // the main window brings its own factory
    shell::FrmActivity main(session);
    main.show();
    const std::pair<const char*, const char*> items[] = {{"MnuDispl", "FrmResDisp"},
                                                         {"mnuStress", "FrmResStress"},
                                                         {"MnuReaction", "FrmResReaction"},
                                                         {"mnuVolume", "FrmResVolume"}};
    for (const auto& [menu, window] : items) {
        ASSERT_TRUE(main.findChild<QAction*>(menu)->isEnabled()) << menu;
        main.findChild<QAction*>(menu)->trigger();
        EXPECT_FALSE(main.isVisible());
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible()) shown = w;
        ASSERT_NE(shown, nullptr) << window;
        EXPECT_FALSE(shown->findChild<ui::qt::ListBox*>("LstData")->lines().empty());
        shown->close();
        QApplication::processEvents();
        EXPECT_TRUE(main.isVisible());
    }
    // The stress window's button opens the displacement window in its place.
    main.findChild<QAction*>("mnuStress")->trigger();
    QWidget* stress = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FrmResStress" && w->isVisible()) stress = w;
    ASSERT_NE(stress, nullptr);
    stress->findChild<QPushButton*>("CmdDisp")->click();
    QApplication::processEvents();
    int dispShown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().startsWith("FrmRes")) dispShown += w->objectName() == "FrmResDisp";
    EXPECT_EQ(dispShown, 1);
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ResultWindows, SavePanelWritesTextAndCsvAndOpensTheEditor)
{
    auto w = open(ResultKind::Reactions);
    w->CboLC->setCurrentText("1");
    w->CmdFile->click();
    reports::FraSaveToTxt* panel = w->FraSave;
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title(), "<< Save Reactions to Text File >>");
    EXPECT_EQ(panel->LblCurrentProject->text(), "Current Project : CANTI");
    EXPECT_EQ(panel->TxtFileSave->text(), "CANTI");
    EXPECT_FALSE(panel->CmdViewFile->isEnabled());

    panel->TxtFileSave->clear();
    QTest::keyClicks(panel->TxtFileSave, "r.");
    EXPECT_EQ(panel->TxtFileSave->text(), "CANTI");
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Please Rename ...");

    panel->TxtFileSave->clear();
    QTest::keyClicks(panel->TxtFileSave, "reac");
    panel->CmdSaveFile->click();
    EXPECT_EQ(readFile(fixture.dir.path() / "reac.TXT"), "    1       15.00        0.00      -60.00\r\n");
    panel->OptSaveCsv->click();
    EXPECT_EQ(panel->LblExtension->text(), " .csv");
    panel->CmdSaveFile->click();
    EXPECT_EQ(readFile(fixture.dir.path() / "reac.csv"),
              "Node,Rz-Reac (kN),Mx-Moment (kN-m),My-Moment (kN-m)\r\n1,15,0,-60\r\n");
    ASSERT_EQ(panel->FileListSave->count(), 1);
    EXPECT_EQ(panel->FileListSave->item(0)->text(), "reac.csv");
    EXPECT_TRUE(panel->CmdViewFile->isEnabled());
    panel->CmdViewFile->click();
    EXPECT_EQ(editor.opened, Lines{fixture.dir.dir() + "reac.csv"});
    panel->CmdCloseSaveFile->click();
    EXPECT_FALSE(panel->isVisible());
}

bool havePdfToText() { return std::system("command -v pdftotext > /dev/null 2>&1") == 0; }

TEST_F(ResultWindows, PrintingFromTheWindowGoesToAPdfWhosePathIsShown)
{
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TempDir out;
    setenv("VKRQ5_PRINT_PDF_DIR", out.path().c_str(), 1);
    ui::qt::QtPrintDevice pdf;
    unsetenv("VKRQ5_PRINT_PDF_DIR");
    store::Session pdfSession{state, dialogs, pump, editor, pdf};
    reports::FrmResult w(pdfSession, ResultKind::Stresses);
    ASSERT_TRUE(w.Form_Load());
    w.CboLC->setCurrentText("1");
    state.Print.PrintPageNo = 3;
    w.findChild<QPushButton*>("CdmPrtStress")->click();
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].title, "Message");
    const std::string path = pdf.lastOutputFile();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(dialogs.boxes()[1].text, "The printout was saved as a PDF file:\n" + path);

    const std::string txt = path + ".txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + path + "' '" + txt + "'").c_str()), 0);
    const std::string text = readFile(txt);
    for (const std::string& part :
         {std::string("VELKARIS-Q5 for Windows"), std::string("Page : 3"), std::string("Project : Cantilever check"),
          std::string("Filename : CANTI"), std::string("Engineer : S. Wong"), std::string("> Load Case Stresses"),
          std::string("Load Case 1 (Factor = 1.5): Tip load"), std::string("> Summary of Selected Results")})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    for (const std::string& line : w.LstData->lines()) EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Dark pixels across the middle row of a picture with one vertical line.
int lineWidthInPixels(const QImage& image)
{
    int dark = 0;
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

TEST(PrintedLineWidths, PaperCountsPrinterPixelsAndTheScreenScreenPixels)
{
    qtApp();
    // On paper a width unit is 1/600 inch: an element line of width 7 is 0.3 mm.
    TempDir out;
    ui::qt::QtPrintDevice printer((out.path() / "w.pdf").string());
    printer.setLineWidth(7);
    EXPECT_NEAR(printer.penWidthMillimetres(), 0.296, 0.001);
    printer.setLineWidth(4);
    EXPECT_NEAR(printer.penWidthMillimetres(), 0.169, 0.001);

    // The same canvas draws screen and paper: at 600 dpi a width-7 line covers 7 pixels,
    // on a 96 dpi picture a width-2 line 2 pixels.
    struct Case {
        double dpi, unitsPerInch;
        int width, pixels;
    };
    for (const Case c : {Case{600, ui::qt::QtCanvas::PrinterPixelsPerInch, 7, 7},
                         Case{600, ui::qt::QtCanvas::PrinterPixelsPerInch, 4, 4},
                         Case{96, ui::qt::QtCanvas::ScreenPixelsPerInch, 2, 2}}) {
        QImage image(static_cast<int>(c.dpi), static_cast<int>(c.dpi), QImage::Format_RGB32);
        image.fill(Qt::white);
        const int dpm = static_cast<int>(c.dpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dpm), image.setDotsPerMeterY(dpm);
        QPainter painter(&image);
        ui::qt::QtCanvas canvas(painter, image, c.unitsPerInch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        canvas.setLineWidth(c.width);
        canvas.line(720, 100, 720, 1340);
        painter.end();
        EXPECT_NEAR(lineWidthInPixels(image), c.pixels, 1) << c.dpi << " " << c.width;
    }
}

} // namespace
} // namespace vkr::test
