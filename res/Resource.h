#pragma once
// Resource numbers shared by the program and its language packs. The packs
// name their dialogs, menus, toolbars and images by these numbers (an XRC
// object named "431" gets the window id 431), and their string tables use
// the same numbers. The lists at the end name everything the program asks
// a pack for; the pack tests check every pack against them.

#include <initializer_list>

namespace res {

// ---- dialog, panel and frame layouts
constexpr int IDD_ABOUTBOX = 400;          // About box
constexpr int IDD_GRID = 403;              // intensity table page
constexpr int IDD_3DVIEW = 430;            // 3D page
constexpr int IDD_FOTOMET = 431;           // photometry window (also the 2D page's help context)
constexpr int IDD_2DVIEW = 432;            // 2D diagram page
constexpr int IDD_LCS = 433;               // LCS page
constexpr int IDD_LANGUAGE = 627;          // language dialog
constexpr int IDD_DOWNLOAD = 65303;        // progress of the installer download

// ---- controls
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int ID_HELP_BUTTON = 9;          // help button of a dialog
constexpr int IDC_GRID = 1150;             // intensity grid
constexpr int IDC_TAB = 1177;              // tab control of a photometry window
constexpr int IDC_PERKLM = 1178;           // "values per klm" check box
constexpr int IDC_VERSION = 1290;          // version text of the About box
constexpr int IDC_LANGUAGES = 7521;        // list of the language dialog
constexpr int IDC_DWNLD_FILE = 65311;      // download dialog: the file being downloaded
constexpr int IDC_DWNLD_PROGRESS = 65320;  // download dialog: progress bar
constexpr int IDC_DWNLD_CANCEL = 65321;    // download dialog: Cancel button

// ---- menus and toolbars
constexpr int IDR_POPUP_EDIT = 110;        // context menu of the main view and the table
constexpr int IDR_MAINFRAME = 118;         // menu bar; also the document template
constexpr int IDR_MAINFRAME_256 = 119;     // standard toolbar (high colour)
constexpr int IDR_SORT_256 = 247;          // tree pane toolbar (high colour)
constexpr int IDR_SORT_MENU = 248;         // the tree pane's sort menu
constexpr int IDR_POPUP_EXPLORER = 380;    // context menu of a tree item

// ---- images
constexpr int IDI_CLASS_VIEW_HC = 243;     // tree pane icon
constexpr int IDI_OK = 260;                // icons of the OK, Cancel and Help buttons
constexpr int IDI_CANCEL = 261;
constexpr int IDI_HELP = 262;
constexpr int IDB_FILE_VIEW_24 = 378;      // tree item images, 16 px wide each
constexpr int IDB_MENU_IMAGES_24 = 381;    // menu images
constexpr int IDI_COPY = 283;             // copy buttons of the diagram and 3D pages
constexpr int IDR_APP_ICON = 128;          // program icon

// ---- pane and toolbar ids
constexpr int ID_VIEW_CLASSVIEW = 151;     // the tree pane
constexpr int ID_SORT_MENU = 152;          // sort menu button of the pane toolbar
constexpr int ID_SORTING_SORTALPHABETIC = 153;
constexpr int ID_SORTING_SORTBYNAME = 154;
constexpr int ID_SORTING_SORTBYFORMAT = 155;

// ---- commands
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;       // close the checked photometries
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FILE1 = 57616;   // recent files 57616 .. 57625
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_REDO = 57644;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_INDEX = 57670;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;
constexpr int ID_CLOSE_ALL = 32771;
constexpr int ID_SAVE_TO_FOLDER = 32897;
constexpr int ID_CHECK_UPDATES = 32894;
constexpr int ID_SELECT_LANGUAGE = 32896;
// Application looks 305 to 319: the colours of the docked panes' captions,
// borders and background, and of the toolbars. 311 to 314 are one look,
// Office 2007 in the style it has now (the last of 315 to 318 chosen); the
// View menu offers it as 311.
constexpr int ID_VIEW_APPLOOK_FIRST = 305;
constexpr int ID_VIEW_APPLOOK_LAST = 319;
constexpr int ID_VIEW_APPLOOK_BASE = 305;
constexpr int ID_VIEW_APPLOOK_LIGHT = 306;
constexpr int ID_VIEW_APPLOOK_WINDOWS = 307;
constexpr int ID_VIEW_APPLOOK_OFFICE2003 = 308;
constexpr int ID_VIEW_APPLOOK_DARK = 309;
constexpr int ID_VIEW_APPLOOK_STANDARD = 310;   // the look until one is chosen
constexpr int ID_VIEW_APPLOOK_OFFICE2007 = 311;
constexpr int ID_VIEW_APPLOOK_OFFICE2007_LAST = 314;
constexpr int ID_VIEW_APPLOOK_BLUE = 315;
constexpr int ID_VIEW_APPLOOK_BLACK = 316;
constexpr int ID_VIEW_APPLOOK_SILVER = 317;
constexpr int ID_VIEW_APPLOOK_AQUA = 318;
constexpr int ID_VIEW_APPLOOK_WINDOWS7 = 319;

// Command and control numbers are 16-bit values of which wxWidgets takes only
// those below 0x7FFF as window ids. The four blocks the program uses above
// that are moved down into free ranges; the packs keep naming items by the
// numbers above, and the program tells the resource loader which id each
// number stands for.
constexpr int WxId(int id)
{
    return id >= 0xE000 && id <= 0xEFFF   ? 0x6000 + (id - 0xE000)
           : id >= 0x8000 && id <= 0x8FFE ? 0x7000 + (id - 0x8000)
           : id >= 0xF000 && id <= 0xFFFF ? 0x5000 + (id - 0xF000)
           : id >= 0x9000 && id <= 0x9FFF ? 0x4000 + (id - 0x9000)
                                          : id;
}

// The message a photometry window sends its view to be closed.
constexpr int WM_CLOSE_PHOTOMETRY = 0x0400 + 258;

// ---- strings
constexpr int IDS_TOOLBAR_STANDARD = 162;
constexpr int IDS_TOOLBAR_CUSTOMIZE = 163;   // "Customize..." on toolbars and the pane menu
constexpr int IDS_EXPLORER_MENU = 57131;     // names of the two context menus (249, 110)
constexpr int IDS_EDIT_MENU = 57132;         // as the customisation lists them
constexpr int IDS_CLASS_VIEW = 165;        // caption of the tree pane
constexpr int IDS_FILTER_TM14 = 57001;     // Save As filters by format
constexpr int IDS_FILTER_IES = 57002;
constexpr int IDS_FILTER_LDT = 57003;
constexpr int IDS_FILTER_PHL = 57004;
constexpr int IDS_DOC_TITLE = 57120;       // title of the workspace
constexpr int IDS_TAB_TABLE = 57139;       // tab captions of a photometry window
constexpr int IDS_TAB_3D = 57140;
constexpr int IDS_TAB_2D = 57141;
constexpr int IDS_TAB_LCS = 57142;
constexpr int IDS_PICTURE_CAPTION = 57126; // caption drawn into a copied diagram or picture
constexpr int IDS_APP_TITLE = 57344;      // kept in the program itself (kAppTitle)
constexpr int IDS_INDICATOR_CAPS = 59137;
constexpr int IDS_INDICATOR_NUM = 59138;
constexpr int IDS_INDICATOR_SCRL = 59139;
constexpr int IDS_UNTITLED = 61443;
constexpr int IDS_SAVE_CHANGES = 65076;    // "%1": the file name
constexpr int IDS_OPEN_FILTER = 65368;     // "|"-separated filter of the open dialog
constexpr int IDS_BUTTON_OK = 65001;       // texts of the OK, Cancel and Help buttons
constexpr int IDS_BUTTON_CANCEL = 65003;
constexpr int IDS_BUTTON_HELP = 65005;
constexpr int IDS_UPDATE_ASK = 65400;      // printf format of eight integers: running, new version
constexpr int IDS_UPDATE_DOWNLOADING = 65401;  // "%1": the installer's file name
constexpr int IDS_UPDATE_NOT_NEWER = 65402;
constexpr int IDS_UPDATE_NO_ANSWER = 65403;
constexpr int IDS_UPDATE_DOWNLOADED = 65416;   // "%1": where the installer was saved
constexpr int IDS_UPDATE_FAILED = 65417;       // "%1": why the download failed
// Why the download failed, put into 65417.
constexpr int IDS_UPDATE_NO_DOWNLOADS = 65418;     // no Downloads folder is known
constexpr int IDS_UPDATE_FOLDER_FAILED = 65419;    // "%1": the folder that could not be made
constexpr int IDS_UPDATE_UNSAFE_NAME = 65420;      // "%1": the server's name for the installer
constexpr int IDS_UPDATE_NETWORK = 65421;          // "%1": the address and the network's words
constexpr int IDS_UPDATE_SERVER_STATUS = 65422;    // "%1": the status and the address
constexpr int IDS_UPDATE_LOCAL_FILE = 65423;       // "%1": the file and the system's words
// Texts for the failures and progress of opening and saving, which the
// user is told about.
constexpr int IDS_WRITE_FAILED = 65430;    // "%1": the path that could not be written
constexpr int IDS_OPENING_FILES = 65431;   // title of the progress of File Open
constexpr int IDS_OPENING_FILE = 65432;    // "%1": the file being read
constexpr int IDS_UNDO_FAILED = 65433;     // a snapshot could not be read back
constexpr int IDS_BUSY = 65434;            // status text while files are being opened
constexpr int IDS_SAVE_AS_TITLE = 65436;   // title of the Save As dialog
constexpr int IDS_OPEN_TITLE = 65437;      // title of the open dialog
constexpr int IDS_LOCALE = 65490;          // the toolkit's locale for the pack ("es_ES")
constexpr int IDS_DECIMAL_SEPARATOR = 65491;  // typed in every number entry besides '.'
constexpr int IDS_NOTHING_CHECKED = 65492; // a save command with no photometry checked
constexpr int IDS_OPEN_FAILED = 65438;     // heads the list of files that could not be opened
constexpr int IDS_FAILURE_REASON = 65439;  // "%1": why a file could not be read or written
constexpr int IDS_PROGRAM_FAULT = 65440;   // "%1": what went wrong in a command the program survived
constexpr int IDS_FAULT_UNDONE = 65441;    // added when the workspace went back to its last state
constexpr int IDS_UNDO_DROPPED = 62700;    // "%1": the undo memory limit in MB, whose bound dropped steps
// The toolbar customisation (command 150).
constexpr int ID_CUSTOMIZE = 150;
constexpr int IDS_CUSTOM_TOOLBAR = 65442;  // "Toolbar:"
constexpr int IDS_CUSTOM_BUTTONS = 65443;  // heads the list of buttons
constexpr int IDS_CUSTOM_NEW = 65444;
constexpr int IDS_CUSTOM_RENAME = 65445;
constexpr int IDS_CUSTOM_DELETE = 65446;
constexpr int IDS_CUSTOM_UP = 65447;
constexpr int IDS_CUSTOM_DOWN = 65448;
constexpr int IDS_CUSTOM_SEPARATOR = 65449;  // the button that adds one, and its entry
constexpr int IDS_CUSTOM_RESET = 65450;
constexpr int IDS_CUSTOM_NAME = 65451;     // asks for a toolbar's name
constexpr int IDS_CUSTOM_TOO_MANY = 65452; // no eleventh toolbar of the user's own
constexpr int IDS_CUSTOM_DEFAULT_NAME = 65453;  // "%1": the number of a new toolbar
constexpr int IDS_CUSTOM_SEPARATOR_ENTRY = 65454;  // a separator's row in the list of buttons

// ---- help contexts
constexpr int HELP_TABLE = IDD_GRID;
constexpr int HELP_3D = IDD_3DVIEW;
constexpr int HELP_2D = IDD_FOTOMET;
constexpr int HELP_LCS = IDD_LCS;
constexpr int HELP_SAVE_CHANGES = IDS_SAVE_CHANGES;
constexpr int HELP_LANGUAGE = 40;
constexpr int HELP_CUSTOMIZE = ID_CUSTOMIZE;   // application looks and toolbars

// Every command a pack may name.
constexpr std::initializer_list<int> kCommandIds = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS,
    ID_FILE_PRINT_SETUP, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW,
    ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_REDO, ID_APP_ABOUT,
    ID_APP_EXIT, ID_HELP_INDEX, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_CLOSE_ALL,
    ID_SAVE_TO_FOLDER, ID_CHECK_UPDATES, ID_SELECT_LANGUAGE, ID_VIEW_APPLOOK_BASE,
    ID_VIEW_APPLOOK_LIGHT, ID_VIEW_APPLOOK_WINDOWS, ID_VIEW_APPLOOK_OFFICE2003,
    ID_VIEW_APPLOOK_DARK, ID_VIEW_APPLOOK_STANDARD, ID_VIEW_APPLOOK_OFFICE2007,
    ID_VIEW_APPLOOK_BLUE, ID_VIEW_APPLOOK_BLACK, ID_VIEW_APPLOOK_SILVER, ID_VIEW_APPLOOK_AQUA,
    ID_VIEW_APPLOOK_WINDOWS7, ID_CUSTOMIZE};
