#pragma once
// Resource numbers of the 2D and LCS pages, the diagram drawer and the file-open preview.
// The lists at the end name what this part of the program asks every
// language pack for (see res/Resource.h for their meaning).

#include "res/Resource.h"

namespace res {

// ---- layouts, controls, commands, strings and help contexts

// 2D diagram page (layout IDD_2DVIEW)
constexpr int IDC_2D_MODE_PLANES = 1000;    // radio: C-plane curves
constexpr int IDC_2D_MODE_CONES = 1001;     // radio: cone curves
constexpr int IDC_2D_AREA = 1179;           // drawing area
constexpr int IDC_2D_COLOUR1 = 1180;        // colour of curve 1 (the maximum's plane or cone)
constexpr int IDC_2D_ANGLE1 = 1181;         // angle of curve 1 (shown only)
constexpr int IDC_2D_SHOW1 = 1182;
constexpr int IDC_2D_SHOW2 = 1183;
constexpr int IDC_2D_COLOUR2 = 1184;
constexpr int IDC_2D_ANGLE2 = 1185;
constexpr int IDC_2D_OPPOSITE2 = 1186;      // opposite angle of curve 2 (shown only)
constexpr int IDC_2D_SHOW3 = 1187;
constexpr int IDC_2D_COLOUR3 = 1188;
constexpr int IDC_2D_ANGLE3 = 1189;
constexpr int IDC_2D_OPPOSITE3 = 1190;
constexpr int IDC_2D_SHOW4 = 1191;
constexpr int IDC_2D_COLOUR4 = 1192;
constexpr int IDC_2D_ANGLE4 = 1193;
constexpr int IDC_2D_OPPOSITE4 = 1194;
constexpr int IDC_COPY_DIAGRAM = 1313;      // copy button of the 2D and LCS pages

// LCS page (layout IDD_LCS)
constexpr int IDC_LCS_MODE_LAMP = 1000;     // radio: per cent of lamp lumens
constexpr int IDC_LCS_MODE_LUMINAIRE = 1001;   // radio: per cent of luminaire lumens
constexpr int IDC_LCS_MODE_LUMENS = 1002;   // radio: lumens
constexpr int IDC_LCS_AREA = 1203;          // drawing area
constexpr int IDC_LCS_RATING = 1204;        // rating text
constexpr int IDC_LCS_COLOUR_FL = 1291;     // zone colours 1291 .. 1300: FL FM FH FVH BL BM BH BVH UL UH
constexpr int IDC_LCS_RATING_LABEL = 1301;
constexpr int IDC_LCS_FORWARD = 1302;       // zone lines: forward, back, uplight
constexpr int IDC_LCS_BACK = 1303;
constexpr int IDC_LCS_UPLIGHT = 1304;

// File-open preview (extra panel of the open dialog)
constexpr int IDD_OPEN_PREVIEW = 670;
constexpr int IDC_PREVIEW_POLAR = 7640;
constexpr int IDC_PREVIEW_CARTESIAN = 7641;
constexpr int IDC_PREVIEW_INFO = 7642;      // header figures or why there is no preview

// images

// strings
constexpr int IDS_COPY_CAPTION = IDS_PICTURE_CAPTION;
constexpr int IDS_LCS_TITLE_LUMENS = 65151; // LCS diagram titles by mode
constexpr int IDS_LCS_TITLE_LAMP = 65152;
constexpr int IDS_LCS_TITLE_LUMINAIRE = 65153;
constexpr int IDS_LCS_FORWARD = 65157;      // forward direction, right of the diagram
constexpr int IDS_LCS_BACK = 65158;         // back direction, left of the diagram
// Texts of our own for the preview.
constexpr int IDS_PREVIEW_TOO_LARGE = 65480;   // "%1": the file's size
constexpr int IDS_PREVIEW_FAILED = 65481;      // "%1": why the file could not be read
constexpr int IDS_PREVIEW_SEVERAL = 65482;     // several files selected
constexpr int IDS_COPY_TOOLTIP = 65483;        // tooltip of the copy button

// help contexts
constexpr int HELP_OPEN = 2;                // the open dialog

namespace diagrams {
constexpr std::initializer_list<int> kCommandIds = {};
constexpr std::initializer_list<int> kHighWindowIds = {};
constexpr std::initializer_list<int> kRequiredStrings = {
    IDS_COPY_CAPTION, IDS_LCS_TITLE_LUMENS, IDS_LCS_TITLE_LAMP, IDS_LCS_TITLE_LUMINAIRE,
    IDS_LCS_FORWARD, IDS_LCS_BACK, IDS_PREVIEW_TOO_LARGE, IDS_PREVIEW_FAILED,
    IDS_PREVIEW_SEVERAL, IDS_COPY_TOOLTIP};
constexpr std::initializer_list<int> kFileNameStrings = {IDS_PREVIEW_TOO_LARGE, IDS_PREVIEW_FAILED};
constexpr std::initializer_list<int> kRequiredDialogs = {};
constexpr std::initializer_list<int> kRequiredFrames = {};
constexpr std::initializer_list<int> kRequiredPanels = {IDD_OPEN_PREVIEW};
constexpr std::initializer_list<int> kRequiredMenuBars = {};
constexpr std::initializer_list<int> kRequiredMenus = {};
constexpr std::initializer_list<int> kRequiredToolBars = {};
constexpr std::initializer_list<int> kRequiredBitmaps = {IDI_COPY};
constexpr std::initializer_list<IntegerFormat> kIntegerFormatStrings = {};
} // namespace diagrams

} // namespace res
