#pragma once
#include "store/AppState.h"
#include "ui/Dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lists of the load-factor and additional-section panels.
namespace vkr::engine {

inline constexpr const char* LoadFactorHeading = " Load_case   Load_factor";
inline constexpr const char* SectionHeading = " Elem   Additional_Sections";

// One line per load case in table order (the factor ends at column 21), then an empty line.
std::vector<std::string> loadFactorLines(const store::AppState& s);

// One line per element with additional sections, read from the element records in
// IntStore (positions 1..Control.ElementCount*5), then an empty line.
std::vector<std::string> additionalSectionLines(const store::AppState& s);

// The number typed into the additional-sections box, as a count (a minus sign is
// ignored); nothing when it is beyond what an element can carry.
std::optional<int> additionalSectionCount(std::string_view text);
inline constexpr const char* AdditionalSectionsTooMany = "The number of additional sections must be 0 to 999.";

// A panel's close: when something changed, `write` saves it and the change is cleared.
// False when it cannot be written (said in an error box): the data stay in memory and the
// panel stays open, so nothing typed is lost.
bool saveWhenChanged(store::AppState& state, ui::Dialogs& dialogs, const std::function<void()>& write);

// The rules of "<< Load Factors >>", without the toolkit: the cases offered, the factor
// shown for one, what a typed factor becomes, and the save on closing.
class LoadFactorPanel {
public:
    LoadFactorPanel(store::AppState& state, ui::Dialogs& dialogs) : m_state(state), m_dialogs(dialogs) {}
    // Opening: the load-case choices (blank-led numbers, table order); nothing changed yet.
    std::vector<std::string> open();
    // The factor of the case at table position `index` (0 first), as the box shows it.
    std::string factorText(int index) const;
    // A typed factor: its leading number ("1.5x" is 1.5, "" is 0), stored at once.
    void setFactor(int index, const std::string& typed);
    std::vector<std::string> lines() const { return loadFactorLines(m_state); }
    // Closing: the control file is written when a factor changed. False when it cannot be
    // (said in a box): the factors stay in memory and the panel stays open.
    bool close();

private:
    store::AppState& m_state;
    ui::Dialogs& m_dialogs;
};

} // namespace vkr::engine