// Layouts and controls a pack names by numbers above the window-id range.
constexpr std::initializer_list<int> kHighWindowIds = {
    IDD_DOWNLOAD, IDC_DWNLD_FILE, IDC_DWNLD_PROGRESS, IDC_DWNLD_CANCEL};

// ---- what the program asks every language pack for
constexpr std::initializer_list<int> kRequiredStrings = {
    IDS_TOOLBAR_STANDARD, IDS_TOOLBAR_CUSTOMIZE, IDS_EXPLORER_MENU, IDS_EDIT_MENU, IDS_CLASS_VIEW, IDS_FILTER_TM14, IDS_FILTER_IES, IDS_FILTER_LDT,
    IDS_FILTER_PHL, IDS_DOC_TITLE, IDS_TAB_TABLE, IDS_TAB_3D, IDS_TAB_2D, IDS_TAB_LCS,
    IDS_INDICATOR_CAPS, IDS_INDICATOR_NUM, IDS_INDICATOR_SCRL, IDS_UNTITLED, IDS_SAVE_CHANGES, IDS_OPEN_FILTER,
    IDS_WRITE_FAILED, IDS_OPENING_FILES, IDS_OPENING_FILE, IDS_UNDO_FAILED, IDS_BUSY,
    IDS_SAVE_AS_TITLE, IDS_OPEN_TITLE, IDS_BUTTON_OK, IDS_BUTTON_CANCEL, IDS_BUTTON_HELP,
    IDS_UPDATE_ASK, IDS_UPDATE_DOWNLOADING, IDS_UPDATE_NOT_NEWER, IDS_UPDATE_NO_ANSWER,
    IDS_UPDATE_DOWNLOADED, IDS_UPDATE_FAILED, IDS_UPDATE_NO_DOWNLOADS,
    IDS_UPDATE_FOLDER_FAILED, IDS_UPDATE_UNSAFE_NAME, IDS_UPDATE_NETWORK,
    IDS_UPDATE_SERVER_STATUS, IDS_UPDATE_LOCAL_FILE, IDS_LOCALE, IDS_DECIMAL_SEPARATOR,
    IDS_NOTHING_CHECKED, IDS_OPEN_FAILED, IDS_FAILURE_REASON, IDS_PROGRAM_FAULT, IDS_FAULT_UNDONE,
    IDS_CUSTOM_TOOLBAR, IDS_CUSTOM_BUTTONS, IDS_CUSTOM_NEW, IDS_CUSTOM_RENAME, IDS_CUSTOM_DELETE,
    IDS_CUSTOM_UP, IDS_CUSTOM_DOWN, IDS_CUSTOM_SEPARATOR, IDS_CUSTOM_RESET, IDS_CUSTOM_NAME,
    IDS_CUSTOM_TOO_MANY, IDS_CUSTOM_DEFAULT_NAME, IDS_CUSTOM_SEPARATOR_ENTRY, IDS_UNDO_DROPPED};
