#pragma once
// Resource numbers of table tools and the tree and workspace commands (File
// New, check, activate, duplicate, extend, go to maximum, insert and delete,
// cut-off, symmetry, batch edit).
// The lists at the end name what this part of the program asks every
// language pack for (see res/Resource.h for their meaning).

#include "res/Resource.h"

namespace res {

// ---- layouts, controls, commands, strings and help contexts
constexpr int ID_GO_TO_MAXIMUM = 32780;       // go to the maximum intensity
constexpr int ID_DELETE_CPLANES = 32785;      // delete the selected C-planes
constexpr int ID_DELETE_GAMMAS = 32787;       // delete the selected gamma angles
constexpr int ID_INSERT_CPLANE = 32781;       // insert a C-plane
constexpr int ID_INSERT_GAMMA = 32783;        // insert a gamma angle
constexpr int ID_CUTOFF = 32791;              // cut-off
constexpr int ID_SYMMETRY = 32789;            // symmetry
constexpr int ID_BATCH_EDIT = 32772;          // batch edit
constexpr int ID_DUPLICATE_CHECKED = 32773;   // duplicate the checked photometries
constexpr int ID_DUPLICATE_SELECTED = 32798;  // duplicate the selected tree item
constexpr int ID_ACTIVATE_SELECTED = 32784;   // activate the window of the selected tree item
constexpr int ID_TOGGLE_CHECK = 32788;        // toggle the check box of the selected tree item
constexpr int ID_CHECK_ALL = 32799;           // check every tree item
constexpr int ID_UNCHECK_ALL = 32800;         // uncheck every tree item
constexpr int ID_EXTEND_TO_180 = 32802;       // extend a half-space table to 180 degrees

namespace tools {
constexpr std::initializer_list<int> kCommandIds = {ID_GO_TO_MAXIMUM, ID_DELETE_CPLANES, ID_DELETE_GAMMAS, ID_INSERT_CPLANE, ID_INSERT_GAMMA, ID_CUTOFF, ID_SYMMETRY, ID_BATCH_EDIT, ID_DUPLICATE_CHECKED, ID_DUPLICATE_SELECTED, ID_ACTIVATE_SELECTED, ID_TOGGLE_CHECK, ID_CHECK_ALL, ID_UNCHECK_ALL, ID_EXTEND_TO_180};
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
} // namespace tools

} // namespace res
