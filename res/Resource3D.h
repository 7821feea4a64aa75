#pragma once
// Resource numbers of the 3D page, the OpenGL view and the 3D comparison.
// The lists at the end name what this part of the program asks every
// language pack for (see res/Resource.h for their meaning).

#include "res/Resource.h"

namespace res {

// ---- layouts, controls, commands, strings and help contexts
constexpr int ID_COMPARE_3D = 32775;          // 3D comparison

namespace view3d {
constexpr std::initializer_list<int> kCommandIds = {ID_COMPARE_3D};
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
} // namespace view3d

} // namespace res
