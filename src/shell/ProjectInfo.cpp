#include "shell/ProjectInfo.h"

#include "common/Numbers.h"
#include "store/ModelFiles.h"

#include <sstream>

namespace vkr::shell {

std::string projectInfoText(const store::AppState& s)
{
    using common::shortestDecimal;
    std::ostringstream o;
    const int sys = (s.SystemType >= 0 && s.SystemType <= 3) ? s.SystemType : 0;
    o << "Master Filename: " << s.ProjectName << "\n";
    o << "Directory      : " << s.ProjectDir << "\n";
    o << "Title          : " << s.ProjectTitle << "\n";
    o << "Engineer       : " << s.Engineer << "\n";
    o << "System         : " << s.SystemTypeNames[static_cast<std::size_t>(sys)] << "\n";
    o << "Force Unit     : " << s.ForceUnit << "\n";
    o << "Length Unit    : " << s.LengthUnit << "\n";
    o << "Nodes          : " << s.NodeCount << "\n";
    o << "Elements       : " << s.ElementCount << "\n";
    o << "Material Sets  : " << s.MaterialSetCount << "\n";
    o << "Load Cases     : " << s.LoadCaseCount << "\n";
    o << "Max Load Recs  : " << s.MaxLoadRecords << "\n";
    o << "\nFile table\n";
    for (std::size_t i = 0; i < s.FileTable.size(); ++i)
        if (!s.FileTable[i].empty()) o << common::rightAlign(std::to_string(i), 4) << "  " << s.FileTable[i] << "\n";
    o << "\nLoad cases\n";
    o << "   #  Case      Factor  MaxRecords  Title\n";
    for (int i = 1; i <= s.LoadCaseCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        o << common::rightAlign(std::to_string(i), 4) << common::rightAlign(std::to_string(s.LoadCaseNumbers[k]), 6)
          << common::rightAlign(shortestDecimal(s.LoadFactors[k]), 12)
          << common::rightAlign(std::to_string(s.LoadCaseMaxRecords[k]), 12) << "  "
          << store::loadCaseTitle(s, s.LoadCaseNumbers[k]) << "\n";
    }
    o << "\nResult blocks  : " << s.ResultBlockCount;
    for (int j = 1; j <= s.ResultBlockCount; ++j)
        o << (j == 1 ? " (last elements " : ", ") << s.ResultBlockEnds[static_cast<std::size_t>(j)];
    o << (s.ResultBlockCount ? ")" : "") << "\n";
    return o.str();
}

} // namespace vkr::shell
