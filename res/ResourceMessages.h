/*
 * Declares each message text of the file readers and writers, of saving and reading back, and of
 * the file system as a ResText<N>, where N is the count of arguments that text is filled with. The
 * texts are grouped by who raises them, but the numbers do not rise with the order of the groups:
 * the saving group at 63700 is declared before PHILLUM at 63400 and TM14 at 63500. At the end,
 * kTextFormats pairs each text's number with its argument count through FormatOf, and
 * kRequiredStrings lists the same numbers as plain ints. A new text must go into both lists, or it
 * is not asked of a pack or not counted.
 */
#pragma once
// Resource numbers of the messages of the file readers and writers, of
// saving and reading back, and of the file system: each a text of the
// language packs that takes the number of arguments its type names, so
// that a reason is put together in the language of the interface.
// The lists at the end name what this part of the program asks every
// language pack for (see res/Resource.h for their meaning).

#include "platform/StringTable.h"
#include "res/Resource.h"

namespace res {

// ---- how a message is put together
constexpr ResText<2> IDS_MSG_ITEM{63000};
// The joining texts are numbered 63000 to 63004. Their counts are 2, 2, 3, 1 and 0, so
// IDS_MSG_NTH_OF takes the most arguments of this group.
constexpr ResText<2> IDS_MSG_AT_LINE{63001};
constexpr ResText<3> IDS_MSG_NTH_OF{63002};
constexpr ResText<1> IDS_MSG_UNFORESEEN{63003};
// This takes no argument. It is a different text from IDS_SYS_NO_MEMORY (63049), which sits in the
// system-error group.
constexpr ResText<0> IDS_MSG_OUT_OF_MEMORY{63004};

// ---- the file system
constexpr ResText<3> IDS_FILE_TOO_LARGE{63020};
// The five kinds, 63021 to 63025, each take no argument. IDS_FILE_KIND_OTHER comes last and covers
// whatever is not a folder, pipe, socket or device.
constexpr ResText<0> IDS_FILE_KIND_FOLDER{63021};
constexpr ResText<0> IDS_FILE_KIND_PIPE{63022};
constexpr ResText<0> IDS_FILE_KIND_SOCKET{63023};
constexpr ResText<0> IDS_FILE_KIND_DEVICE{63024};
constexpr ResText<0> IDS_FILE_KIND_OTHER{63025};
// The open, read, replace and write texts from here to 63037 take one or two arguments. The
// exceptions are IDS_FILE_NO_NAME and IDS_FILE_NOTHING_TO_WRITE, which take none.
constexpr ResText<2> IDS_FILE_CANNOT_OPEN{63026};
constexpr ResText<2> IDS_FILE_OPEN_NOT_FILE{63027};
constexpr ResText<2> IDS_FILE_CANNOT_READ{63028};
// This takes no argument, unlike its neighbours on both sides.
constexpr ResText<0> IDS_FILE_NO_NAME{63029};
constexpr ResText<2> IDS_FILE_FOLDER_UNREACHABLE{63030};
constexpr ResText<1> IDS_FILE_NOT_FOLDER{63031};
constexpr ResText<2> IDS_FILE_FOLDER_READ_ONLY{63032};
// This one takes one argument. It is a distinct text from IDS_SYS_LINK_LOOP (63046), which takes
// none.
constexpr ResText<1> IDS_FILE_LINK_LOOP{63033};
constexpr ResText<1> IDS_FILE_NOT_FILE{63034};
constexpr ResText<2> IDS_FILE_CANNOT_REPLACE{63035};
// This takes no argument, though it falls between two file texts that take two each.
constexpr ResText<0> IDS_FILE_NOTHING_TO_WRITE{63036};
constexpr ResText<2> IDS_FILE_CANNOT_WRITE{63037};

// ---- what the system says went wrong, in our own words: the C library's follow the process locale
constexpr ResText<0> IDS_SYS_ACCESS{63038};
// The system-error texts run without a gap from 63038 to 63054. These are the program's own
// wordings, so they follow the interface language and not the process locale.
constexpr ResText<0> IDS_SYS_READ_ONLY{63039};
constexpr ResText<0> IDS_SYS_NO_ENTRY{63040};
constexpr ResText<0> IDS_SYS_NOT_DIRECTORY{63041};
constexpr ResText<0> IDS_SYS_IS_DIRECTORY{63042};
constexpr ResText<0> IDS_SYS_NO_SPACE{63043};
constexpr ResText<0> IDS_SYS_QUOTA{63044};
constexpr ResText<0> IDS_SYS_NAME_TOO_LONG{63045};
// This is the system's own wording of a link loop and takes no argument. IDS_FILE_LINK_LOOP is the
// one-argument text of the file group.
constexpr ResText<0> IDS_SYS_LINK_LOOP{63046};
constexpr ResText<0> IDS_SYS_IO{63047};
constexpr ResText<0> IDS_SYS_TOO_MANY_FILES{63048};
// This is a separate text from IDS_MSG_OUT_OF_MEMORY at 63004; both take no argument.
constexpr ResText<0> IDS_SYS_NO_MEMORY{63049};
constexpr ResText<0> IDS_SYS_BUSY{63050};
// This takes no argument. IDS_FILE_TOO_LARGE at 63020 is a different text and takes three.
constexpr ResText<0> IDS_SYS_FILE_TOO_BIG{63051};
constexpr ResText<0> IDS_SYS_EXISTS{63052};
constexpr ResText<0> IDS_SYS_STALE{63053};
// This is the only text of the system group with an argument. The sixteen before it, 63038 to
// 63053, take none.
constexpr ResText<1> IDS_SYS_OTHER{63054};

// ---- reading a file, whatever its format
constexpr ResText<0> IDS_LOAD_PHOTOMETRIC{63080};
// The reading texts that serve every format run from 63080 to 63092. Their counts go from 0 up to
// 3, and IDS_OSX_BLOCK_VALUE takes the most.
constexpr ResText<0> IDS_LOAD_NOT_READABLE{63081};
constexpr ResText<1> IDS_LOAD_BEYOND_RANGE{63082};
// This takes two arguments, as does its twin IDS_LOAD_INTENSITY_AT_HV below. The read-back
// counterparts at 63715 and 63716 take five each.
constexpr ResText<2> IDS_LOAD_INTENSITY_AT_C{63083};
constexpr ResText<2> IDS_LOAD_INTENSITY_AT_HV{63084};
constexpr ResText<0> IDS_LOAD_LUMINAIRE_FLUX{63085};
// The prefix READ_ does not tie a text to one group. This one is numbered 63086 in the loading
// group, while IDS_READ_NUMBER_MISSING is 63200 and IDS_READ_RANGE is 63301.
constexpr ResText<0> IDS_READ_END_OF_FILE{63086};
constexpr ResText<0> IDS_READ_NOT_A_NUMBER{63087};
constexpr ResText<0> IDS_OSX_SEVEN_NUMBERS{63088};
// This takes one argument, while the two IDS_OSX_* texts before it take none.
constexpr ResText<1> IDS_OSX_GRID{63089};
// This takes three arguments, the same count as IDS_TM14_BLOCK_VALUE at 63505.
constexpr ResText<3> IDS_OSX_BLOCK_VALUE{63090};
constexpr ResText<0> IDS_OSX_AREA_MISSING{63091};
// This is the last of the loading group. It takes two arguments although it is declared among
// texts that mostly take none.
constexpr ResText<2> IDS_READ_BELOW_ZERO{63092};

// ---- what messages call the parts of a photometry
constexpr ResText<0> IDS_NAME_INTENSITY{63100};
// The names run from 63100 to 63140 without a gap. Each takes no argument except
// IDS_NAME_LAMP_SET_FIGURES at 63124, which takes one.
constexpr ResText<0> IDS_NAME_C_PLANES{63101};
constexpr ResText<0> IDS_NAME_GAMMA_ANGLES{63102};
constexpr ResText<0> IDS_NAME_H_ANGLES{63103};
constexpr ResText<0> IDS_NAME_V_ANGLES{63104};
// This is a distinct text from IDS_NAME_A_C_ANGLE at 63126, and the two are not interchangeable
// numbers. The same holds for the gamma pair at 63106 and 63127.
constexpr ResText<0> IDS_NAME_C_ANGLE{63105};
constexpr ResText<0> IDS_NAME_GAMMA_ANGLE{63106};
constexpr ResText<0> IDS_NAME_H_ANGLE{63107};
constexpr ResText<0> IDS_NAME_V_ANGLE{63108};
// This one is paired with IDS_NAME_A_DIRECT_RATIO at 63128. Both take no argument.
constexpr ResText<0> IDS_NAME_DIRECT_RATIO{63109};
constexpr ResText<0> IDS_NAME_TILT_ANGLE{63110};
constexpr ResText<0> IDS_NAME_TILT_FACTOR{63111};
constexpr ResText<0> IDS_NAME_THE_MULTIPLIER{63112};
constexpr ResText<0> IDS_NAME_THE_BALLAST_FACTOR{63113};
constexpr ResText<0> IDS_NAME_THE_BALLAST_LAMP_FACTOR{63114};
constexpr ResText<0> IDS_NAME_THE_INPUT_WATTS{63115};
constexpr ResText<0> IDS_NAME_THE_DFF{63116};
constexpr ResText<0> IDS_NAME_THE_LOR{63117};
constexpr ResText<0> IDS_NAME_THE_TILT{63118};
// These four, IDS_NAME_MC to IDS_NAME_DG at 63119 to 63122, are separate texts from the EULUMDAT
// group's IDS_LDT_MC to IDS_LDT_DG at 63208 to 63211.
constexpr ResText<0> IDS_NAME_MC{63119};
constexpr ResText<0> IDS_NAME_DC{63120};
constexpr ResText<0> IDS_NAME_NG{63121};
constexpr ResText<0> IDS_NAME_DG{63122};
constexpr ResText<0> IDS_NAME_THE_LUMINOUS_AREA{63123};
// This is the one name of the group filled with an argument, so kTextFormats records 1 for it and
// 0 for every other name here.
constexpr ResText<1> IDS_NAME_LAMP_SET_FIGURES{63124};
constexpr ResText<0> IDS_NAME_VALUE{63125};
constexpr ResText<0> IDS_NAME_A_C_ANGLE{63126};
constexpr ResText<0> IDS_NAME_A_GAMMA_ANGLE{63127};
constexpr ResText<0> IDS_NAME_A_DIRECT_RATIO{63128};
// This is the indefinite companion of IDS_NAME_INTENSITY at 63100. Both take no argument.
constexpr ResText<0> IDS_NAME_AN_INTENSITY{63129};
constexpr ResText<0> IDS_NAME_THE_CONVERSION_FACTOR{63130};
constexpr ResText<0> IDS_NAME_THE_LAMP_FLUX{63131};
constexpr ResText<0> IDS_NAME_THE_CORR{63132};
constexpr ResText<0> IDS_NAME_A_CONE_ANGLE{63133};
constexpr ResText<0> IDS_NAME_A_PLANE_ANGLE{63134};
constexpr ResText<0> IDS_NAME_THE_WIDTH{63135};
constexpr ResText<0> IDS_NAME_THE_LENGTH{63136};
constexpr ResText<0> IDS_NAME_THE_HEIGHT{63137};
constexpr ResText<0> IDS_NAME_THE_LAMP_WATTS{63138};
constexpr ResText<0> IDS_NAME_AN_ANGLE{63139};
// This is the last name, at 63140. IDS_NAME_NUMBER_OF_LAMPS is named like these but is numbered
// 63204, inside the reader group.
constexpr ResText<0> IDS_NAME_A_LUMINOUS_AREA{63140};

// ---- what is wrong with a list of angles
constexpr ResText<0> IDS_ANGLE_NOT_FINITE{63180};
// The angle texts run from 63180 to 63188. This is the only one with one argument; 63182 to 63187
// take two, and the first and last take none.
constexpr ResText<1> IDS_ANGLE_REPEATED{63181};
constexpr ResText<2> IDS_ANGLE_FALLS_BY_TURN{63182};
constexpr ResText<2> IDS_ANGLE_SAME_DIRECTION{63183};
constexpr ResText<2> IDS_ANGLE_BELOW{63184};
// This takes two arguments, like each angle text from 63182 to 63187.
constexpr ResText<2> IDS_ANGLE_OUT_OF_RANGE{63185};
constexpr ResText<2> IDS_ANGLE_BEYOND_TURN{63186};
constexpr ResText<2> IDS_ANGLE_WRAPS_BEYOND_TURN{63187};
// This is the closing angle text and takes no argument.
constexpr ResText<0> IDS_ANGLE_FALLS_360{63188};

// ---- what every reader says of a number or a line
constexpr ResText<0> IDS_READ_NUMBER_MISSING{63200};
// The reader texts run from 63200 to 63204. This one takes one argument.
constexpr ResText<1> IDS_READ_QUOTED_NOT_NUMBER{63201};
// This takes three arguments. It is a separate text from IDS_READ_RANGE at 63301, which takes two.
constexpr ResText<3> IDS_READ_OUT_OF_RANGE{63202};
constexpr ResText<2> IDS_READ_DIMENSION_TOO_LARGE{63203};
// This name sits at 63204, the last number before the EULUMDAT group begins at 63205. It takes no
// argument like the names at 631xx.
constexpr ResText<0> IDS_NAME_NUMBER_OF_LAMPS{63204};

// ---- EULUMDAT
constexpr ResText<0> IDS_LDT_COMPANY{63205};
// The EULUMDAT texts run from 63205 to 63240 without a gap. Every one takes no argument except
// IDS_LDT_CELLS_OUT_OF_RANGE.
constexpr ResText<0> IDS_LDT_ITYP{63206};
constexpr ResText<0> IDS_LDT_ISYM{63207};
constexpr ResText<0> IDS_LDT_MC{63208};
constexpr ResText<0> IDS_LDT_DC{63209};
constexpr ResText<0> IDS_LDT_NG{63210};
constexpr ResText<0> IDS_LDT_DG{63211};
constexpr ResText<0> IDS_LDT_INTENSITY_COUNT{63212};
// This is the only EULUMDAT text with arguments, two of them. The other 35 of 63205 to 63240 take
// none.
constexpr ResText<2> IDS_LDT_CELLS_OUT_OF_RANGE{63213};
constexpr ResText<0> IDS_LDT_REPORT{63214};
constexpr ResText<0> IDS_LDT_LUMINAIRE_NAME{63215};
constexpr ResText<0> IDS_LDT_LUMINAIRE_NUMBER{63216};
constexpr ResText<0> IDS_LDT_FILE_NAME{63217};
constexpr ResText<0> IDS_LDT_DATE_USER{63218};
constexpr ResText<0> IDS_LDT_LENGTH{63219};
constexpr ResText<0> IDS_LDT_WIDTH{63220};
constexpr ResText<0> IDS_LDT_HEIGHT{63221};
constexpr ResText<0> IDS_LDT_AREA_LENGTH{63222};
constexpr ResText<0> IDS_LDT_AREA_WIDTH{63223};
// The four heights are numbered in the order C0, C90, C180, C270, from 63224 to 63227.
constexpr ResText<0> IDS_LDT_AREA_HEIGHT_C0{63224};
constexpr ResText<0> IDS_LDT_AREA_HEIGHT_C90{63225};
constexpr ResText<0> IDS_LDT_AREA_HEIGHT_C180{63226};
constexpr ResText<0> IDS_LDT_AREA_HEIGHT_C270{63227};
constexpr ResText<0> IDS_LDT_DFF{63228};
constexpr ResText<0> IDS_LDT_LOR{63229};
constexpr ResText<0> IDS_LDT_CONVERSION_FACTOR{63230};
constexpr ResText<0> IDS_LDT_TILT{63231};
constexpr ResText<0> IDS_LDT_LAMP_SETS{63232};
constexpr ResText<0> IDS_LDT_C_ANGLES{63233};
// This takes no argument, like its neighbours in the EULUMDAT group.
constexpr ResText<0> IDS_LDT_NO_ISYM3_RUN{63234};
constexpr ResText<0> IDS_LDT_INTENSITY{63235};
constexpr ResText<0> IDS_LDT_LAMP_TYPE{63236};
constexpr ResText<0> IDS_LDT_LAMP_FLUX{63237};
constexpr ResText<0> IDS_LDT_COLOUR{63238};
constexpr ResText<0> IDS_LDT_COLOUR_RENDERING{63239};
constexpr ResText<0> IDS_LDT_WATTS{63240};

// ---- IES LM-63
constexpr ResText<0> IDS_READ_MISSING{63300};
// The IES group opens with three general reader texts, 63300 to 63302. IDS_READ_RANGE takes two
// arguments and the other two take none.
constexpr ResText<2> IDS_READ_RANGE{63301};
constexpr ResText<0> IDS_READ_NOT_VALID{63302};
constexpr ResText<0> IDS_IES_PHOTOMETRIC_TYPES{63303};
constexpr ResText<0> IDS_IES_UNITS_TYPES{63304};
constexpr ResText<0> IDS_IES_EMPTY{63305};
// This takes one argument. IDS_IES_ENDS_BEFORE_TILT right after it takes none.
constexpr ResText<1> IDS_IES_NO_TILT_LINE{63306};
constexpr ResText<0> IDS_IES_ENDS_BEFORE_TILT{63307};
// This takes one argument, while the other tilt texts from 63309 to 63311 take none.
constexpr ResText<1> IDS_IES_TILT_CONTROL{63308};
constexpr ResText<0> IDS_IES_TILT_GEOMETRY{63309};
constexpr ResText<0> IDS_IES_TILT_COUNT{63310};
constexpr ResText<0> IDS_IES_TILT_ANGLE_COUNT{63311};
constexpr ResText<0> IDS_IES_LUMENS_PER_LAMP{63312};
constexpr ResText<0> IDS_IES_MULTIPLIER{63313};
constexpr ResText<0> IDS_IES_VERTICAL_COUNT{63314};
constexpr ResText<0> IDS_IES_HORIZONTAL_COUNT{63315};
// This takes two arguments, the same count as IDS_READ_TABLE_TOO_LARGE. That is a separate text,
// numbered 63413 among the PHILLUM texts.
constexpr ResText<2> IDS_IES_TABLE_TOO_LARGE{63316};
constexpr ResText<0> IDS_IES_PHOTOMETRIC_TYPE{63317};
constexpr ResText<0> IDS_IES_UNITS_TYPE{63318};
constexpr ResText<0> IDS_IES_WIDTH{63319};
constexpr ResText<0> IDS_IES_LENGTH{63320};
constexpr ResText<0> IDS_IES_HEIGHT{63321};
constexpr ResText<0> IDS_IES_BALLAST_FACTOR{63322};
constexpr ResText<0> IDS_IES_BALLAST_LAMP_FACTOR{63323};
constexpr ResText<0> IDS_IES_INPUT_WATTS{63324};
// This takes one argument, while the header-field texts before it, 63317 to 63324, take none.
constexpr ResText<1> IDS_IES_BALLAST_LINE_MISSING{63325};
// This takes four arguments. IDS_IES_NO_CANDELA right after it takes none.
constexpr ResText<4> IDS_IES_CANDELA_MISSING{63326};
constexpr ResText<0> IDS_IES_NO_CANDELA{63327};
// This takes six arguments, the most of any text here, shared only with IDS_SAVE_TABLE_SIZE.
// kTextFormats records it as {63328, 6}.
constexpr ResText<6> IDS_IES_CANDELA_BEYOND{63328};
constexpr ResText<2> IDS_IES_LAMP_FLUX_BEYOND{63329};
// This takes two arguments. IDS_IES_THREE_FACTORS_BEYOND right after it takes three.
constexpr ResText<2> IDS_IES_FACTORS_BEYOND{63330};
constexpr ResText<3> IDS_IES_THREE_FACTORS_BEYOND{63331};
// The numbers go from 63331 straight to 63333 here; no text of this file is numbered 63332.
constexpr ResText<0> IDS_IES_A_CANDELA_VALUE{63333};
constexpr ResText<3> IDS_IES_ANGLE_NOT_WRITABLE{63334};
constexpr ResText<1> IDS_IES_NO_LAMP_LUMENS{63335};
// This takes four arguments, the same as IDS_IES_CANDELA_MISSING.
constexpr ResText<4> IDS_IES_CANDELA_TAKEN_BEYOND{63336};
// The four IDS_IES_BY_* texts take 1, 2, 2 and 1 arguments in turn. The two ballast texts take two
// and the multiplier and lamp-flux texts take one.
constexpr ResText<1> IDS_IES_BY_MULTIPLIER{63337};
constexpr ResText<2> IDS_IES_BY_BALLAST{63338};
constexpr ResText<2> IDS_IES_BY_BALLAST_LAMP{63339};
constexpr ResText<1> IDS_IES_BY_LAMP_FLUX{63340};

// ---- saving, and reading back what would be saved
constexpr ResText<0> IDS_SAVE_READ_ONLY_FORMAT{63700};
// The saving texts run from 63700 to 63711 and the reading-back texts (IDS_BACK_*) from 63712 to
// 63726. All of them are declared before PHILLUM's lower numbers.
constexpr ResText<0> IDS_SAVE_TM14_HEADER{63701};
constexpr ResText<0> IDS_SAVE_TM14_LAMPS{63702};
constexpr ResText<0> IDS_SAVE_LDT_HEADER{63703};
constexpr ResText<0> IDS_SAVE_LAMPS{63704};
// The saving texts take 1, 1 and 6 arguments here. After that IDS_SAVE_LDT_TYPE_C takes none and
// IDS_SAVE_LDT_NG takes two.
constexpr ResText<1> IDS_SAVE_NOT_FINITE{63705};
constexpr ResText<1> IDS_SAVE_NO_ANGLES{63706};
// This takes six arguments, as many as IDS_IES_CANDELA_BEYOND and more than any other text here.
constexpr ResText<6> IDS_SAVE_TABLE_SIZE{63707};
constexpr ResText<0> IDS_SAVE_LDT_TYPE_C{63708};
constexpr ResText<2> IDS_SAVE_LDT_NG{63709};
// This takes three arguments, while IDS_SAVE_INCOMPLETE after it takes none.
constexpr ResText<3> IDS_SAVE_NOT_ASCENDING{63710};
constexpr ResText<0> IDS_SAVE_INCOMPLETE{63711};
constexpr ResText<0> IDS_BACK_PHILLUM_DECIMALS{63712};
constexpr ResText<0> IDS_BACK_IES_SCALED{63713};
constexpr ResText<0> IDS_BACK_NOT_HELD{63714};
// This takes five arguments, as does IDS_BACK_INTENSITY_HV. The loading texts for the same C and
// H/V cases take two.
constexpr ResText<5> IDS_BACK_INTENSITY_C{63715};
constexpr ResText<5> IDS_BACK_INTENSITY_HV{63716};
constexpr ResText<2> IDS_BACK_LAMP_FLUX{63717};
// This takes three arguments, one more than IDS_BACK_LAMP_FLUX.
constexpr ResText<3> IDS_BACK_LAMP_FLUX_OF_SET{63718};
constexpr ResText<1> IDS_BACK_EXTENSION{63719};
constexpr ResText<1> IDS_BACK_NOT_READ{63720};
// This takes one argument, the same as IDS_BACK_NOT_READ above it.
constexpr ResText<1> IDS_BACK_NOT_READ_DISORDER{63721};
constexpr ResText<0> IDS_BACK_OTHER_FORMAT{63722};
constexpr ResText<1> IDS_BACK_OTHER_SYSTEM{63723};
// This takes three arguments. IDS_BACK_OTHER_ANGLES right after it takes none.
constexpr ResText<3> IDS_BACK_ANGLE_COUNT{63724};
constexpr ResText<0> IDS_BACK_OTHER_ANGLES{63725};
// This takes one argument where IDS_BACK_OTHER_ANGLES takes none. It is the last and highest
// number of the saving group.
constexpr ResText<1> IDS_BACK_OTHER_ANGLES_DISORDER{63726};

// ---- PHILLUM
constexpr ResText<0> IDS_PHL_NOT_NUMBER{63400};
// The PHILLUM texts run from 63400 to 63420. The first three take no argument and
// IDS_PHL_COUNT_RANGE takes one.
constexpr ResText<0> IDS_PHL_OUT_OF_RANGE{63401};
constexpr ResText<0> IDS_PHL_NOT_WHOLE{63402};
constexpr ResText<1> IDS_PHL_COUNT_RANGE{63403};
// This takes two arguments, as does IDS_PHL_VALUE_MISSING right after it.
constexpr ResText<2> IDS_PHL_PLANE_VALUE_MISSING{63404};
constexpr ResText<2> IDS_PHL_VALUE_MISSING{63405};
constexpr ResText<1> IDS_PHL_KEY_ANGLE{63406};
// The numbers go from 63407 here to 63409 for IDS_PHL_ZERO_CORR; no text of this file is numbered
// 63408.
constexpr ResText<0> IDS_PHL_PTYP{63407};
constexpr ResText<0> IDS_PHL_ZERO_CORR{63409};
// These three early-end texts, 63410 to 63412, take no argument.
constexpr ResText<0> IDS_PHL_CONA_EARLY{63410};
constexpr ResText<0> IDS_PHL_PLANA_EARLY{63411};
constexpr ResText<0> IDS_PHL_ITABLE_EARLY{63412};
// This text is named like a reader text but is numbered 63413, inside the PHILLUM range. It takes
// two arguments, like IDS_IES_TABLE_TOO_LARGE.
constexpr ResText<2> IDS_READ_TABLE_TOO_LARGE{63413};
constexpr ResText<0> IDS_PHL_VALUES_MISSING{63414};
constexpr ResText<2> IDS_PHL_VALUE_BEYOND{63415};
constexpr ResText<0> IDS_PHL_NO_ITABLE{63416};
constexpr ResText<2> IDS_PHL_CONA_COUNT{63417};
constexpr ResText<2> IDS_PHL_PLANA_COUNT{63418};
// This takes four arguments, the most of the PHILLUM group.
constexpr ResText<4> IDS_PHL_INTENSITY_NOT_FINITE{63419};
// This takes one argument. The TM14 counterpart IDS_TM14_LAMPS_RANGE at 63524 takes two.
constexpr ResText<1> IDS_PHL_LAMPS_RANGE{63420};

// ---- CIBSE TM14
constexpr ResText<1> IDS_TM14_MISSING{63500};
// The TM14 texts run from 63500 to 63524 without a gap. Only the first six and the last take
// arguments.
constexpr ResText<1> IDS_TM14_NOT_WHOLE{63501};
// This takes three arguments, like IDS_TM14_COUNT_RANGE after it.
constexpr ResText<3> IDS_TM14_DIMENSION{63502};
constexpr ResText<3> IDS_TM14_COUNT_RANGE{63503};
// This takes one argument. IDS_TM14_TYPE_NAME at 63510 is a different text and takes none.
constexpr ResText<1> IDS_TM14_TYPE{63504};
// This takes three arguments, the same count as IDS_OSX_BLOCK_VALUE.
constexpr ResText<3> IDS_TM14_BLOCK_VALUE{63505};
constexpr ResText<0> IDS_TM14_NO_INTENSITIES{63506};
constexpr ResText<0> IDS_TM14_AREA_NEGATIVE{63507};
constexpr ResText<0> IDS_TM14_AREA_RANGE{63508};
constexpr ResText<0> IDS_TM14_LAMPS{63509};
// From here through IDS_TM14_AREA_S, numbers 63510 to 63523, every text takes no argument.
constexpr ResText<0> IDS_TM14_TYPE_NAME{63510};
constexpr ResText<0> IDS_TM14_WIDTH{63511};
constexpr ResText<0> IDS_TM14_LENGTH{63512};
constexpr ResText<0> IDS_TM14_HEIGHT{63513};
constexpr ResText<0> IDS_TM14_LAMP_WATTS{63514};
constexpr ResText<0> IDS_TM14_INPUT_WATTS{63515};
constexpr ResText<0> IDS_TM14_FIRST_COUNT{63516};
constexpr ResText<0> IDS_TM14_SECOND_COUNT{63517};
constexpr ResText<0> IDS_TM14_H_ANGLE{63518};
constexpr ResText<0> IDS_TM14_V_ANGLE{63519};
constexpr ResText<0> IDS_TM14_SHAPE{63520};
constexpr ResText<0> IDS_TM14_AREA_B{63521};
constexpr ResText<0> IDS_TM14_AREA_E{63522};
constexpr ResText<0> IDS_TM14_AREA_S{63523};
// This is the last TM14 text and takes two arguments.
constexpr ResText<2> IDS_TM14_LAMPS_RANGE{63524};

// A text and the count of its arguments, for the checks of a pack.
struct TextFormat
{
    // This is the text's number as the int the pack checks compare.
    int id;
    // This is how many arguments the text is filled with, taken from the ResText template
    // argument.
    int args;
};
// FormatOf deduces Args from the type of its argument, so the count in a TextFormat always matches
// the declaration. For example, FormatOf(IDS_MSG_NTH_OF) yields {63002, 3}.
template <int Args>
constexpr TextFormat FormatOf(ResText<Args> text)
{
    // The cast turns the text's id into the int field of TextFormat. Args becomes args unchanged.
    return {static_cast<int>(text.id), Args};
}

namespace messages {
// This list follows the declaration order above, not number order, so the 637xx saving texts come
// before the 634xx PHILLUM texts. Each entry carries the count from the text's type, so for
// IDS_PHL_INTENSITY_NOT_FINITE it is {63419, 4}.
constexpr std::initializer_list<TextFormat> kTextFormats = {
    FormatOf(IDS_MSG_ITEM), FormatOf(IDS_MSG_AT_LINE), FormatOf(IDS_MSG_NTH_OF),
    FormatOf(IDS_MSG_UNFORESEEN), FormatOf(IDS_MSG_OUT_OF_MEMORY), FormatOf(IDS_FILE_TOO_LARGE),
    FormatOf(IDS_FILE_KIND_FOLDER), FormatOf(IDS_FILE_KIND_PIPE),
    FormatOf(IDS_FILE_KIND_SOCKET), FormatOf(IDS_FILE_KIND_DEVICE),
    FormatOf(IDS_FILE_KIND_OTHER), FormatOf(IDS_FILE_CANNOT_OPEN),
    FormatOf(IDS_FILE_OPEN_NOT_FILE), FormatOf(IDS_FILE_CANNOT_READ),
    FormatOf(IDS_FILE_NO_NAME), FormatOf(IDS_FILE_FOLDER_UNREACHABLE),
    FormatOf(IDS_FILE_NOT_FOLDER), FormatOf(IDS_FILE_FOLDER_READ_ONLY),
    FormatOf(IDS_FILE_LINK_LOOP), FormatOf(IDS_FILE_NOT_FILE),
    FormatOf(IDS_FILE_CANNOT_REPLACE), FormatOf(IDS_FILE_NOTHING_TO_WRITE),
    FormatOf(IDS_FILE_CANNOT_WRITE), FormatOf(IDS_SYS_ACCESS), FormatOf(IDS_SYS_READ_ONLY),
    FormatOf(IDS_SYS_NO_ENTRY), FormatOf(IDS_SYS_NOT_DIRECTORY), FormatOf(IDS_SYS_IS_DIRECTORY),
    FormatOf(IDS_SYS_NO_SPACE), FormatOf(IDS_SYS_QUOTA), FormatOf(IDS_SYS_NAME_TOO_LONG),
    FormatOf(IDS_SYS_LINK_LOOP), FormatOf(IDS_SYS_IO), FormatOf(IDS_SYS_TOO_MANY_FILES),
    FormatOf(IDS_SYS_NO_MEMORY), FormatOf(IDS_SYS_BUSY), FormatOf(IDS_SYS_FILE_TOO_BIG),
    FormatOf(IDS_SYS_EXISTS), FormatOf(IDS_SYS_STALE), FormatOf(IDS_SYS_OTHER),
    FormatOf(IDS_LOAD_PHOTOMETRIC), FormatOf(IDS_LOAD_NOT_READABLE),
    FormatOf(IDS_LOAD_BEYOND_RANGE), FormatOf(IDS_LOAD_INTENSITY_AT_C),
    FormatOf(IDS_LOAD_INTENSITY_AT_HV), FormatOf(IDS_LOAD_LUMINAIRE_FLUX),
    FormatOf(IDS_READ_END_OF_FILE), FormatOf(IDS_READ_NOT_A_NUMBER),
    FormatOf(IDS_OSX_SEVEN_NUMBERS), FormatOf(IDS_OSX_GRID), FormatOf(IDS_OSX_BLOCK_VALUE),
    FormatOf(IDS_OSX_AREA_MISSING), FormatOf(IDS_READ_BELOW_ZERO), FormatOf(IDS_NAME_INTENSITY), FormatOf(IDS_NAME_C_PLANES),
    FormatOf(IDS_NAME_GAMMA_ANGLES), FormatOf(IDS_NAME_H_ANGLES), FormatOf(IDS_NAME_V_ANGLES),
    FormatOf(IDS_NAME_C_ANGLE), FormatOf(IDS_NAME_GAMMA_ANGLE), FormatOf(IDS_NAME_H_ANGLE),
    FormatOf(IDS_NAME_V_ANGLE), FormatOf(IDS_NAME_DIRECT_RATIO), FormatOf(IDS_NAME_TILT_ANGLE),
    FormatOf(IDS_NAME_TILT_FACTOR), FormatOf(IDS_NAME_THE_MULTIPLIER),
    FormatOf(IDS_NAME_THE_BALLAST_FACTOR), FormatOf(IDS_NAME_THE_BALLAST_LAMP_FACTOR),
    FormatOf(IDS_NAME_THE_INPUT_WATTS), FormatOf(IDS_NAME_THE_DFF), FormatOf(IDS_NAME_THE_LOR),
    FormatOf(IDS_NAME_THE_TILT), FormatOf(IDS_NAME_MC), FormatOf(IDS_NAME_DC),
    FormatOf(IDS_NAME_NG), FormatOf(IDS_NAME_DG), FormatOf(IDS_NAME_THE_LUMINOUS_AREA),
    FormatOf(IDS_NAME_LAMP_SET_FIGURES), FormatOf(IDS_NAME_VALUE), FormatOf(IDS_NAME_A_C_ANGLE),
    FormatOf(IDS_NAME_A_GAMMA_ANGLE), FormatOf(IDS_NAME_A_DIRECT_RATIO),
    FormatOf(IDS_NAME_AN_INTENSITY), FormatOf(IDS_NAME_THE_CONVERSION_FACTOR),
    FormatOf(IDS_NAME_THE_LAMP_FLUX), FormatOf(IDS_NAME_THE_CORR),
    FormatOf(IDS_NAME_A_CONE_ANGLE), FormatOf(IDS_NAME_A_PLANE_ANGLE),
    FormatOf(IDS_NAME_THE_WIDTH), FormatOf(IDS_NAME_THE_LENGTH), FormatOf(IDS_NAME_THE_HEIGHT),
    FormatOf(IDS_NAME_THE_LAMP_WATTS), FormatOf(IDS_NAME_AN_ANGLE),
    FormatOf(IDS_NAME_A_LUMINOUS_AREA), FormatOf(IDS_ANGLE_NOT_FINITE),
    FormatOf(IDS_ANGLE_REPEATED), FormatOf(IDS_ANGLE_FALLS_BY_TURN),
    FormatOf(IDS_ANGLE_SAME_DIRECTION), FormatOf(IDS_ANGLE_BELOW),
    FormatOf(IDS_ANGLE_OUT_OF_RANGE), FormatOf(IDS_ANGLE_BEYOND_TURN),
    FormatOf(IDS_ANGLE_WRAPS_BEYOND_TURN), FormatOf(IDS_ANGLE_FALLS_360),
    FormatOf(IDS_READ_NUMBER_MISSING), FormatOf(IDS_READ_QUOTED_NOT_NUMBER),
    FormatOf(IDS_READ_OUT_OF_RANGE), FormatOf(IDS_READ_DIMENSION_TOO_LARGE),
    FormatOf(IDS_NAME_NUMBER_OF_LAMPS), FormatOf(IDS_LDT_COMPANY), FormatOf(IDS_LDT_ITYP),
    FormatOf(IDS_LDT_ISYM), FormatOf(IDS_LDT_MC), FormatOf(IDS_LDT_DC), FormatOf(IDS_LDT_NG),
    FormatOf(IDS_LDT_DG), FormatOf(IDS_LDT_INTENSITY_COUNT),
    FormatOf(IDS_LDT_CELLS_OUT_OF_RANGE), FormatOf(IDS_LDT_REPORT),
    FormatOf(IDS_LDT_LUMINAIRE_NAME), FormatOf(IDS_LDT_LUMINAIRE_NUMBER),
    FormatOf(IDS_LDT_FILE_NAME), FormatOf(IDS_LDT_DATE_USER), FormatOf(IDS_LDT_LENGTH),
    FormatOf(IDS_LDT_WIDTH), FormatOf(IDS_LDT_HEIGHT), FormatOf(IDS_LDT_AREA_LENGTH),
    FormatOf(IDS_LDT_AREA_WIDTH), FormatOf(IDS_LDT_AREA_HEIGHT_C0),
    FormatOf(IDS_LDT_AREA_HEIGHT_C90), FormatOf(IDS_LDT_AREA_HEIGHT_C180),
    FormatOf(IDS_LDT_AREA_HEIGHT_C270), FormatOf(IDS_LDT_DFF), FormatOf(IDS_LDT_LOR),
    FormatOf(IDS_LDT_CONVERSION_FACTOR), FormatOf(IDS_LDT_TILT), FormatOf(IDS_LDT_LAMP_SETS),
    FormatOf(IDS_LDT_C_ANGLES), FormatOf(IDS_LDT_NO_ISYM3_RUN), FormatOf(IDS_LDT_INTENSITY),
    FormatOf(IDS_LDT_LAMP_TYPE), FormatOf(IDS_LDT_LAMP_FLUX), FormatOf(IDS_LDT_COLOUR),
    FormatOf(IDS_LDT_COLOUR_RENDERING), FormatOf(IDS_LDT_WATTS), FormatOf(IDS_READ_MISSING),
    FormatOf(IDS_READ_RANGE), FormatOf(IDS_READ_NOT_VALID), FormatOf(IDS_IES_PHOTOMETRIC_TYPES),
    FormatOf(IDS_IES_UNITS_TYPES), FormatOf(IDS_IES_EMPTY), FormatOf(IDS_IES_NO_TILT_LINE),
    FormatOf(IDS_IES_ENDS_BEFORE_TILT), FormatOf(IDS_IES_TILT_CONTROL),
    FormatOf(IDS_IES_TILT_GEOMETRY), FormatOf(IDS_IES_TILT_COUNT),
    FormatOf(IDS_IES_TILT_ANGLE_COUNT), FormatOf(IDS_IES_LUMENS_PER_LAMP),
    FormatOf(IDS_IES_MULTIPLIER), FormatOf(IDS_IES_VERTICAL_COUNT),
    FormatOf(IDS_IES_HORIZONTAL_COUNT), FormatOf(IDS_IES_TABLE_TOO_LARGE),
    FormatOf(IDS_IES_PHOTOMETRIC_TYPE), FormatOf(IDS_IES_UNITS_TYPE), FormatOf(IDS_IES_WIDTH),
    FormatOf(IDS_IES_LENGTH), FormatOf(IDS_IES_HEIGHT), FormatOf(IDS_IES_BALLAST_FACTOR),
    FormatOf(IDS_IES_BALLAST_LAMP_FACTOR), FormatOf(IDS_IES_INPUT_WATTS),
    FormatOf(IDS_IES_BALLAST_LINE_MISSING), FormatOf(IDS_IES_CANDELA_MISSING),
    FormatOf(IDS_IES_NO_CANDELA), FormatOf(IDS_IES_CANDELA_BEYOND),
    FormatOf(IDS_IES_LAMP_FLUX_BEYOND), FormatOf(IDS_IES_FACTORS_BEYOND),
    FormatOf(IDS_IES_THREE_FACTORS_BEYOND),
    FormatOf(IDS_IES_A_CANDELA_VALUE), FormatOf(IDS_IES_ANGLE_NOT_WRITABLE),
    FormatOf(IDS_IES_NO_LAMP_LUMENS), FormatOf(IDS_IES_CANDELA_TAKEN_BEYOND),
    FormatOf(IDS_IES_BY_MULTIPLIER), FormatOf(IDS_IES_BY_BALLAST),
    FormatOf(IDS_IES_BY_BALLAST_LAMP), FormatOf(IDS_IES_BY_LAMP_FLUX),
    FormatOf(IDS_SAVE_READ_ONLY_FORMAT), FormatOf(IDS_SAVE_TM14_HEADER),
    FormatOf(IDS_SAVE_TM14_LAMPS), FormatOf(IDS_SAVE_LDT_HEADER), FormatOf(IDS_SAVE_LAMPS),
    FormatOf(IDS_SAVE_NOT_FINITE), FormatOf(IDS_SAVE_NO_ANGLES), FormatOf(IDS_SAVE_TABLE_SIZE),
    FormatOf(IDS_SAVE_LDT_TYPE_C), FormatOf(IDS_SAVE_LDT_NG), FormatOf(IDS_SAVE_NOT_ASCENDING),
    FormatOf(IDS_SAVE_INCOMPLETE), FormatOf(IDS_BACK_PHILLUM_DECIMALS),
    FormatOf(IDS_BACK_IES_SCALED), FormatOf(IDS_BACK_NOT_HELD), FormatOf(IDS_BACK_INTENSITY_C),
    FormatOf(IDS_BACK_INTENSITY_HV), FormatOf(IDS_BACK_LAMP_FLUX),
    FormatOf(IDS_BACK_LAMP_FLUX_OF_SET), FormatOf(IDS_BACK_EXTENSION),
    FormatOf(IDS_BACK_NOT_READ), FormatOf(IDS_BACK_NOT_READ_DISORDER),
    FormatOf(IDS_BACK_OTHER_FORMAT), FormatOf(IDS_BACK_OTHER_SYSTEM),
    FormatOf(IDS_BACK_ANGLE_COUNT), FormatOf(IDS_BACK_OTHER_ANGLES),
    FormatOf(IDS_BACK_OTHER_ANGLES_DISORDER), FormatOf(IDS_PHL_NOT_NUMBER),
    FormatOf(IDS_PHL_OUT_OF_RANGE), FormatOf(IDS_PHL_NOT_WHOLE), FormatOf(IDS_PHL_COUNT_RANGE),
    FormatOf(IDS_PHL_PLANE_VALUE_MISSING), FormatOf(IDS_PHL_VALUE_MISSING),
    FormatOf(IDS_PHL_KEY_ANGLE), FormatOf(IDS_PHL_PTYP),
    FormatOf(IDS_PHL_ZERO_CORR), FormatOf(IDS_PHL_CONA_EARLY), FormatOf(IDS_PHL_PLANA_EARLY),
    FormatOf(IDS_PHL_ITABLE_EARLY), FormatOf(IDS_READ_TABLE_TOO_LARGE),
    FormatOf(IDS_PHL_VALUES_MISSING), FormatOf(IDS_PHL_VALUE_BEYOND),
    FormatOf(IDS_PHL_NO_ITABLE), FormatOf(IDS_PHL_CONA_COUNT), FormatOf(IDS_PHL_PLANA_COUNT),
    FormatOf(IDS_PHL_INTENSITY_NOT_FINITE), FormatOf(IDS_PHL_LAMPS_RANGE),
    FormatOf(IDS_TM14_MISSING),
    FormatOf(IDS_TM14_NOT_WHOLE), FormatOf(IDS_TM14_DIMENSION), FormatOf(IDS_TM14_COUNT_RANGE),
    FormatOf(IDS_TM14_TYPE), FormatOf(IDS_TM14_BLOCK_VALUE), FormatOf(IDS_TM14_NO_INTENSITIES),
    FormatOf(IDS_TM14_AREA_NEGATIVE), FormatOf(IDS_TM14_AREA_RANGE), FormatOf(IDS_TM14_LAMPS),
    FormatOf(IDS_TM14_TYPE_NAME), FormatOf(IDS_TM14_WIDTH), FormatOf(IDS_TM14_LENGTH),
    FormatOf(IDS_TM14_HEIGHT), FormatOf(IDS_TM14_LAMP_WATTS), FormatOf(IDS_TM14_INPUT_WATTS),
    FormatOf(IDS_TM14_FIRST_COUNT), FormatOf(IDS_TM14_SECOND_COUNT), FormatOf(IDS_TM14_H_ANGLE),
    FormatOf(IDS_TM14_V_ANGLE), FormatOf(IDS_TM14_SHAPE), FormatOf(IDS_TM14_AREA_B),
    FormatOf(IDS_TM14_AREA_E), FormatOf(IDS_TM14_AREA_S),
    FormatOf(IDS_TM14_LAMPS_RANGE)};
// This is empty: the messages part adds no command of its own.
constexpr std::initializer_list<int> kCommandIds = {};
// This is empty: no window of the messages part is asked for.
constexpr std::initializer_list<int> kHighWindowIds = {};
// These are the same texts as kTextFormats, in the same order, as bare ints cast from each text's
// id. A number listed in one list but left out of the other is either not asked of a pack or not
// given an argument count.
constexpr std::initializer_list<int> kRequiredStrings = {
    static_cast<int>(IDS_MSG_ITEM.id), static_cast<int>(IDS_MSG_AT_LINE.id),
    static_cast<int>(IDS_MSG_NTH_OF.id), static_cast<int>(IDS_MSG_UNFORESEEN.id),
    static_cast<int>(IDS_MSG_OUT_OF_MEMORY.id), static_cast<int>(IDS_FILE_TOO_LARGE.id),
    static_cast<int>(IDS_FILE_KIND_FOLDER.id), static_cast<int>(IDS_FILE_KIND_PIPE.id),
    static_cast<int>(IDS_FILE_KIND_SOCKET.id), static_cast<int>(IDS_FILE_KIND_DEVICE.id),
    static_cast<int>(IDS_FILE_KIND_OTHER.id), static_cast<int>(IDS_FILE_CANNOT_OPEN.id),
    static_cast<int>(IDS_FILE_OPEN_NOT_FILE.id), static_cast<int>(IDS_FILE_CANNOT_READ.id),
    static_cast<int>(IDS_FILE_NO_NAME.id), static_cast<int>(IDS_FILE_FOLDER_UNREACHABLE.id),
    static_cast<int>(IDS_FILE_NOT_FOLDER.id), static_cast<int>(IDS_FILE_FOLDER_READ_ONLY.id),
    static_cast<int>(IDS_FILE_LINK_LOOP.id), static_cast<int>(IDS_FILE_NOT_FILE.id),
    static_cast<int>(IDS_FILE_CANNOT_REPLACE.id),
    static_cast<int>(IDS_FILE_NOTHING_TO_WRITE.id), static_cast<int>(IDS_FILE_CANNOT_WRITE.id),
    static_cast<int>(IDS_SYS_ACCESS.id), static_cast<int>(IDS_SYS_READ_ONLY.id),
    static_cast<int>(IDS_SYS_NO_ENTRY.id), static_cast<int>(IDS_SYS_NOT_DIRECTORY.id),
    static_cast<int>(IDS_SYS_IS_DIRECTORY.id), static_cast<int>(IDS_SYS_NO_SPACE.id),
    static_cast<int>(IDS_SYS_QUOTA.id), static_cast<int>(IDS_SYS_NAME_TOO_LONG.id),
    static_cast<int>(IDS_SYS_LINK_LOOP.id), static_cast<int>(IDS_SYS_IO.id),
    static_cast<int>(IDS_SYS_TOO_MANY_FILES.id), static_cast<int>(IDS_SYS_NO_MEMORY.id),
    static_cast<int>(IDS_SYS_BUSY.id), static_cast<int>(IDS_SYS_FILE_TOO_BIG.id),
    static_cast<int>(IDS_SYS_EXISTS.id), static_cast<int>(IDS_SYS_STALE.id),
    static_cast<int>(IDS_SYS_OTHER.id), static_cast<int>(IDS_LOAD_PHOTOMETRIC.id),
    static_cast<int>(IDS_LOAD_NOT_READABLE.id), static_cast<int>(IDS_LOAD_BEYOND_RANGE.id),
    static_cast<int>(IDS_LOAD_INTENSITY_AT_C.id), static_cast<int>(IDS_LOAD_INTENSITY_AT_HV.id),
    static_cast<int>(IDS_LOAD_LUMINAIRE_FLUX.id), static_cast<int>(IDS_READ_END_OF_FILE.id),
    static_cast<int>(IDS_READ_NOT_A_NUMBER.id), static_cast<int>(IDS_OSX_SEVEN_NUMBERS.id),
    static_cast<int>(IDS_OSX_GRID.id), static_cast<int>(IDS_OSX_BLOCK_VALUE.id),
    static_cast<int>(IDS_OSX_AREA_MISSING.id), static_cast<int>(IDS_READ_BELOW_ZERO.id),
    static_cast<int>(IDS_NAME_INTENSITY.id),
    static_cast<int>(IDS_NAME_C_PLANES.id), static_cast<int>(IDS_NAME_GAMMA_ANGLES.id),
    static_cast<int>(IDS_NAME_H_ANGLES.id), static_cast<int>(IDS_NAME_V_ANGLES.id),
    static_cast<int>(IDS_NAME_C_ANGLE.id), static_cast<int>(IDS_NAME_GAMMA_ANGLE.id),
    static_cast<int>(IDS_NAME_H_ANGLE.id), static_cast<int>(IDS_NAME_V_ANGLE.id),
    static_cast<int>(IDS_NAME_DIRECT_RATIO.id), static_cast<int>(IDS_NAME_TILT_ANGLE.id),
    static_cast<int>(IDS_NAME_TILT_FACTOR.id), static_cast<int>(IDS_NAME_THE_MULTIPLIER.id),
    static_cast<int>(IDS_NAME_THE_BALLAST_FACTOR.id),
    static_cast<int>(IDS_NAME_THE_BALLAST_LAMP_FACTOR.id),
    static_cast<int>(IDS_NAME_THE_INPUT_WATTS.id), static_cast<int>(IDS_NAME_THE_DFF.id),
    static_cast<int>(IDS_NAME_THE_LOR.id), static_cast<int>(IDS_NAME_THE_TILT.id),
    static_cast<int>(IDS_NAME_MC.id), static_cast<int>(IDS_NAME_DC.id),
    static_cast<int>(IDS_NAME_NG.id), static_cast<int>(IDS_NAME_DG.id),
    static_cast<int>(IDS_NAME_THE_LUMINOUS_AREA.id),
    static_cast<int>(IDS_NAME_LAMP_SET_FIGURES.id), static_cast<int>(IDS_NAME_VALUE.id),
    static_cast<int>(IDS_NAME_A_C_ANGLE.id), static_cast<int>(IDS_NAME_A_GAMMA_ANGLE.id),
    static_cast<int>(IDS_NAME_A_DIRECT_RATIO.id), static_cast<int>(IDS_NAME_AN_INTENSITY.id),
    static_cast<int>(IDS_NAME_THE_CONVERSION_FACTOR.id),
    static_cast<int>(IDS_NAME_THE_LAMP_FLUX.id), static_cast<int>(IDS_NAME_THE_CORR.id),
    static_cast<int>(IDS_NAME_A_CONE_ANGLE.id), static_cast<int>(IDS_NAME_A_PLANE_ANGLE.id),
    static_cast<int>(IDS_NAME_THE_WIDTH.id), static_cast<int>(IDS_NAME_THE_LENGTH.id),
    static_cast<int>(IDS_NAME_THE_HEIGHT.id), static_cast<int>(IDS_NAME_THE_LAMP_WATTS.id),
    static_cast<int>(IDS_NAME_AN_ANGLE.id), static_cast<int>(IDS_NAME_A_LUMINOUS_AREA.id),
    static_cast<int>(IDS_ANGLE_NOT_FINITE.id), static_cast<int>(IDS_ANGLE_REPEATED.id),
    static_cast<int>(IDS_ANGLE_FALLS_BY_TURN.id), static_cast<int>(IDS_ANGLE_SAME_DIRECTION.id),
    static_cast<int>(IDS_ANGLE_BELOW.id), static_cast<int>(IDS_ANGLE_OUT_OF_RANGE.id),
    static_cast<int>(IDS_ANGLE_BEYOND_TURN.id),
    static_cast<int>(IDS_ANGLE_WRAPS_BEYOND_TURN.id), static_cast<int>(IDS_ANGLE_FALLS_360.id),
    static_cast<int>(IDS_READ_NUMBER_MISSING.id),
    static_cast<int>(IDS_READ_QUOTED_NOT_NUMBER.id), static_cast<int>(IDS_READ_OUT_OF_RANGE.id),
    static_cast<int>(IDS_READ_DIMENSION_TOO_LARGE.id),
    static_cast<int>(IDS_NAME_NUMBER_OF_LAMPS.id), static_cast<int>(IDS_LDT_COMPANY.id),
    static_cast<int>(IDS_LDT_ITYP.id), static_cast<int>(IDS_LDT_ISYM.id),
    static_cast<int>(IDS_LDT_MC.id), static_cast<int>(IDS_LDT_DC.id),
    static_cast<int>(IDS_LDT_NG.id), static_cast<int>(IDS_LDT_DG.id),
    static_cast<int>(IDS_LDT_INTENSITY_COUNT.id),
    static_cast<int>(IDS_LDT_CELLS_OUT_OF_RANGE.id), static_cast<int>(IDS_LDT_REPORT.id),
    static_cast<int>(IDS_LDT_LUMINAIRE_NAME.id), static_cast<int>(IDS_LDT_LUMINAIRE_NUMBER.id),
    static_cast<int>(IDS_LDT_FILE_NAME.id), static_cast<int>(IDS_LDT_DATE_USER.id),
    static_cast<int>(IDS_LDT_LENGTH.id), static_cast<int>(IDS_LDT_WIDTH.id),
    static_cast<int>(IDS_LDT_HEIGHT.id), static_cast<int>(IDS_LDT_AREA_LENGTH.id),
    static_cast<int>(IDS_LDT_AREA_WIDTH.id), static_cast<int>(IDS_LDT_AREA_HEIGHT_C0.id),
    static_cast<int>(IDS_LDT_AREA_HEIGHT_C90.id), static_cast<int>(IDS_LDT_AREA_HEIGHT_C180.id),
    static_cast<int>(IDS_LDT_AREA_HEIGHT_C270.id), static_cast<int>(IDS_LDT_DFF.id),
    static_cast<int>(IDS_LDT_LOR.id), static_cast<int>(IDS_LDT_CONVERSION_FACTOR.id),
    static_cast<int>(IDS_LDT_TILT.id), static_cast<int>(IDS_LDT_LAMP_SETS.id),
    static_cast<int>(IDS_LDT_C_ANGLES.id), static_cast<int>(IDS_LDT_NO_ISYM3_RUN.id),
    static_cast<int>(IDS_LDT_INTENSITY.id), static_cast<int>(IDS_LDT_LAMP_TYPE.id),
    static_cast<int>(IDS_LDT_LAMP_FLUX.id), static_cast<int>(IDS_LDT_COLOUR.id),
    static_cast<int>(IDS_LDT_COLOUR_RENDERING.id), static_cast<int>(IDS_LDT_WATTS.id),
    static_cast<int>(IDS_READ_MISSING.id), static_cast<int>(IDS_READ_RANGE.id),
    static_cast<int>(IDS_READ_NOT_VALID.id), static_cast<int>(IDS_IES_PHOTOMETRIC_TYPES.id),
    static_cast<int>(IDS_IES_UNITS_TYPES.id), static_cast<int>(IDS_IES_EMPTY.id),
    static_cast<int>(IDS_IES_NO_TILT_LINE.id), static_cast<int>(IDS_IES_ENDS_BEFORE_TILT.id),
    static_cast<int>(IDS_IES_TILT_CONTROL.id), static_cast<int>(IDS_IES_TILT_GEOMETRY.id),
    static_cast<int>(IDS_IES_TILT_COUNT.id), static_cast<int>(IDS_IES_TILT_ANGLE_COUNT.id),
    static_cast<int>(IDS_IES_LUMENS_PER_LAMP.id), static_cast<int>(IDS_IES_MULTIPLIER.id),
    static_cast<int>(IDS_IES_VERTICAL_COUNT.id), static_cast<int>(IDS_IES_HORIZONTAL_COUNT.id),
    static_cast<int>(IDS_IES_TABLE_TOO_LARGE.id), static_cast<int>(IDS_IES_PHOTOMETRIC_TYPE.id),
    static_cast<int>(IDS_IES_UNITS_TYPE.id), static_cast<int>(IDS_IES_WIDTH.id),
    static_cast<int>(IDS_IES_LENGTH.id), static_cast<int>(IDS_IES_HEIGHT.id),
    static_cast<int>(IDS_IES_BALLAST_FACTOR.id),
    static_cast<int>(IDS_IES_BALLAST_LAMP_FACTOR.id), static_cast<int>(IDS_IES_INPUT_WATTS.id),
    static_cast<int>(IDS_IES_BALLAST_LINE_MISSING.id),
    static_cast<int>(IDS_IES_CANDELA_MISSING.id), static_cast<int>(IDS_IES_NO_CANDELA.id),
    static_cast<int>(IDS_IES_CANDELA_BEYOND.id), static_cast<int>(IDS_IES_LAMP_FLUX_BEYOND.id),
    static_cast<int>(IDS_IES_FACTORS_BEYOND.id),
    static_cast<int>(IDS_IES_THREE_FACTORS_BEYOND.id),
    static_cast<int>(IDS_IES_A_CANDELA_VALUE.id),
    static_cast<int>(IDS_IES_ANGLE_NOT_WRITABLE.id),
    static_cast<int>(IDS_IES_NO_LAMP_LUMENS.id), static_cast<int>(IDS_IES_CANDELA_TAKEN_BEYOND.id),
    static_cast<int>(IDS_IES_BY_MULTIPLIER.id), static_cast<int>(IDS_IES_BY_BALLAST.id),
    static_cast<int>(IDS_IES_BY_BALLAST_LAMP.id), static_cast<int>(IDS_IES_BY_LAMP_FLUX.id),
    static_cast<int>(IDS_SAVE_READ_ONLY_FORMAT.id), static_cast<int>(IDS_SAVE_TM14_HEADER.id),
    static_cast<int>(IDS_SAVE_TM14_LAMPS.id), static_cast<int>(IDS_SAVE_LDT_HEADER.id),
    static_cast<int>(IDS_SAVE_LAMPS.id), static_cast<int>(IDS_SAVE_NOT_FINITE.id),
    static_cast<int>(IDS_SAVE_NO_ANGLES.id), static_cast<int>(IDS_SAVE_TABLE_SIZE.id),
    static_cast<int>(IDS_SAVE_LDT_TYPE_C.id), static_cast<int>(IDS_SAVE_LDT_NG.id),
    static_cast<int>(IDS_SAVE_NOT_ASCENDING.id), static_cast<int>(IDS_SAVE_INCOMPLETE.id),
    static_cast<int>(IDS_BACK_PHILLUM_DECIMALS.id), static_cast<int>(IDS_BACK_IES_SCALED.id),
    static_cast<int>(IDS_BACK_NOT_HELD.id), static_cast<int>(IDS_BACK_INTENSITY_C.id),
    static_cast<int>(IDS_BACK_INTENSITY_HV.id), static_cast<int>(IDS_BACK_LAMP_FLUX.id),
    static_cast<int>(IDS_BACK_LAMP_FLUX_OF_SET.id), static_cast<int>(IDS_BACK_EXTENSION.id),
    static_cast<int>(IDS_BACK_NOT_READ.id), static_cast<int>(IDS_BACK_NOT_READ_DISORDER.id),
    static_cast<int>(IDS_BACK_OTHER_FORMAT.id), static_cast<int>(IDS_BACK_OTHER_SYSTEM.id),
    static_cast<int>(IDS_BACK_ANGLE_COUNT.id), static_cast<int>(IDS_BACK_OTHER_ANGLES.id),
    static_cast<int>(IDS_BACK_OTHER_ANGLES_DISORDER.id),
    static_cast<int>(IDS_PHL_NOT_NUMBER.id), static_cast<int>(IDS_PHL_OUT_OF_RANGE.id),
    static_cast<int>(IDS_PHL_NOT_WHOLE.id), static_cast<int>(IDS_PHL_COUNT_RANGE.id),
    static_cast<int>(IDS_PHL_PLANE_VALUE_MISSING.id),
    static_cast<int>(IDS_PHL_VALUE_MISSING.id), static_cast<int>(IDS_PHL_KEY_ANGLE.id),
    static_cast<int>(IDS_PHL_PTYP.id),
    static_cast<int>(IDS_PHL_ZERO_CORR.id), static_cast<int>(IDS_PHL_CONA_EARLY.id),
    static_cast<int>(IDS_PHL_PLANA_EARLY.id), static_cast<int>(IDS_PHL_ITABLE_EARLY.id),
    static_cast<int>(IDS_READ_TABLE_TOO_LARGE.id), static_cast<int>(IDS_PHL_VALUES_MISSING.id),
    static_cast<int>(IDS_PHL_VALUE_BEYOND.id), static_cast<int>(IDS_PHL_NO_ITABLE.id),
    static_cast<int>(IDS_PHL_CONA_COUNT.id), static_cast<int>(IDS_PHL_PLANA_COUNT.id),
    static_cast<int>(IDS_PHL_INTENSITY_NOT_FINITE.id), static_cast<int>(IDS_PHL_LAMPS_RANGE.id),
    static_cast<int>(IDS_TM14_MISSING.id),
    static_cast<int>(IDS_TM14_NOT_WHOLE.id), static_cast<int>(IDS_TM14_DIMENSION.id),
    static_cast<int>(IDS_TM14_COUNT_RANGE.id), static_cast<int>(IDS_TM14_TYPE.id),
    static_cast<int>(IDS_TM14_BLOCK_VALUE.id), static_cast<int>(IDS_TM14_NO_INTENSITIES.id),
    static_cast<int>(IDS_TM14_AREA_NEGATIVE.id), static_cast<int>(IDS_TM14_AREA_RANGE.id),
    static_cast<int>(IDS_TM14_LAMPS.id), static_cast<int>(IDS_TM14_TYPE_NAME.id),
    static_cast<int>(IDS_TM14_WIDTH.id), static_cast<int>(IDS_TM14_LENGTH.id),
    static_cast<int>(IDS_TM14_HEIGHT.id), static_cast<int>(IDS_TM14_LAMP_WATTS.id),
    static_cast<int>(IDS_TM14_INPUT_WATTS.id), static_cast<int>(IDS_TM14_FIRST_COUNT.id),
    static_cast<int>(IDS_TM14_SECOND_COUNT.id), static_cast<int>(IDS_TM14_H_ANGLE.id),
    static_cast<int>(IDS_TM14_V_ANGLE.id), static_cast<int>(IDS_TM14_SHAPE.id),
    static_cast<int>(IDS_TM14_AREA_B.id), static_cast<int>(IDS_TM14_AREA_E.id),
    static_cast<int>(IDS_TM14_AREA_S.id), static_cast<int>(IDS_TM14_LAMPS_RANGE.id)};
// This is empty, unlike the header or diagram parts: none of the message texts is listed among the
// file-name strings.
constexpr std::initializer_list<int> kFileNameStrings = {};
// This is empty: the messages part asks for no dialog layout. The frame, panel, menu, tool-bar and
// bitmap lists below are empty likewise.
constexpr std::initializer_list<int> kRequiredDialogs = {};
constexpr std::initializer_list<int> kRequiredFrames = {};
constexpr std::initializer_list<int> kRequiredPanels = {};
constexpr std::initializer_list<int> kRequiredMenuBars = {};
constexpr std::initializer_list<int> kRequiredMenus = {};
constexpr std::initializer_list<int> kRequiredToolBars = {};
constexpr std::initializer_list<int> kRequiredBitmaps = {};
// This is empty: the argument counts of these texts are given through kTextFormats, not as integer
// formats.
constexpr std::initializer_list<IntegerFormat> kIntegerFormatStrings = {};
} // namespace messages

} // namespace res
