#pragma once
#include "store/AppState.h"
#include "ui/Dialogs.h"
#include "ui/PrintDevice.h"

#include <string>
#include <vector>

// The one print pipeline every printout goes through: a page header on every page, the
// document's head block under it, body lines counted against a fixed page depth, and a
// closing step that leaves the next job on a fresh page with the next page number. The
// page state lives in AppState::Print for the whole run, so page numbers carry on from
// one printout to the next.
//
// A text report is printed as:
//     if (!confirmPrinting(dialogs)) return;
//     setPrintHeadLines(state.Print, head);
//     if (!state.Print.PrintHeaderPending) PrintHeadBlock(state, printer);
//     for (line : body) printBodyLine(state, printer, line);
//     EndPrintDocument(state, printer);
// which is what printTextReport() does (a headless command leaves out the prompt).
namespace vkr::reports {

inline constexpr const char* ProductTitle = "VELKARIS-Q5 for Windows";
inline constexpr const char* ConfirmPrintingText = "Please make the printer ready,\nthen confirm your printing ...";

// Titles of the confirm-printing prompt.
inline constexpr const char* PrintTitleReport = "Message";
inline constexpr const char* PrintTitleGraphics = "Printing Graphics";
inline constexpr const char* PrintTitleDesignDrawing = "Print Design Results & Drawing";
inline constexpr const char* PrintTitleDrawingDesign = "Print Drawing & Design Results";
inline constexpr const char* PrintTitleDesignTable = "Print Table of Design Results";

// Asks the user to make the printer ready (question icon, OK/Cancel); true on OK.
bool confirmPrinting(ui::Dialogs& dialogs, const std::string& title = PrintTitleReport);

// Makes `lines` the head block of the document (PrintHeadLines 1..n, PrintHeadCount n).
void setPrintHeadLines(store::PrintState& print, const std::vector<std::string>& lines);

// Reserves the next body line, printing the page header and the head block first when a
// page begins. The caller then prints one line (printBodyLine does both).
void ReservePrintLine(store::AppState& s, ui::PrintDevice& printer);

// Prints the head block inline on a page in progress (a report or a section that starts
// while no page header is pending). Stops when the page fills up: the whole block then
// comes again under the next page header. Does nothing while a page header is pending,
// since that header brings the block with it.
void PrintHeadBlock(store::AppState& s, ui::PrintDevice& printer);

// Reserves one more line, prints it empty and ends the job; the next job starts on a
// fresh page numbered one above the last page printed. False when the device reports
// that the job failed.
bool EndPrintDocument(store::AppState& s, ui::PrintDevice& printer);

// ReservePrintLine, then `text` at X = PrintLeft.
void printBodyLine(store::AppState& s, ui::PrintDevice& printer, const std::string& text);

// Starts a report or a section of one inside a job: the head block becomes `head`, and
// when a page is already in progress it is printed inline.
void beginPrintSection(store::AppState& s, ui::PrintDevice& printer, const std::vector<std::string>& head);

// For callers that switched fonts for drawings: the printer back to the body font and the
// line height measured in it again.
void restoreBodyFont(store::AppState& s, ui::PrintDevice& printer);

// The whole calling order of a text report: prompt (false on Cancel, nothing printed),
// head block, body lines, end of document.
bool printTextReport(store::AppState& s, ui::PrintDevice& printer, ui::Dialogs& dialogs,
                     const std::vector<std::string>& head, const std::vector<std::string>& body);
// The same without the prompt, for a headless command: its user asked for the printout
// on the command line, and nobody is there to answer a box.
bool printTextReport(store::AppState& s, ui::PrintDevice& printer, const std::vector<std::string>& head,
                     const std::vector<std::string>& body);

// After a job from a window: tells the user where a PDF went ("Message"), or why the job
// failed (ui::ErrorTitle); nothing for a job that went to the printer.
void reportPrintOutcome(ui::PrintDevice& printer, ui::Dialogs& dialogs, bool ended);
std::string printedToFileText(const std::string& path);

} // namespace vkr::reports
