/*
 * Drives the project-data window over a shared store::AppState. It reads the counts in the Control
 * block to decide which commands are offered, and it asks through ui::Dialogs for the node,
 * element and material-set counts and the current load case, writing each answer straight back
 * into that state. Listings, printing and editor preparation go to other functions, and each call
 * is wrapped so that an Error becomes a critical message box and a false or empty result. The
 * strings in Current.LoadCaseFiles drive the contents listing and the check marks. quit saves the
 * control data, then reports model-check problems without stopping the exit.
 */
#include "input/MainData.h"

#include "store/ModelCheck.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "input/EditorData.h"
#include "store/DirectoryMemory.h"
#include "store/LoadCases.h"
#include "store/ModelCheck.h"
#include "store/ModelFiles.h"
#include "store/ProjectFiles.h"
#include "ui/Dialogs.h"

#include <cmath>

namespace vkr::input {

namespace {

// The texts and capacity for one count prompt; limitText is followed in the warning by the
// capacity written through common::blankLed.
struct CountRule {
    const char* prompt;
    const char* title;
    int limit;
    const char* limitText;
};

// MaterialSets breaks out of the switch, so the return after it serves that case and any value
// outside the three enumerators; control never runs off the end without a result.
CountRule ruleOf(ModelCount count)
{
    switch (count) {
    case ModelCount::Nodes:
        return {"Please input total number of Nodes\nfor this Project", "Node Data", store::MaxNodes,
                "Maximum nodes limited to  "};
    case ModelCount::Elements:
        return {"Please input total number of Elements\nfor this Project", "Element Data", store::MaxElements,
                "Maximum elements limited to  "};
    case ModelCount::MaterialSets: break;
    }
    return {"Please input total number of Material Sets\nfor this Project", "Material Data", store::MaxMaterialSets,
            "Maximum material sets limited to  "};
}

// Returns a reference into the state so that askCount can store the new count in place; any
// unlisted value falls through to the material-set count, as in ruleOf.
std::int32_t& countOf(store::AppState& s, ModelCount count)
{
    switch (count) {
    case ModelCount::Nodes: return s.Control.NodeCount;
    case ModelCount::Elements: return s.Control.ElementCount;
    case ModelCount::MaterialSets: break;
    }
    return s.Control.MaterialSetCount;
}

// Every number shown in labels, prompts and listings goes through this one formatter, so they all
// look alike.
std::string countText(std::int64_t n) { return common::blankLed(n); }

} // namespace

MainDataPresenter::MainDataPresenter(store::AppState& state, ui::Dialogs& dialogs, ui::PrintDevice& printer)
    : m_state(state), m_dialogs(dialogs), m_printer(printer)
{}

void MainDataPresenter::onLoad()
{
    m_state.clearStores();
    m_state.StatusTable[1].date = m_state.clock().dateText();
    m_state.StatusTable[1].start = m_state.clock().timeText();
}

MainDataInformation MainDataPresenter::information() const
{
    const auto& s = m_state;
    // A SystemType outside 0..3 (for example -1 or 7) falls back to entry 0, so the name lookup
    // stays within the first four entries.
    const int sys = (s.Control.SystemType >= 0 && s.Control.SystemType <= 3) ? s.Control.SystemType : 0;
    return {s.Shell.SystemTypeNames[static_cast<std::size_t>(sys)], countText(s.Control.NodeCount),
            countText(s.Control.ElementCount), countText(s.Control.LoadCaseCount),
            countText(s.Control.MaterialSetCount)};
}

bool MainDataPresenter::isEnabled(MainDataItem item) const
{
    const auto& s = m_state;
    const bool nodes = s.Control.NodeCount > 0, elements = s.Control.ElementCount > 0,
               sets = s.Control.MaterialSetCount > 0;
    // Load case 0 means no case is chosen; the load commands below all depend on this.
    const bool loadCase = s.Current.CurrentLoadCase != 0;
    switch (item) {
    case MainDataItem::Coor:
    case MainDataItem::Boun:
    case MainDataItem::ViewNodeData:
    case MainDataItem::PrtNodeData: return nodes;
    case MainDataItem::ElemConnec:
    case MainDataItem::HingeCode:
    case MainDataItem::ViewElemData:
    case MainDataItem::PrtElemData: return elements;
    // Offered when either count is positive, e.g. 12 nodes and 0 elements gives true.
    case MainDataItem::OverallData: return nodes || elements;
    case MainDataItem::Property:
    case MainDataItem::ViewMaterialData:
    case MainDataItem::PrtMaterialData: return sets;
    case MainDataItem::ListLoadCase: return s.Control.LoadCaseCount > 0;
    case MainDataItem::LoadTitle:
    case MainDataItem::LoadCaseContent:
    case MainDataItem::NodalLoad:
    case MainDataItem::ElementLoad:
    case MainDataItem::ViewLoadData:
    case MainDataItem::PrtLoadData:
    case MainDataItem::DeleteLoadCase: return loadCase;
    case MainDataItem::Graphics: break;
    }
    // Reached for Graphics and for any unlisted value: positive counts are not enough, because a
    // project must exist and its .coor file must be on disk.
    return s.hasProject() && store::projectFileExists(s, s.fileName(".coor"));
}

bool MainDataPresenter::askCount(ModelCount count)
{
    const CountRule rule = ruleOf(count);
    std::int32_t& value = countOf(m_state, count);
    // The current count is the default, so an OK with the text untouched gives the same number and
    // returns false below.
    const std::string answer = m_dialogs.input(rule.prompt, rule.title, std::to_string(value));
    // An empty answer (cancel or a cleared field) leaves the count as it was.
    if (answer.empty()) return false;
    // Any negative number read from the answer is taken as its magnitude.
    const double v = std::fabs(common::leadingNumber(answer));
    // The capacity test uses the unrounded magnitude, so with a limit of 500 an answer of 500.6 is
    // refused.
    if (v > rule.limit) {
        m_dialogs.message("Exceeds capacity of the program.\n" + std::string(rule.limitText) +
                              common::blankLed(std::int64_t{rule.limit}) + "\nPlease specify a new one.",
                          "Warning", ui::Icon::Critical);
        return false;
    }
    const std::int32_t n = common::roundHalfEven(v);
    // An unchanged count returns false so the window skips its refresh.
    if (n == value) return false;
    value = n;
    return true;
}

bool MainDataPresenter::prepare(ui::WindowId editor)
{
    // Only Error is caught here; any other exception type passes on to the caller.
    try {
        prepareEditor(m_state, editor);
        return true;
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
}

std::optional<reports::Listing> MainDataPresenter::view(ListingKind kind)
{
    try {
        switch (kind) {
        case ListingKind::Nodes: return reports::nodeDataView(m_state);
        case ListingKind::Elements: return reports::elementDataView(m_state);
        case ListingKind::Materials: return reports::materialDataView(m_state);
        case ListingKind::Loads: return reports::loadDataView(m_state);
        // All breaks out, so the full listing after the switch also serves any unlisted kind.
        case ListingKind::All: break;
        }
        return reports::allDataView(m_state);
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return std::nullopt;
    }
}

bool MainDataPresenter::print(ListingKind kind)
{
    try {
        switch (kind) {
        case ListingKind::Nodes: return reports::printNodeData(m_state, m_printer, m_dialogs);
        case ListingKind::Elements: return reports::printElementData(m_state, m_printer, m_dialogs);
        case ListingKind::Materials: return reports::printMaterialData(m_state, m_printer, m_dialogs);
        case ListingKind::Loads: return reports::printLoadData(m_state, m_printer, m_dialogs);
        // Same dispatch as view; the report function's own result is returned, so a declined print
        // gives false.
        case ListingKind::All: break;
        }
        return reports::printAllData(m_state, m_printer, m_dialogs);
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return false;
    }
}

bool MainDataPresenter::chooseLoadCase()
{
    auto& s = m_state;
    std::string prompt = "No. of Load Cases =" + countText(s.Control.LoadCaseCount) + "\n";
    // The table LoadCaseNumbers is read from index 1 up to LoadCaseCount; the list is left out
    // when there are no cases.
    if (s.Control.LoadCaseCount > 0) {
        prompt += "(Case:";
        for (int i = 1; i <= s.Control.LoadCaseCount; ++i)
            prompt += (i > 1 ? "," : "") + countText(s.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)]);
        prompt += ")\n\n";
    }
    prompt += "Please input the current load case no....";
    const std::string answer = m_dialogs.input(prompt, "Load Case no.", std::to_string(s.Current.CurrentLoadCase));
    if (answer.empty()) return false;
    const double v = std::fabs(common::leadingNumber(answer));
    // The test uses the unrounded value, so 3.2 while case 3 is current passes here, rounds back
    // to 3 below and chooses that case again.
    if (v == s.Current.CurrentLoadCase) return false;
    if (v > store::MaxLoadCases) {
        m_dialogs.message("Exceeds capacity of the program.\nMaximum load cases limited to  " +
                              countText(store::MaxLoadCases) + "\nPlease reentry a new load case.",
                          "Warning", ui::Icon::Critical);
        return false;
    }
    const int number = common::roundHalfEven(v);
    // The caption is set before the case is loaded, so it shows the number even when the load
    // below fails.
    m_loadCaseCaption = "&Load case no." + countText(number);
    // Zero only deselects: no file is read and the slots are kept.
    if (number == 0) {
        s.Current.CurrentLoadCase = 0;
        return true;
    }
    try {
        store::chooseLoadCase(s, number);
    } catch (const Error& e) {
        // A damaged load-case file: the case is chosen but starts empty, as a new one.
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        // After a read failure every slot is emptied, so the markers and contents show nothing for
        // this case.
        for (auto& f : s.Current.LoadCaseFiles) f.clear();
        s.Current.LoadCaseCounts.fill(0);
        // Pending is set from whether loadCaseIndex gives 0 for this number.
        s.Current.NewLoadCasePending = store::loadCaseIndex(s, number) == 0;
        return true;
    }
    // The box appears only for a case with a file on disk, and slot 0 supplies its title.
    if (store::projectFileExists(s, store::loadCaseFileName(s, number)))
        m_dialogs.message("Current Load Case no." + countText(number) + "\n\nTitle : " + s.Current.LoadCaseFiles[0],
                          "Information", ui::Icon::Information);
    return true;
}

