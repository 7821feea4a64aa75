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

// Tool dialogs; each is its own help context.
constexpr int IDD_EDIT_LOTES = 402;           // batch edit
constexpr int IDD_INSERT_ANGULO = 410;        // insert a C-plane or a gamma angle
constexpr int IDD_CORTE = 412;                // cut-off
constexpr int IDD_SIMETRIA = 415;             // symmetry
constexpr int HELP_EDIT_LOTES = IDD_EDIT_LOTES;
constexpr int HELP_INSERT_ANGULO = IDD_INSERT_ANGULO;
constexpr int HELP_CORTE = IDD_CORTE;
constexpr int HELP_SIMETRIA = IDD_SIMETRIA;

// Controls of the tool dialogs.
constexpr int IDC_SYMMETRY_0 = 1000;          // symmetry radio buttons 1000..1004 (Isym 0..4)
constexpr int IDC_SYMMETRY_4 = 1004;
constexpr int IDC_SCOPE_ALL = 1021;           // batch edit: the whole table
constexpr int IDC_SCOPE_SELECTION = 1022;     // batch edit: the selected cells
constexpr int IDC_OPERATOR = 1023;            // batch edit: comparison (combo box)
constexpr int IDC_THRESHOLD = 1025;           // batch edit: threshold of the comparison
constexpr int IDC_OP_SET = 1026;              // batch edit: operation radio buttons 1026..1029
constexpr int IDC_OP_MULTIPLY = 1027;
constexpr int IDC_OP_DIVIDE = 1028;
constexpr int IDC_OP_ADD = 1029;
constexpr int IDC_CONDITION = 1031;           // batch edit: only where the comparison holds
constexpr int IDC_INTERPOLATE = 1031;         // insert dialog: interpolate the new values
constexpr int IDC_SET_VALUE = 1090;           // batch edit: value, factor, divisor, addend
constexpr int IDC_FACTOR = 1091;
constexpr int IDC_DIVISOR = 1092;
constexpr int IDC_ADDEND = 1093;
constexpr int IDC_APPLY = 1094;               // batch edit: apply, undo, rescale buttons
constexpr int IDC_UNDO_APPLY = 1095;
constexpr int IDC_RESCALE = 1096;
constexpr int IDC_ANGLE = 1153;               // insert and cut-off dialogs: the angle
constexpr int IDC_TARGET_LOR = 1154;          // batch edit: target light output ratio
constexpr int IDC_AVERAGE = 1173;             // symmetry: average the equal directions

// Strings.
constexpr int IDS_INSERT_CPLANE_TITLE = 57156;
constexpr int IDS_INSERT_GAMMA_TITLE = 57157;
constexpr int IDS_GAMMA_RANGE = 65455;            // gamma angle outside 0 .. 180
constexpr int IDS_CPLANE_RANGE = 65456;           // C-plane angle outside 0 .. 360
constexpr int IDS_BETA_RANGE = 65457;             // beta angle of a type B table outside -90 .. 90
constexpr int IDS_BPLANE_RANGE = 65458;           // B-plane angle outside -90 .. 90
constexpr int IDS_CUTOFF_RANGE = 65459;           // cut-off angle outside 0 .. 180
constexpr int IDS_TOOLS_ANGLE_PRESENT = 65461;    // "%1": the photometries left unchanged
constexpr int IDS_TOOLS_TABLE_MISMATCH = 65462;   // "%1": the same
constexpr int IDS_TOOLS_NO_SELECTION = 65463;     // "%1": the same
constexpr int IDS_TOOLS_NO_FLUX = 65464;          // "%1": the same
constexpr int IDS_TOOLS_NOT_FINITE = 65465;       // "%1": the same
constexpr int IDS_TOOLS_DIVISOR_ZERO = 65466;     // a divisor of 0

namespace tools {
constexpr std::initializer_list<int> kCommandIds = {ID_GO_TO_MAXIMUM, ID_DELETE_CPLANES, ID_DELETE_GAMMAS, ID_INSERT_CPLANE, ID_INSERT_GAMMA, ID_CUTOFF, ID_SYMMETRY, ID_BATCH_EDIT, ID_DUPLICATE_CHECKED, ID_DUPLICATE_SELECTED, ID_ACTIVATE_SELECTED, ID_TOGGLE_CHECK, ID_CHECK_ALL, ID_UNCHECK_ALL, ID_EXTEND_TO_180};
constexpr std::initializer_list<int> kHighWindowIds = {};
constexpr std::initializer_list<int> kRequiredStrings = {IDS_INSERT_CPLANE_TITLE, IDS_INSERT_GAMMA_TITLE, IDS_GAMMA_RANGE, IDS_CPLANE_RANGE, IDS_BETA_RANGE, IDS_BPLANE_RANGE, IDS_CUTOFF_RANGE, IDS_TOOLS_ANGLE_PRESENT, IDS_TOOLS_TABLE_MISMATCH, IDS_TOOLS_NO_SELECTION, IDS_TOOLS_NO_FLUX, IDS_TOOLS_NOT_FINITE, IDS_TOOLS_DIVISOR_ZERO};
constexpr std::initializer_list<int> kFileNameStrings = {IDS_TOOLS_ANGLE_PRESENT, IDS_TOOLS_TABLE_MISMATCH, IDS_TOOLS_NO_SELECTION, IDS_TOOLS_NO_FLUX, IDS_TOOLS_NOT_FINITE};
constexpr std::initializer_list<int> kRequiredDialogs = {IDD_EDIT_LOTES, IDD_INSERT_ANGULO, IDD_CORTE, IDD_SIMETRIA};
constexpr std::initializer_list<int> kRequiredFrames = {};
constexpr std::initializer_list<int> kRequiredPanels = {};
constexpr std::initializer_list<int> kRequiredMenuBars = {};
constexpr std::initializer_list<int> kRequiredMenus = {};
constexpr std::initializer_list<int> kRequiredToolBars = {};
constexpr std::initializer_list<int> kRequiredBitmaps = {};
constexpr std::initializer_list<IntegerFormat> kIntegerFormatStrings = {};
} // namespace tools

} // namespace res
