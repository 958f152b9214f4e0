#pragma once
#include "design/DesignCriteria.h"

#include <string>

// The design windows remember the user's choices in "CriteriaQ5" in the program
// directory, shared by every project and every design window:
//   concrete,factor,steel,case
//   stirrup,tension bar,compression bar
//   "B","D","d'"
namespace vkr::design {

inline constexpr const char* CriteriaFileName = "CriteriaQ5";

// The file's full name: `programDir` (ending in "/") followed by "CriteriaQ5".
std::string criteriaPath(const std::string& programDir);

// Reads the file as far as it goes: a missing, short, malformed or foreign file is never
// reported, every field not read is 0 or empty and then takes its default. Choices out
// of range take their defaults (the all-sections window offers RB6 and RB9 only, so any
// stirrup other than RB9 is RB6 there), and a section text that reads as 0 becomes
// "20", "40" or "4".
DesignCriteria readCriteriaQ5(const std::string& programDir, DesignWindow window = DesignWindow::General);

// Applies those rules to choices as read.
DesignCriteria validateCriteria(DesignCriteria raw, DesignWindow window);

// The file's text for `criteria`. Throws vkr::Error when a section text holds a double
// quote, which the record format cannot store.
std::string criteriaText(const DesignCriteria& criteria);

// Writes the file anew through a temporary file, so a failed write leaves the old one;
// creates the program directory when missing. Throws vkr::Error on failure.
void SaveCriteriaQ5(const std::string& programDir, const DesignCriteria& criteria);

} // namespace vkr::design