bool MainDataPresenter::editLoadTitle()
{
    auto& s = m_state;
    // Slot 0 of LoadCaseFiles holds the title, which is why the prompt and its default read it.
    if (s.Current.CurrentLoadCase == 0) return false;
    const std::string prompt = "Current Load Case no." + countText(s.Current.CurrentLoadCase) +
                               "\nTitle : " + s.Current.LoadCaseFiles[0] + "\n\nPlease input a new title if you like.";
    const std::string answer = m_dialogs.input(prompt, "Load Title", s.Current.LoadCaseFiles[0]);
    // An empty answer keeps the old title.
    if (answer.empty()) return false;
    s.Current.LoadCaseFiles[0] = answer;
    const std::string lc = store::loadCaseFileName(s, s.Current.CurrentLoadCase);
    // For a case not yet on disk, the new title stays in memory only and is written when the case
    // is saved.
    if (!store::projectFileExists(s, lc)) return true;
    try {
        // The case's file name is recorded before SaveTxt runs; if the save fails, the title stays
        // changed in memory and true is still returned.
        s.loadCaseFile(s.Current.CurrentLoadCase) = lc;
        store::SaveTxt(s, lc, store::LoadCaseFile);
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
    }
    return true;
}

reports::Listing MainDataPresenter::loadCaseContents() const
{
    const auto& s = m_state;
    reports::Listing l;
    l.caption = "<< Load Case Contents >>";
    l.heading = {"Load case no." + std::to_string(s.Current.CurrentLoadCase) + " : " + s.Current.LoadCaseFiles[0],
                 std::string(8, ' ') + "Load Type" + std::string(22, ' ') + "Status"};
    const char* rows[] = {" 1) Nodal Forces / Displacements", " 2) Point Load on Element", " 3) Uniform Load",
                          " 4) Volume Load"};
    // k starts at 1 because slot 0 is the title; slots 1 to 4 match the four rows, and a non-empty
    // slot is marked "O.K.".
    for (std::size_t k = 1; k <= 4; ++k)
        l.lines.push_back(common::padRight(rows[k - 1], 40) + (s.Current.LoadCaseFiles[k].empty() ? " -" : "O.K."));
    return l;
}

