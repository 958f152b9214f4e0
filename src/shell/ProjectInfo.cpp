#include "shell/ProjectInfo.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "store/Extensions.h"
#include "store/ModelFiles.h"

#include <sstream>
#include <variant>

namespace vkr::shell {

std::string projectInfoText(const store::AppState& s)
{
    using common::shortestDecimal;
    std::ostringstream o;
    const int sys = (s.Control.SystemType >= 0 && s.Control.SystemType <= 3) ? s.Control.SystemType : 0;
    o << "Master Filename: " << s.Project.ProjectName << "\n";
    o << "Directory      : " << s.Project.ProjectDir << "\n";
    o << "Title          : " << s.Control.ProjectTitle << "\n";
    o << "Engineer       : " << s.Control.Engineer << "\n";
    o << "System         : " << s.Shell.SystemTypeNames[static_cast<std::size_t>(sys)] << "\n";
    o << "Force Unit     : " << s.Control.ForceUnit << "\n";
    o << "Length Unit    : " << s.Control.LengthUnit << "\n";
    o << "Nodes          : " << s.Control.NodeCount << "\n";
    o << "Elements       : " << s.Control.ElementCount << "\n";
    o << "Material Sets  : " << s.Control.MaterialSetCount << "\n";
    o << "Load Cases     : " << s.Control.LoadCaseCount << "\n";
    o << "Max Load Recs  : " << s.Control.MaxLoadRecords << "\n";
    o << "\nFile table\n";
    for (std::size_t i = 0; i < s.FileTable.size(); ++i)
        if (!s.FileTable[i].empty()) o << common::rightAlign(std::to_string(i), 4) << "  " << s.FileTable[i] << "\n";
    o << "\nLoad cases\n";
    o << "   #  Case      Factor  MaxRecords  Title\n";
    for (int i = 1; i <= s.Control.LoadCaseCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        o << common::rightAlign(std::to_string(i), 4)
          << common::rightAlign(std::to_string(s.Cases.LoadCaseNumbers[k]), 6)
          << common::rightAlign(shortestDecimal(s.Cases.LoadFactors[k]), 12)
          << common::rightAlign(std::to_string(s.Cases.LoadCaseMaxRecords[k]), 12) << "  "
          << store::loadCaseTitle(s, s.Cases.LoadCaseNumbers[k]) << "\n";
    }
    // The named combinations, envelopes and springs, when the project has them; a damaged
    // extensions file is said here rather than stopping the summary.
    try {
        const store::ProjectExtensions x = store::readExtensions(s);
        if (!x.combinations.empty()) {
            o << "\nCombinations\n";
            for (const auto& c : x.combinations) o << "  " << c.name << ": " << store::factorsText(c) << "\n";
        }
        if (!x.envelopes.empty()) {
            o << "\nEnvelopes\n";
            for (const auto& e : x.envelopes) {
                o << "  " << e.name << ":";
                for (std::size_t k = 0; k < e.of.size(); ++k) {
                    const auto& m = e.of[k];
                    o << (k ? ", " : " ")
                      << (std::holds_alternative<int>(m) ? "LC" + std::to_string(std::get<int>(m))
                                                         : std::get<std::string>(m));
                }
                o << "\n";
            }
        }
        if (!x.movingLoads.empty()) {
            o << "\nMoving loads\n";
            for (const auto& m : x.movingLoads)
                o << "  " << m.name << ": vehicle " << m.vehicle << " on lane " << m.lane << ", impact factor "
                  << common::shortestDecimal(m.impact) << "\n";
        }
        if (!x.springs.empty() || !x.endSprings.empty()) {
            o << "\nSprings\n";
            if (!x.springs.empty())
                o << "  " << x.springs.size() << (x.springs.size() == 1 ? " node" : " nodes")
                  << " on elastic supports\n";
            if (!x.endSprings.empty())
                o << "  " << x.endSprings.size() << (x.endSprings.size() == 1 ? " element" : " elements")
                  << " with semi-rigid ends\n";
        }
        if (x.hasLoads()) {
            o << "\nLoads beyond the load files\n";
            if (!x.memberLoads.empty())
                o << "  " << x.memberLoads.size() << (x.memberLoads.size() == 1 ? " member load" : " member loads")
                  << " varying over part of an element\n";
            if (!x.areaLoads.empty())
                o << "  " << x.areaLoads.size() << (x.areaLoads.size() == 1 ? " area load" : " area loads") << "\n";
        }
        for (const std::string& p : store::extensionProblems(s, x)) o << "Warning: " << p << "\n";
    } catch (const Error& e) {
        o << "\nWarning: " << e.what() << "\n";
    }
    o << "\nResult blocks  : " << s.Blocks.ResultBlockCount;
    for (int j = 1; j <= s.Blocks.ResultBlockCount; ++j)
        o << (j == 1 ? " (last elements " : ", ") << s.Blocks.ResultBlockEnds[static_cast<std::size_t>(j)];
    o << (s.Blocks.ResultBlockCount ? ")" : "") << "\n";
    return o.str();
}

} // namespace vkr::shell
