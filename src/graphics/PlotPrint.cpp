#include "graphics/PlotPrint.h"

#include "common/Numbers.h"
#include "graphics/ResultFiles.h"
#include "reports/PrintPipeline.h"
#include "reports/ReportCommon.h"
#include "store/Extensions.h"

namespace vkr::graphics {

namespace {
const char* yesNo(bool ticked) { return ticked ? "Yes" : "No"; }
} // namespace

std::vector<std::string> plotHeadLines(const store::AppState& s, const reports::LoadSelection& load)
{
    const std::string indent(7, ' '), factorIndent(10, ' ');
    if (load.isNamed() || load.isEnvelope()) {
        std::string factors;
        try {
            factors = load.isNamed() ? store::factorsText(reports::namedCombinationFactors(s, load.name))
                                     : envelopeMemberList(s, load.name);
        } catch (const Error&) {
            // The page still prints; the picture says why it is empty.
        }
        return {"",
                indent + (load.isNamed() ? "> LOAD CASE ==> Combination " : "> LOAD CASE ==> Envelope ") + load.name,
                factorIndent + (load.isNamed() ? "Load Factor : " : "Extremes of : ") + factors, ""};
    }
    const int loadCase = load.resultCase();
    const std::string caseLine = loadCase == Combination ? indent + "> LOAD CASE ==> Combined Load Cases"
                                                         : indent + "> LOAD CASE  " +
                                                               common::blankLed(static_cast<std::int64_t>(loadCase)) +
                                                               " :  " + drawingCaseTitle(s, loadCase);
    const std::string factorLine =
        loadCase == Combination ? factorIndent + "Load Factor : " + reports::factorList(s)
                                : factorIndent + "Load Factor = " + common::shortestDecimal(GetLoadFactor(s, loadCase));
    return {"", caseLine, factorLine, ""};
}

std::vector<std::vector<PrintedItem>> plotOptionRows(const ViewSettings& v)
{
    return {
        {{2592, "Print Options:"},
         {4104, "node Symbol ........."},
         {5832, yesNo(v.showSymbol)},
         {6912, "Element no. ............."},
         {8784, yesNo(v.showElem)}},
        {{4104, "Node no. ..............."},
         {5832, yesNo(v.showNode)},
         {6912, "Material set ............."},
         {8784, yesNo(v.showSet)}},
        {{4104, "Max results ............"},
         {5832, yesNo(v.showMax)},
         {6912, "Stress value ............"},
         {8784, yesNo(v.showStress)}},
        {{4104, "Rotate-X =" + v.rotateX + "  degree" + std::string(8, ' ') + "Rotate-Y =" + v.rotateY + " degree" +
                    std::string(8, ' ') + "Enlarge Scale =" + v.enlarge}},
    };
}

bool printPlot(store::AppState& s, ui::Dialogs& dialogs, ui::PrintDevice& printer, PlotView& view,
               const ViewSettings& settings, ui::Canvas* screen)
{
    if (!reports::confirmPrinting(dialogs, reports::PrintTitleGraphics)) return false;
    return printPlotPage(s, printer, view, settings, screen);
}

bool printPlotPage(store::AppState& s, ui::PrintDevice& printer, PlotView& view, const ViewSettings& settings,
                   ui::Canvas* screen)
{
    store::PrintState& ps = s.Print;
    ps.PrintGraphicsMode = true;

    reports::setPrintHeadLines(ps, plotHeadLines(s, settings.load));
    reports::ReservePrintLine(s, printer); // the page header and the head block

    for (const auto& row : plotOptionRows(settings)) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            printer.setCurrentX(row[i].x);
            printer.print(row[i].text, i + 1 == row.size());
        }
    }

    printer.setColor(ui::colors::Black);
    printer.setLineWidth(3);
    printer.rect(PlotPageX, PlotPageY, PlotPageX + view.pictureWidth(), PlotPageY + view.pictureHeight());

    view.draw(screen, settings, &printer, PlotPageX, PlotPageY);

    reports::restoreBodyFont(s, printer);
    ps.PrintGraphicsMode = false;
    ps.PrintHeaderPending = true;
    // As at the end of every document: a page that filled up has already been counted.
    if (!ps.PrintPageBreakOwed) ++ps.PrintPageNo;
    ps.PrintPageBreakOwed = false;
    return printer.endDoc();
}

} // namespace vkr::graphics
