#pragma once
#include "design/DesignConstants.h"
#include "design/SectionDesign.h"

#include <string>
#include <vector>

namespace vkr::design {

// The texts of the general window's fields, as the printout writes them.
struct GeneralPrintFields {
    std::string widthText, depthText, coverText; // B, D, d' as typed
    std::string mText, vText, tText;             // forces as typed
};

// The general design printout's head block: 9 lines, the constants as their labels
// show them.
std::vector<std::string> generalPrintHead(const DesignConstantTexts& texts);

// Its 8 body lines: section, forces, governing steel, stirrup spacings and d/2.
std::vector<std::string> generalPrintBody(const GeneralPrintFields& fields, const SectionDesignResult& result);

} // namespace vkr::design
