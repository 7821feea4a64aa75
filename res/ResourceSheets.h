#pragma once
// Resource numbers of the characteristic sheets, the choice of sheet and the comparison table.
// The lists at the end name what this part of the program asks every
// language pack for (see res/Resource.h for their meaning).

#include "res/Resource.h"

namespace res {

// ---- layouts, controls, commands, strings and help contexts
constexpr int ID_CHARACTERISTICS = 32782;     // characteristic sheets
constexpr int ID_COMPARE_TABLE = 32776;       // comparison table

namespace sheets {
constexpr std::initializer_list<int> kCommandIds = {ID_CHARACTERISTICS, ID_COMPARE_TABLE};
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
} // namespace sheets

} // namespace res