// Strings that carry a "%1" placeholder.
constexpr std::initializer_list<int> kFileNameStrings = {
    IDS_SAVE_CHANGES, IDS_WRITE_FAILED, IDS_OPENING_FILE, IDS_UPDATE_DOWNLOADING,
    IDS_UPDATE_DOWNLOADED, IDS_UPDATE_FAILED, IDS_UPDATE_FOLDER_FAILED,
    IDS_UPDATE_UNSAFE_NAME, IDS_UPDATE_NETWORK, IDS_UPDATE_SERVER_STATUS,
    IDS_UPDATE_LOCAL_FILE, IDS_FAILURE_REASON, IDS_PROGRAM_FAULT, IDS_CUSTOM_DEFAULT_NAME, IDS_UNDO_DROPPED};
// Strings the program hands to printf with that many int arguments; a pack
// whose string holds any other conversion is refused.
struct IntegerFormat
{
    int id;
    int count;
};
constexpr std::initializer_list<IntegerFormat> kIntegerFormatStrings = {{IDS_UPDATE_ASK, 8}};
constexpr std::initializer_list<int> kRequiredDialogs = {IDD_ABOUTBOX, IDD_LANGUAGE,
                                                         IDD_DOWNLOAD};   // wxDialog
constexpr std::initializer_list<int> kRequiredFrames = {};   // wxFrame
constexpr std::initializer_list<int> kRequiredPanels = {IDD_FOTOMET, IDD_GRID, IDD_3DVIEW,
                                                        IDD_2DVIEW, IDD_LCS};
constexpr std::initializer_list<int> kRequiredMenuBars = {IDR_MAINFRAME};
constexpr std::initializer_list<int> kRequiredMenus = {IDR_POPUP_EDIT, IDR_POPUP_EXPLORER,
                                                       IDR_SORT_MENU};
constexpr std::initializer_list<int> kRequiredToolBars = {IDR_MAINFRAME_256, IDR_SORT_256};
constexpr std::initializer_list<int> kRequiredBitmaps = {IDB_FILE_VIEW_24, IDI_CLASS_VIEW_HC,
                                                         IDI_OK, IDI_CANCEL, IDI_HELP,
                                                         IDR_APP_ICON};

} // namespace res