std::optional<reports::Listing> MainDataPresenter::loadCaseList()
{
    const auto& s = m_state;
    reports::Listing l;
    l.caption = "<< List of Load Cases >>";
    l.heading = {"Total no. of load cases =" + countText(s.Control.LoadCaseCount),
                 "Load case no." + std::string(8, ' ') + "Title"};
    // The numbers are copied and then sorted, so the listing runs in numeric order and the table
    // itself is left as it is.
    std::vector<int> numbers;
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i)
        numbers.push_back(s.Cases.LoadCaseNumbers[static_cast<std::size_t>(i)]);
    store::sortLoadCaseNumbers(numbers);
    // One unreadable case file drops the whole listing, not just its line.
    try {
        for (int n : numbers) {
            // Read from each case's file without touching the current case.
            const std::string title = store::loadCaseTitle(s, n);
            l.lines.push_back("    " + common::padRight(countText(n), 12) + (title.empty() ? "     -" : title));
        }
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
        return std::nullopt;
    }
    return l;
}

bool MainDataPresenter::deleteLoadCase()
{
    auto& s = m_state;
    if (s.Current.CurrentLoadCase == 0) return false;
    const auto answer = m_dialogs.message("Load case no." + std::to_string(s.Current.CurrentLoadCase) +
                                              " will be deleted.\n\nPlease confirm ......",
                                          "Message", ui::Icon::Question, ui::Buttons::OkCancel);
    if (answer != ui::Answer::Ok) return false;
    // A file is assumed when the state records one for the case or one exists on disk; otherwise
    // there is nothing to delete.
    const bool hasFile = !s.loadCaseFile(s.Current.CurrentLoadCase).empty() ||
                         store::projectFileExists(s, store::loadCaseFileName(s, s.Current.CurrentLoadCase));
    try {
        // A failed delete is reported, but the current case is still given up below.
        if (hasFile) store::deleteCurrentLoadCase(s);
    } catch (const Error& e) {
        m_dialogs.message(e.what(), ui::ErrorTitle, ui::Icon::Critical);
    }
    // A case never saved has nothing on disk: giving it up is all there is to do.
    for (auto& f : s.Current.LoadCaseFiles) f.clear();
    s.Current.LoadCaseCounts.fill(0);
    s.Current.NewLoadCasePending = false;
    s.Current.CurrentLoadCase = 0;
    // The caption now names case 0, matching the cleared current case.
    m_loadCaseCaption = "&Load case no." + countText(0);
    return true;
}

