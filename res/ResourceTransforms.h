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

// Layouts; each is also its dialog's help context.
constexpr int IDD_ORIENTATION = 411;          // COrientarDlg
constexpr int IDD_NEW_GRIDS = 414;            // CAngulosDlg
constexpr int IDD_SUBTRACTION = 417;          // CRestaDlg
constexpr int IDD_CONVERSION = 418;           // CCambioDlg

// Orientation: the three angles in degrees.
constexpr int IDC_ROT_Z = 1155;               // turn about the vertical axis
constexpr int IDC_ROT_Y = 1156;               // tilt within the C90-C270 plane
constexpr int IDC_ROT_X = 1157;               // tilt within the C0-C180 plane
// Subtraction: the minuend and the subtrahend.
constexpr int IDC_FIRST = 1023;
constexpr int IDC_SECOND = 1024;
// New angle grids: the system radios, the lists of sets and their grids.
constexpr int IDC_SYSTEM_C = 1000;
constexpr int IDC_SYSTEM_B = 1001;
constexpr int IDC_ANGLE_SETS = 1023;
constexpr int IDC_PLANE_SETS = 1024;
constexpr int IDC_ANGLE_GRID = 1151;
constexpr int IDC_PLANE_GRID = 1152;
// Format conversion: the radios of the targets 0..6, and the -90 degree turn.
constexpr int IDC_TARGET_FIRST = 1000;
constexpr int IDC_TARGET_LAST = 1006;
constexpr int IDC_REORIENT = 1031;

// The entries of the angle and plane sets: "n : first word word last".
constexpr int IDS_ANGLE_SET_FIRST = 57101;
constexpr int IDS_ANGLE_SET_LAST = 57119;
// "%1": the names of the photometries concerned, one a line.
constexpr int IDS_ORIENT_REFUSED = 65500;     // no usable angle spacing
constexpr int IDS_CONVERT_FAILED = 65501;     // a conversion was refused
constexpr int IDS_NO_TYPE_B_EULUMDAT = 65502; // EULUMDAT holds type C only

constexpr int HELP_ORIENTATION = IDD_ORIENTATION;
constexpr int HELP_NEW_GRIDS = IDD_NEW_GRIDS;
constexpr int HELP_SUBTRACTION = IDD_SUBTRACTION;
constexpr int HELP_CONVERSION = IDD_CONVERSION;

namespace transforms {
constexpr std::initializer_list<int> kCommandIds = {ID_ORIENTATION, ID_SUBTRACTION, ID_NEW_GRIDS, ID_CONVERT_FORMAT};
constexpr std::initializer_list<int> kHighWindowIds = {};
constexpr std::initializer_list<int> kRequiredStrings = {
    57101, 57102, 57103, 57104, 57105, 57106, 57107, 57108, 57109, 57110,
    57111, 57112, 57113, 57114, 57115, 57116, 57117, 57118, 57119,
    IDS_ORIENT_REFUSED, IDS_CONVERT_FAILED, IDS_NO_TYPE_B_EULUMDAT};
constexpr std::initializer_list<int> kFileNameStrings = {IDS_ORIENT_REFUSED, IDS_CONVERT_FAILED,
                                                         IDS_NO_TYPE_B_EULUMDAT};
constexpr std::initializer_list<int> kRequiredDialogs = {IDD_ORIENTATION, IDD_NEW_GRIDS,
                                                         IDD_SUBTRACTION, IDD_CONVERSION};
constexpr std::initializer_list<int> kRequiredFrames = {};
constexpr std::initializer_list<int> kRequiredPanels = {};
constexpr std::initializer_list<int> kRequiredMenuBars = {};
constexpr std::initializer_list<int> kRequiredMenus = {};
constexpr std::initializer_list<int> kRequiredToolBars = {};
constexpr std::initializer_list<int> kRequiredBitmaps = {};
constexpr std::initializer_list<IntegerFormat> kIntegerFormatStrings = {};
} // namespace transforms

} // namespace res
