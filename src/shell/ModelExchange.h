#pragma once
#include "exchange/Grillage.h"
#include "store/AppState.h"
#include "ui/Dialogs.h"

#include <optional>
#include <string>
#include <vector>

// The Utility menu's models in and out: a JSON model imported or exported, a DXF drawing
// imported, a grillage generated. Everything the user is asked, every refusal and every
// "replace?" is decided here; the windows only show. A refused or cancelled step writes
// nothing, and an existing project is replaced only when the user confirms it.
namespace vkr::shell {

// The generator's form as typed. Lists take commas or blanks between their numbers; the
// material sets take "E=..,A=..,I=..,G=..,J=.." (a general section) or
// "E=..,G=..,B=..,D=.." (a solid rectangle, A, I and J derived).
struct GrillageForm {
    std::string directory, name, title, engineer;
    std::string forceUnit = "kN", lengthUnit = "m";
    std::string spans, spacings, skew = "0", transversePerSpan = "4";
    std::string girderSet, edgeGirderSet, transverseSet;
    bool supportZ = true, supportRx = false, supportRy = false;
    // One set of locked dofs per support line ("z,rx;z;z,rx"); empty: the boxes for every line.
    std::string supportLines;
    // Optional loads: self-weight in load case 1, the line and the point load together in
    // the next case.
    std::string selfWeight, lineLoad, lineGirders;
    std::string pointLoad, pointSpan, pointPosition, pointGirder;
};

// The captions of the form's fields, as the messages name them.
namespace form_caption {
inline constexpr const char* Directory = "Directory";
inline constexpr const char* Name = "Project name";
inline constexpr const char* Spans = "Spans";
inline constexpr const char* Spacings = "Girder spacings";
inline constexpr const char* Skew = "Skew angle";
inline constexpr const char* Transverse = "Transverse members per span";
inline constexpr const char* GirderSet = "Girders";
inline constexpr const char* EdgeGirderSet = "Edge girders";
inline constexpr const char* TransverseSet = "Transverse members";
inline constexpr const char* Supports = "Supports";
inline constexpr const char* SelfWeight = "Self-weight";
inline constexpr const char* LineLoad = "Line load";
inline constexpr const char* PointLoad = "Point load";
} // namespace form_caption

// The generator's parameters from the form, or every problem found, each starting with
// the caption of its field ("Spans: \"x\" is not a number.").
struct GrillageReading {
    std::optional<exchange::GrillageParameters> parameters;
    std::vector<std::string> problems;
};
GrillageReading readGrillageForm(const GrillageForm& form);

// The generator form's starting values: the main window's directory, a two-span deck.
GrillageForm defaultGrillageForm(const store::AppState& state);

class ModelExchange {
public:
    ModelExchange(store::AppState& state, ui::Dialogs& dialogs) : m_state(state), m_dialogs(dialogs) {}

    // Each returns true when it wrote a project and remembered it as the current one, so
    // the main window opens it on its next activation; false when the user cancelled or
    // the step was refused (with a box saying why).
    bool importJson();
    bool importDxf();
    // The form's problems or the generator's refusal are shown in one box.
    bool generate(const GrillageForm& form);
    // Writes the current project as a JSON model; true when a file was written (a box
    // names it).
    bool exportJson();

private:
    // The directory a new project goes to: the main window's, else the source file's.
    std::string targetDirectory(const std::string& sourceFile) const;
    // Asks for the project name (empty: cancelled or refused).
    std::string askName(const std::string& title, const std::string& proposal);
    // Writes the model as project `name` in `dir` after asking before replacing one;
    // `refusal` heads the box of the model's problems.
    bool write(const exchange::ProjectModel& model, const std::string& dir, const std::string& name,
               const std::string& title, const std::string& refusal, const std::vector<std::string>& notes,
               bool incompleteAllowed = false);
    void showProblems(const std::string& what, const std::vector<std::string>& problems, const std::string& title);

    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
};

} // namespace vkr::shell