LoadMarkers MainDataPresenter::loadMarkers() const
{
    const auto& s = m_state;
    LoadMarkers m;
    // With no current case, every marker stays false.
    if (s.Current.CurrentLoadCase == 0) return m;
    // Slots 2, 3 and 4 are marked as soon as they hold anything; slot 1 needs its values read
    // below.
    m.point = !s.Current.LoadCaseFiles[2].empty();
    m.uniform = !s.Current.LoadCaseFiles[3].empty();
    m.volume = !s.Current.LoadCaseFiles[4].empty();
    if (s.Current.LoadCaseFiles[1].empty()) return m;
    try {
        const auto values =
            store::readNodalValues(s, s.Current.LoadCaseFiles[1], s.Control.NodeCount, store::ShortFile::ZeroFill);
        // The boundary codes are indexed the same way as the nodal values, one per degree of
        // freedom.
        const auto codes = store::readModelArrays(s, store::ModelReading::AsStored).boundary;
        // Indices run from 1 to NodeCount × DofPerNode, and the product is taken in 64 bits. A
        // non-zero value on a free freedom (code 0) marks a force; on any other freedom it marks a
        // prescribed displacement. Both marks can be set together.
        for (std::int64_t i = 1; i <= std::int64_t{s.Control.NodeCount} * store::DofPerNode; ++i) {
            if (values[i] == 0.0) continue;
            if (codes[i] == 0) m.forces = true;
            else m.displacements = true;
        }
    } catch (const Error&) {
        // A file that cannot be read shows no mark; its editor names the fault when opened.
    }
    return m;
}

namespace {
// A box fits on the screen: the rest of the problems are counted.
constexpr std::size_t MaxProblemsShown = 20;
} // namespace

bool MainDataPresenter::quit()
{
    auto& s = m_state;
    // With every count at zero or below there is nothing to save, so the window leaves at once.
    if (s.Control.NodeCount <= 0 && s.Control.ElementCount <= 0 && s.Control.MaterialSetCount <= 0 &&
        s.Control.LoadCaseCount <= 0)
        return true;
    try {
        store::SaveControlAndDircectory(s);
    } catch (const Error& e) {
        // The counts live only in memory until this save: leaving now loses them, so the
        // engineer decides.
        const auto answer = m_dialogs.message(std::string(e.what()) + "\n\nThe project data could not be saved."
                                                                      "\nReturn to the main window without saving ?",
                                              ui::ErrorTitle, ui::Icon::Critical, ui::Buttons::OkCancel);
        return answer == ui::Answer::Ok;
    }
    try {
        // The directory memory is written only after the control data were saved.
        store::writeDirectoryMemory(s.Project.ProgramDir, {s.Project.ProjectDir, s.Project.ProjectName});
    } catch (const Error&) {
        // Remembering the project is a convenience; its files are saved.
    }
    // What the solution would refuse or warn about, told now rather than at the next
    // solution; the data are saved all the same, so a model can be entered in several
    // sittings.
    const std::vector<store::ModelProblem> found = store::checkProject(s);
    // Errors go first and warnings after them, so within the shown limit the problems that stop a
    // solution are listed first.
    std::vector<store::ModelProblem> problems = store::ofSeverity(found, store::Severity::Error);
    for (auto& w : store::ofSeverity(found, store::Severity::Warning)) problems.push_back(std::move(w));
    if (!problems.empty())
        m_dialogs.message("The data are saved. The model check found these problems; a solution stops at the "
                          "errors until they are mended:\n\n" +
                              store::problemLines(problems, MaxProblemsShown),
                          "Warning", ui::Icon::Warning);
    return true;
}

} // namespace vkr::input
