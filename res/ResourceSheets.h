#pragma once
// Resource numbers of the characteristic sheets, the choice of sheet and the comparison table.
// The lists at the end name what this part of the program asks every
// language pack for (see res/Resource.h for their meaning).

#include "res/Resource.h"

namespace res {

// ---- layouts, controls, commands, strings and help contexts
constexpr int ID_CHARACTERISTICS = 32782;     // characteristic sheets
constexpr int ID_COMPARE_TABLE = 32776;       // comparison table

// layouts (each also the help context of its dialog)
constexpr int IDD_COMPARE_TABLE = 416;        // comparison table
constexpr int IDD_SHEET_CHOICE = 620;         // choice of sheet
constexpr int IDD_SHEET_ROAD = 621;           // road lighting sheet
constexpr int IDD_SHEET_INTERIOR = 622;       // interior lighting sheet
constexpr int IDD_SHEET_FLOODLIGHT = 623;     // floodlight sheet

// choice of sheet: radio buttons interior, floodlight, road
constexpr int IDC_SHEET_INTERIOR = 7515;
constexpr int IDC_SHEET_FLOODLIGHT = 7516;
constexpr int IDC_SHEET_ROAD = 7517;

// controls of the sheets
constexpr int IDC_SHEET_PRINT = 7341;         // print button
constexpr int IDC_SHEET_PREVIEW = 7342;       // print preview button
constexpr int IDC_SHEET_PRINT_TABLE = 40066;  // table-print button
constexpr int IDC_SHEET_LOR_DOWN = 7611;      // light output ratios
constexpr int IDC_SHEET_LOR_UP = 7612;
constexpr int IDC_SHEET_LOR_TOTAL = 7613;
constexpr int IDC_SHEET_TITLE = 7507;         // title text of the photometry
constexpr int IDC_SHEET_THROW = 7501;         // road: throw, spread, control
constexpr int IDC_SHEET_SPREAD = 7502;
constexpr int IDC_SHEET_CONTROL = 7503;
constexpr int IDC_SHEET_CLASS = 7504;         // road: cut-off class; floodlight: NEMA types
constexpr int IDC_SHEET_PLANES = 7505;        // road: plane-curve preview
constexpr int IDC_SHEET_SKETCH_ROAD = 7508;   // road: orientation sketch
constexpr int IDC_SHEET_PREVIEW_AREA = 7509;  // interior: polar preview; floodlight: curves
constexpr int IDC_SHEET_PICTURE = 7510;       // interior: picture; floodlight: axes sketch
constexpr int IDC_SHEET_NOTES = 7511;         // interior: notes block
constexpr int IDC_SHEET_BEAM_V = 7512;        // floodlight: 50 % beam edges
constexpr int IDC_SHEET_BEAM_H = 7513;
constexpr int IDC_SHEET_BUG = 7681;           // road: TM-15 rating

// images
constexpr int IDI_SHEET_PRINT = 275;          // print button
constexpr int IDB_SHEET_PICTURE = 220;        // explanatory picture of the interior sheet
constexpr int IDB_SHEET_LOGO = 335;           // logo of the printed sheets

// strings: printing
constexpr int IDS_SHEET_DOC_NAME = 65027;     // name of the print job of a sheet
constexpr int IDS_TABLE_DOC_NAME = 65073;     // name of the print job of a table page
constexpr int IDS_PRINT_FAILED = 61702;       // the print job could not be done
constexpr int IDS_PRINT_NOTHING = 65488;      // our own: File > Print has no page; how to print a sheet
// strings: identification block and table page header
constexpr int IDS_SHEET_LUMINAIRE = 65039;
constexpr int IDS_SHEET_LAMPS = 65047;
constexpr int IDS_SHEET_FILE = 65049;
constexpr int IDS_SHEET_LOR_DOWN = 65048;
constexpr int IDS_SHEET_LOR_UP = 65082;
constexpr int IDS_SHEET_OBSERVER = 65094;     // also the height of the table page header
// strings: interior sheet
constexpr int IDS_LEGEND_C0 = 65033;          // legends of the polar curves C 0, C 45, C 90
constexpr int IDS_LEGEND_C45 = 65034;
constexpr int IDS_LEGEND_C90 = 65035;
constexpr int IDS_LEGEND_C90_ROAD = 65012;    // legends of the road sheet's plane curves
constexpr int IDS_LEGEND_C0_ROAD = 65013;
constexpr int IDS_LEGEND_CMAX = 65014;
constexpr int IDS_NOTES_FLUX_CODE = 65015;
constexpr int IDS_NOTES_ROOM_INDEX = 65036;
constexpr int IDS_NOTES_DIRECT_RATIOS = 65037;
constexpr int IDS_NOTES_CLASS = 65120;        // also the floodlight's NEMA line
constexpr int IDS_NOTES_UTE = 65053;
constexpr int IDS_INTERIOR_TITLE = 65058;
constexpr int IDS_ZONAL_FLUX_TITLE = 65059;
constexpr int IDS_POLAR_TITLE = 65060;
constexpr int IDS_LAMP_FLUX_KLM = 65062;      // printf format of a double: lamp flux in klm
constexpr int IDS_LUMINANCE_CLASS = 65061;    // quality class, head of the limit table
constexpr int IDS_LUMINANCE_ILLUMINANCE = 65063;
constexpr int IDS_COUNT_TITLE = 65145;        // number of luminaires (chart)
constexpr int IDS_COUNT_LUX = 65146;          // printf format of an int: the chart's illuminance
constexpr int IDS_COUNT_AREA = 65147;
constexpr int IDS_COUNT_HEIGHT = 64991;
constexpr int IDS_UGR_TITLE = 65330;
constexpr int IDS_UGR_WALLS = 65331;
constexpr int IDS_UGR_CEILING = 65332;
constexpr int IDS_UGR_FLOOR = 65333;
constexpr int IDS_UGR_ROOM = 65334;
constexpr int IDS_UGR_CROSSWISE = 65335;
constexpr int IDS_UGR_ENDWISE = 65336;
constexpr int IDS_UGR_SPREAD = 65337;
constexpr int IDS_UGR_REFERENCE = 65338;
constexpr int IDS_UGR_DIFFERENCE = 65339;
constexpr int IDS_UGR_LAMP_FLUX = 65340;      // printf format of a double: lamp flux in klm
constexpr int IDS_UGR_NOT_AVAILABLE = 65484;  // our own: the table could not be computed
constexpr int IDS_UTIL_TITLE = 65087;         // table page of the interior sheet
constexpr int IDS_UTIL_CEILING = 65088;
constexpr int IDS_UTIL_WALLS = 65089;
constexpr int IDS_UTIL_WORKPLANE = 65090;
// strings: floodlight sheet
constexpr int IDS_SHEET_TITLE = 65074;        // heading of the floodlight and road pages
constexpr int IDS_FLOOD_CURVES_TITLE = 65115;
constexpr int IDS_LEGEND_HORIZONTAL = 65113;
constexpr int IDS_LEGEND_VERTICAL = 65114;
constexpr int IDS_MAX_INTENSITY = 65116;
constexpr int IDS_BEAM_TITLE = 65117;
constexpr int IDS_BEAM_HORIZONTAL = 65118;
constexpr int IDS_BEAM_VERTICAL = 65119;
constexpr int IDS_BETA_V = 65121;             // axes of the type-B isocandela diagram
constexpr int IDS_BETA_H = 65122;
constexpr int IDS_BETA_V2 = 65123;
constexpr int IDS_FLOOD_TABLE_TITLE = 65124;
// strings: road sheet
constexpr int IDS_ROAD_I80 = 65064;
constexpr int IDS_ROAD_I90 = 65065;
constexpr int IDS_ROAD_RATIO = 65066;
constexpr int IDS_ROAD_SLI = 65068;
constexpr int IDS_ROAD_THROW = 65069;
constexpr int IDS_ROAD_SPREAD = 65070;
constexpr int IDS_ROAD_CONTROL = 65071;
constexpr int IDS_ROAD_CUTOFF = 65072;
constexpr int IDS_ROAD_BUG = 65371;
constexpr int IDS_ROAD_ISOCANDELA_TITLE = 65075;
constexpr int IDS_ROAD_CONE = 65083;
constexpr int IDS_ROAD_PAGE2_TOP = 65084;
constexpr int IDS_ROAD_PAGE2_BOTTOM = 65085;
constexpr int IDS_ROAD_LUMINANCE = 65086;
constexpr int IDS_ROAD_ILLUMINANCE = 65091;
constexpr int IDS_ROAD_UTILISATION = 65092;
constexpr int IDS_ROAD_YIELD = 65093;
constexpr int IDS_ROAD_SURFACE = 65095;
constexpr int IDS_ROAD_FORMULAS = 65096;
constexpr int IDS_ROAD_FLUX = 65097;
constexpr int IDS_ROAD_WIDTH = 65098;
constexpr int IDS_ROAD_SPACING = 65099;
constexpr int IDS_ROAD_LAMP_LUMENS = 65103;
constexpr int IDS_ROAD_MAXIMA = 65104;
constexpr int IDS_ROAD_TABLE_TITLE = 65105;
constexpr int IDS_ROAD_TABLE_MISSING = 65106; // "%1": the road-surface table's path
constexpr int IDS_ROAD_ZONES = 65150;
constexpr int IDS_ROAD_PAGE3_TITLE = 65372;
// road luminaire classes (named by calc/RoadClass.h)
constexpr int IDS_THROW_SHORT_TEXT = 65006;
constexpr int IDS_THROW_INTERMEDIATE_TEXT = 65007;
constexpr int IDS_THROW_LONG_TEXT = 65008;
constexpr int IDS_SPREAD_NARROW_TEXT = 65009;
constexpr int IDS_SPREAD_AVERAGE_TEXT = 65010;
constexpr int IDS_SPREAD_BROAD_TEXT = 65011;
constexpr int IDS_CONTROL_LIMITED_TEXT = 65107;
constexpr int IDS_CONTROL_MODERATE_TEXT = 65108;
constexpr int IDS_CONTROL_TIGHT_TEXT = 65109;
constexpr int IDS_CUTOFF_TEXT = 65110;
constexpr int IDS_SEMI_CUTOFF_TEXT = 65111;
constexpr int IDS_NON_CUTOFF_TEXT = 65112;
// strings: comparison table labels
constexpr int IDS_CMP_FILE = 57020;
constexpr int IDS_CMP_LAMP = 57021;
constexpr int IDS_CMP_LAMP_WATTS = 57022;
constexpr int IDS_CMP_INPUT_WATTS = 57023;
constexpr int IDS_CMP_CUTOFF = 57024;
constexpr int IDS_CMP_BEAM_V50 = 57025;
constexpr int IDS_CMP_BEAM_H50 = 57026;
constexpr int IDS_CMP_BEAM_H10 = 57027;
constexpr int IDS_CMP_BEAM_V10 = 57028;
constexpr int IDS_CMP_IMAX = 57029;
constexpr int IDS_CMP_CMAX = 57030;
constexpr int IDS_CMP_GMAX = 57031;
constexpr int IDS_CMP_LOR_TOTAL = 57032;
constexpr int IDS_CMP_LOR_DOWN = 57033;
constexpr int IDS_CMP_LOR_UP = 57034;
constexpr int IDS_CMP_GLARE_INDEX = 57035;
// our own: the tooltips of the sheet's buttons
constexpr int IDS_SHEET_PRINT_TIP = 65485;
constexpr int IDS_SHEET_PREVIEW_TIP = 65486;
constexpr int IDS_SHEET_TABLE_TIP = 65487;

// help contexts
constexpr int HELP_COMPARE_TABLE = IDD_COMPARE_TABLE;
constexpr int HELP_SHEET_CHOICE = IDD_SHEET_CHOICE;
constexpr int HELP_SHEET_ROAD = IDD_SHEET_ROAD;
constexpr int HELP_SHEET_INTERIOR = IDD_SHEET_INTERIOR;
constexpr int HELP_SHEET_FLOODLIGHT = IDD_SHEET_FLOODLIGHT;

namespace sheets {
constexpr std::initializer_list<int> kCommandIds = {ID_CHARACTERISTICS, ID_COMPARE_TABLE};
constexpr std::initializer_list<int> kHighWindowIds = {IDC_SHEET_PRINT_TABLE};
constexpr std::initializer_list<int> kRequiredStrings = {
    IDS_SHEET_DOC_NAME, IDS_TABLE_DOC_NAME, IDS_PRINT_FAILED, IDS_PRINT_NOTHING, IDS_SHEET_LUMINAIRE,
    IDS_SHEET_LAMPS, IDS_SHEET_FILE, IDS_SHEET_LOR_DOWN, IDS_SHEET_LOR_UP, IDS_SHEET_OBSERVER,
    IDS_LEGEND_C0, IDS_LEGEND_C45, IDS_LEGEND_C90, IDS_LEGEND_C90_ROAD, IDS_LEGEND_C0_ROAD,
    IDS_LEGEND_CMAX, IDS_NOTES_FLUX_CODE, IDS_NOTES_ROOM_INDEX, IDS_NOTES_DIRECT_RATIOS,
    IDS_NOTES_CLASS, IDS_NOTES_UTE, IDS_INTERIOR_TITLE, IDS_ZONAL_FLUX_TITLE, IDS_POLAR_TITLE,
    IDS_LAMP_FLUX_KLM, IDS_LUMINANCE_CLASS, IDS_LUMINANCE_ILLUMINANCE, IDS_COUNT_TITLE,
    IDS_COUNT_LUX, IDS_COUNT_AREA, IDS_COUNT_HEIGHT, IDS_UGR_TITLE, IDS_UGR_WALLS,
    IDS_UGR_CEILING, IDS_UGR_FLOOR, IDS_UGR_ROOM, IDS_UGR_CROSSWISE, IDS_UGR_ENDWISE,
    IDS_UGR_SPREAD, IDS_UGR_REFERENCE, IDS_UGR_DIFFERENCE, IDS_UGR_LAMP_FLUX,
    IDS_UGR_NOT_AVAILABLE, IDS_UTIL_TITLE, IDS_UTIL_CEILING, IDS_UTIL_WALLS,
    IDS_UTIL_WORKPLANE, IDS_SHEET_TITLE, IDS_FLOOD_CURVES_TITLE, IDS_LEGEND_HORIZONTAL,
    IDS_LEGEND_VERTICAL, IDS_MAX_INTENSITY, IDS_BEAM_TITLE, IDS_BEAM_HORIZONTAL,
    IDS_BEAM_VERTICAL, IDS_BETA_V, IDS_BETA_H, IDS_BETA_V2, IDS_FLOOD_TABLE_TITLE,
    IDS_ROAD_I80, IDS_ROAD_I90, IDS_ROAD_RATIO, IDS_ROAD_SLI, IDS_ROAD_THROW, IDS_ROAD_SPREAD,
    IDS_ROAD_CONTROL, IDS_ROAD_CUTOFF, IDS_ROAD_BUG, IDS_ROAD_ISOCANDELA_TITLE, IDS_ROAD_CONE,
    IDS_ROAD_PAGE2_TOP, IDS_ROAD_PAGE2_BOTTOM, IDS_ROAD_LUMINANCE, IDS_ROAD_ILLUMINANCE,
    IDS_ROAD_UTILISATION, IDS_ROAD_YIELD, IDS_ROAD_SURFACE, IDS_ROAD_FORMULAS, IDS_ROAD_FLUX,
    IDS_ROAD_WIDTH, IDS_ROAD_SPACING, IDS_ROAD_LAMP_LUMENS, IDS_ROAD_MAXIMA,
    IDS_ROAD_TABLE_TITLE, IDS_ROAD_TABLE_MISSING, IDS_ROAD_ZONES, IDS_ROAD_PAGE3_TITLE,
    IDS_THROW_SHORT_TEXT, IDS_THROW_INTERMEDIATE_TEXT, IDS_THROW_LONG_TEXT,
    IDS_SPREAD_NARROW_TEXT, IDS_SPREAD_AVERAGE_TEXT, IDS_SPREAD_BROAD_TEXT,
    IDS_CONTROL_LIMITED_TEXT, IDS_CONTROL_MODERATE_TEXT, IDS_CONTROL_TIGHT_TEXT,
    IDS_CUTOFF_TEXT, IDS_SEMI_CUTOFF_TEXT, IDS_NON_CUTOFF_TEXT, IDS_CMP_FILE, IDS_CMP_LAMP,
    IDS_CMP_LAMP_WATTS, IDS_CMP_INPUT_WATTS, IDS_CMP_CUTOFF, IDS_CMP_BEAM_V50,
    IDS_CMP_BEAM_H50, IDS_CMP_BEAM_H10, IDS_CMP_BEAM_V10, IDS_CMP_IMAX, IDS_CMP_CMAX,
    IDS_CMP_GMAX, IDS_CMP_LOR_TOTAL, IDS_CMP_LOR_DOWN, IDS_CMP_LOR_UP, IDS_CMP_GLARE_INDEX,
    IDS_SHEET_PRINT_TIP, IDS_SHEET_PREVIEW_TIP, IDS_SHEET_TABLE_TIP};
constexpr std::initializer_list<int> kFileNameStrings = {IDS_ROAD_TABLE_MISSING};
constexpr std::initializer_list<int> kRequiredDialogs = {
    IDD_COMPARE_TABLE, IDD_SHEET_CHOICE, IDD_SHEET_ROAD, IDD_SHEET_INTERIOR,
    IDD_SHEET_FLOODLIGHT};
constexpr std::initializer_list<int> kRequiredFrames = {};
constexpr std::initializer_list<int> kRequiredPanels = {};
constexpr std::initializer_list<int> kRequiredMenuBars = {};
constexpr std::initializer_list<int> kRequiredMenus = {};
constexpr std::initializer_list<int> kRequiredToolBars = {};
constexpr std::initializer_list<int> kRequiredBitmaps = {IDI_SHEET_PRINT, IDB_SHEET_PICTURE,
                                                         IDB_SHEET_LOGO};
constexpr std::initializer_list<IntegerFormat> kIntegerFormatStrings = {{IDS_COUNT_LUX, 1}};
} // namespace sheets

} // namespace res
