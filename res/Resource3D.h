#pragma once
// Resource numbers of the 3D page, the OpenGL view and the 3D comparison.
// The lists at the end name what this part of the program asks every
// language pack for (see res/Resource.h for their meaning).

#include "res/Resource.h"

namespace res {

// ---- layouts, controls, commands, strings and help contexts
constexpr int ID_COMPARE_3D = 32775;          // 3D comparison
constexpr int IDD_COMPARE_3D = 413;           // 3D comparison dialog (also its help context)
constexpr int HELP_COMPARE_3D = IDD_COMPARE_3D;

// Controls of the 3D page (layout 430) and the comparison dialog (413).
constexpr int IDC_3D_LINES = 1000;            // render radio group: polygons as lines
constexpr int IDC_3D_FILLED = 1001;           //   filled polygons
constexpr int IDC_3D_FRAME_VH = 1002;         // frame radio group: V/H frame
constexpr int IDC_3D_FRAME_CGAMMA = 1003;     //   C-gamma frame
constexpr int IDC_3D_FREE = 1004;             // view radio group: free view
constexpr int IDC_3D_TOP = 1005;              //   top
constexpr int IDC_3D_FRONT = 1006;            //   front
constexpr int IDC_3D_SIDE = 1007;             //   side
constexpr int IDC_3D_SHOW1 = 1031;            // comparison: show the first solid (1032, 1033 the others)
constexpr int IDC_3D_VIEW_PLACE = 1158;       // where the view goes
constexpr int IDC_3D_ZOOM_OUT = 1159;
constexpr int IDC_3D_RESET = 1170;
constexpr int IDC_3D_ZOOM_IN = 1172;
constexpr int IDC_3D_NAME1 = 1174;            // comparison: name of the first solid (1175, 1176 the others)
constexpr int IDC_3D_COPY = 1313;             // 3D page: copy the picture
constexpr int IDC_3D_VIEW = 6970;             // the OpenGL view itself

constexpr int IDI_3D_COPY = IDI_COPY;

constexpr int IDS_VIEW3D_CAPTION = IDS_PICTURE_CAPTION;
constexpr int IDS_GL_NOT_AVAILABLE = 65510;   // "%1": why
constexpr int IDS_GL_NO_PIXEL_FORMAT = 65511;
constexpr int IDS_GL_NO_CONTEXT = 65512;
constexpr int IDS_GL_NOT_CURRENT = 65513;
constexpr int IDS_GL_NO_LISTS = 65514;

namespace view3d {
constexpr std::initializer_list<int> kCommandIds = {ID_COMPARE_3D};
constexpr std::initializer_list<int> kHighWindowIds = {};
constexpr std::initializer_list<int> kRequiredStrings = {
    IDS_VIEW3D_CAPTION, IDS_GL_NOT_AVAILABLE, IDS_GL_NO_PIXEL_FORMAT, IDS_GL_NO_CONTEXT,
    IDS_GL_NOT_CURRENT, IDS_GL_NO_LISTS};
constexpr std::initializer_list<int> kFileNameStrings = {IDS_GL_NOT_AVAILABLE};
constexpr std::initializer_list<int> kRequiredDialogs = {IDD_COMPARE_3D};
constexpr std::initializer_list<int> kRequiredFrames = {};
constexpr std::initializer_list<int> kRequiredPanels = {};
constexpr std::initializer_list<int> kRequiredMenuBars = {};
constexpr std::initializer_list<int> kRequiredMenus = {};
constexpr std::initializer_list<int> kRequiredToolBars = {};
constexpr std::initializer_list<int> kRequiredBitmaps = {IDI_3D_COPY};
constexpr std::initializer_list<IntegerFormat> kIntegerFormatStrings = {};
} // namespace view3d

} // namespace res
