#pragma once
// Resource numbers of the header editing command and the header editors of every format.
// The lists at the end name what this part of the program asks every
// language pack for (see res/Resource.h for their meaning).

#include "res/Resource.h"

namespace res {

// ---- layouts, controls, commands, strings and help contexts
constexpr int ID_EDIT_HEADER = 32778;         // header editing

namespace headers {

// Layouts: one editor for a single photometry and one for many, per format
// family. Both editors of a family open the single editor's help topic.
constexpr int IDD_HEADER_TM14 = 404;
constexpr int IDD_HEADER_LDT = 405;
constexpr int IDD_HEADER_IES = 406;
constexpr int IDD_HEADER_PHL = 407;
constexpr int IDD_HEADER_MULTI_TM14 = 434;
constexpr int IDD_HEADER_MULTI_LDT = 435;
constexpr int IDD_HEADER_MULTI_IES = 436;
constexpr int IDD_HEADER_MULTI_PHL = 437;

// ---- controls shared by several editors
// A radio group is named by its first button; the buttons follow it.
constexpr int IDC_RADIO_TYPE = 1000;          // TM14: type C / type B; IES: photometric type
constexpr int IDC_RADIO_UNITS = 1003;         // IES: feet / metres
constexpr int IDC_APPLY_FIRST = 1031;         // apply boxes of the many-photometry editors
constexpr int IDC_HEADER_LINE0 = 1101;        // header texts 1101 .. 1106
constexpr int IDC_LAMP_COUNT = 1107;
constexpr int IDC_WIDTH = 1108;
constexpr int IDC_LENGTH = 1109;
constexpr int IDC_HEIGHT = 1110;
constexpr int IDC_BALLAST_FACTOR = 1111;
constexpr int IDC_LAMP_INPUT_WATTS = 1112;
constexpr int IDC_INPUT_WATTS = 1113;
constexpr int IDC_TILT = 1195;                // EULUMDAT and PHILLUM

// ---- CIBSE TM14
constexpr int IDC_AREA_B = 1120;              // projected luminous areas, m2
constexpr int IDC_AREA_E = 1121;
constexpr int IDC_AREA_S = 1122;
constexpr int IDC_TM14_TILT = 1130;
constexpr int IDC_SHAPE_CODE = 1132;

// ---- EULUMDAT
constexpr int IDC_AREA_LENGTH = 1114;         // luminous area 1114 .. 1119
constexpr int IDC_AREA_WIDTH = 1115;
constexpr int IDC_AREA_HEIGHT_C0 = 1116;
constexpr int IDC_AREA_HEIGHT_C90 = 1117;
constexpr int IDC_AREA_HEIGHT_C180 = 1118;
constexpr int IDC_AREA_HEIGHT_C270 = 1119;
constexpr int IDC_ITYP = 1133;
constexpr int IDC_ISYM = 1134;
constexpr int IDC_MC = 1135;
constexpr int IDC_DC = 1136;
constexpr int IDC_NG = 1137;
constexpr int IDC_DG = 1138;
constexpr int IDC_LDT_MULTIPLIER = 1140;
constexpr int IDC_DFF = 1142;
constexpr int IDC_LOR = 1143;
constexpr int IDC_DIRECT_RATIOS = 1150;       // read-only grid
constexpr int IDC_LAMP_SETS = 1152;           // grid of the lamp sets
constexpr int IDC_APPLY_LAMP_SETS = 1045;     // its apply box

// ---- IES
constexpr int IDC_IES_MULTIPLIER = 1091;
constexpr int IDC_LUMENS_PER_LAMP = 1131;
constexpr int IDC_IES_HEADER = 1139;          // the keyword lines as one text
constexpr int IDC_KEYWORDS = 1150;            // grid of the keyword records

// ---- PHILLUM
constexpr int IDC_PHL_SHAPE = 1000;           // luminaire shape, buttons 1000 .. 1003
constexpr int IDC_PHL_AREA_SHAPE = 1004;      // luminous-area shape, 1004 .. 1007
constexpr int IDC_PHL_TYPE = 1008;            // type C / type B, 1008 .. 1009
constexpr int IDC_PHL_SYMMETRY = 1010;        // SYMCON 3 .. 5, 1010 .. 1012
constexpr int IDC_PHL_APPLY_MCODSEQ = 1060;   // apply box of "MCODSEQ" (1032 is the reference's)
constexpr int IDC_PHL_STATUS = 1230;
constexpr int IDC_PHL_REFERENCE = 1231;
constexpr int IDC_PHL_MCODSEQ = 1232;
constexpr int IDC_PHL_DATE = 1233;
constexpr int IDC_PHL_ORIG = 1234;
constexpr int IDC_PHL_MANUFACTURER = 1235;
constexpr int IDC_PHL_FAMILY = 1236;
constexpr int IDC_PHL_APPL = 1237;
constexpr int IDC_PHL_TXTS = 1238;
constexpr int IDC_PHL_TXTF = 1239;
constexpr int IDC_PHL_OPTICS = 1240;
constexpr int IDC_PHL_BLID = 1241;
constexpr int IDC_PHL_LAMP_TYPE = 1242;
constexpr int IDC_PHL_LUMENS_PER_LAMP = 1243;
constexpr int IDC_PHL_LAMP_COUNT = 1244;
constexpr int IDC_PHL_LAMP_COLOUR = 1245;
constexpr int IDC_PHL_LLGE = 1246;
constexpr int IDC_PHL_INVO = 1247;
constexpr int IDC_PHL_INPUT_WATTS = 1248;
// Dimension fields: caption, edit, unit; luminaire 1249 .. 1257, luminous
// area 1258 .. 1266.
constexpr int IDC_PHL_HEIGHT = 1250;
constexpr int IDC_PHL_WIDTH = 1253;
constexpr int IDC_PHL_LENGTH = 1256;
constexpr int IDC_PHL_AREA_HEIGHT = 1259;
constexpr int IDC_PHL_AREA_WIDTH = 1262;
constexpr int IDC_PHL_AREA_LENGTH = 1265;
constexpr int IDC_PHL_SHL = 1267;
constexpr int IDC_PHL_SHC = 1268;
constexpr int IDC_PHL_VBA = 1269;
constexpr int IDC_PHL_KFACTOR = 1270;
constexpr int IDC_PHL_AREA76 = 1271;
constexpr int IDC_PHL_SURF85 = 1273;
constexpr int IDC_PHL_MULTIPLIER = 1274;
constexpr int IDC_PHL_BANGLE = 1276;
constexpr int IDC_PHL_LUMINAIRE = 1277;
constexpr int IDC_PHL_LUBA = 1278;
constexpr int IDC_PHL_HOUSING = 1279;
constexpr int IDC_PHL_COLORFAC = 1280;

// ---- strings
// Prompts of a field whose text is refused.
constexpr int IDP_PARSE_INT = 61712;          // not a whole number
constexpr int IDP_PARSE_REAL = 61713;         // not a number; names the decimal separators taken
constexpr int IDP_PARSE_STRING_SIZE = 61716;  // "%1": the most characters
constexpr int IDP_PARSE_UINT = 61719;         // not a whole number of 0 or more
constexpr int IDS_DIMENSION_1 = 57127;        // captions of the PHILLUM dimension fields
constexpr int IDS_DIMENSION_2 = 57128;
constexpr int IDS_DIMENSION_3 = 57129;
constexpr int IDS_DIMENSION_4 = 57130;
constexpr int IDS_LAMP_COLUMN_FIRST = 57150;  // titles of the lamp-set columns, 57150 .. 57155
// Texts of our own.
constexpr int IDS_OUT_OF_RANGE = 65470;       // a number too large for its field
constexpr int IDS_EMPTY_IES_HEADER = 65471;   // the IES header text holds no line
constexpr int IDS_HEADER_INCOMPLETE = 65472;  // "%1": photometries left out of the edit
constexpr int IDS_DIMENSION_RANGE = 65473;    // "%1": the largest dimension with its unit
constexpr int IDS_LAMP_COUNT_RANGE = 65474;   // "%1": the most lamps
constexpr int IDS_NG_FOLLOWS_TABLE = 65475;   // "%1": the gamma angles of the table
constexpr int IDS_MC_FOLLOWS_TABLE = 65476;   // "%1": the count the planes and symmetry give
constexpr int IDS_AREAS_NO_OPENING = 65477;   // two areas above 0, the third 0
constexpr int IDS_FREE_TEXT_QUOTE = 65478;    // a line of a free text ends with '"'

// ---- help contexts
constexpr int HELP_HEADER_TM14 = IDD_HEADER_TM14;
constexpr int HELP_HEADER_LDT = IDD_HEADER_LDT;
constexpr int HELP_HEADER_IES = IDD_HEADER_IES;
constexpr int HELP_HEADER_PHL = IDD_HEADER_PHL;

constexpr std::initializer_list<int> kCommandIds = {ID_EDIT_HEADER};
constexpr std::initializer_list<int> kHighWindowIds = {};
constexpr std::initializer_list<int> kRequiredStrings = {
    IDP_PARSE_INT, IDP_PARSE_REAL, IDP_PARSE_STRING_SIZE, IDP_PARSE_UINT,
    IDS_DIMENSION_1, IDS_DIMENSION_2, IDS_DIMENSION_3, IDS_DIMENSION_4,
    IDS_LAMP_COLUMN_FIRST, IDS_LAMP_COLUMN_FIRST + 1, IDS_LAMP_COLUMN_FIRST + 2,
    IDS_LAMP_COLUMN_FIRST + 3, IDS_LAMP_COLUMN_FIRST + 4, IDS_LAMP_COLUMN_FIRST + 5,
    IDS_OUT_OF_RANGE, IDS_EMPTY_IES_HEADER, IDS_HEADER_INCOMPLETE, IDS_DIMENSION_RANGE,
    IDS_LAMP_COUNT_RANGE, IDS_NG_FOLLOWS_TABLE, IDS_MC_FOLLOWS_TABLE, IDS_AREAS_NO_OPENING,
    IDS_FREE_TEXT_QUOTE};
constexpr std::initializer_list<int> kFileNameStrings = {
    IDP_PARSE_STRING_SIZE, IDS_HEADER_INCOMPLETE, IDS_DIMENSION_RANGE, IDS_LAMP_COUNT_RANGE,
    IDS_NG_FOLLOWS_TABLE, IDS_MC_FOLLOWS_TABLE};
constexpr std::initializer_list<int> kRequiredDialogs = {
    IDD_HEADER_TM14, IDD_HEADER_LDT, IDD_HEADER_IES, IDD_HEADER_PHL,
    IDD_HEADER_MULTI_TM14, IDD_HEADER_MULTI_LDT, IDD_HEADER_MULTI_IES, IDD_HEADER_MULTI_PHL};
constexpr std::initializer_list<int> kRequiredFrames = {};
constexpr std::initializer_list<int> kRequiredPanels = {};
constexpr std::initializer_list<int> kRequiredMenuBars = {};
constexpr std::initializer_list<int> kRequiredMenus = {};
constexpr std::initializer_list<int> kRequiredToolBars = {};
constexpr std::initializer_list<int> kRequiredBitmaps = {};
constexpr std::initializer_list<IntegerFormat> kIntegerFormatStrings = {};
} // namespace headers

} // namespace res
