#pragma once
// Resource numbers of orientation, subtraction, new angle grids and format conversion.
// The lists at the end name what this part of the program asks every
// language pack for (see res/Resource.h for their meaning).

#include "res/Resource.h"

namespace res {

// ---- layouts, controls, commands, strings and help contexts
constexpr int ID_ORIENTATION = 32779;         // orientation
constexpr int ID_SUBTRACTION = 32777;         // subtraction
constexpr int ID_NEW_GRIDS = 32774;           // new angle grids
constexpr int ID_CONVERT_FORMAT = 32801;      // format conversion

namespace transforms {
constexpr std::initializer_list<int> kCommandIds = {ID_ORIENTATION, ID_SUBTRACTION, ID_NEW_GRIDS, ID_CONVERT_FORMAT};
constexpr std::initializer_list<int> kHighWindowIds = {};
constexpr std::initializer_list<int> kRequiredStrings = {};
constexpr std::initializer_list<int> kFileNameStrings = {};
constexpr std::initializer_list<int> kRequiredDialogs = {};
constexpr std::initializer_list<int> kRequiredFrames = {};
constexpr std::initializer_list<int> kRequiredPanels = {};
constexpr std::initializer_list<int> kRequiredMenuBars = {};
constexpr std::initializer_list<int> kRequiredMenus = {};
constexpr std::initializer_list<int> kRequiredToolBars = {};
constexpr std::initializer_list<int> kRequiredBitmaps = {};
constexpr std::initializer_list<IntegerFormat> kIntegerFormatStrings = {};
} // namespace transforms

} // namespace res
