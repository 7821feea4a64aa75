#pragma once
// What the user has set in a photometry window, kept while the window is
// made anew (views/FotometDlg.h).

#include <wx/gdicmn.h>

#include "calc/Camera.h"
#include "diagrams/DiagramPages.h"

// What the user has set in a photometry window: where it stands, the page
// shown and the choices on its pages.
struct CFotometWndState
{
    int id = 0;
    wxRect rect;            // as restored (not maximised)
    bool maximised = false;
    bool active = false;
    int tab = 0;
    bool perKlm = false;
    // Which pages had been built, and so hold choices of the user's.
    bool built3D = false, built2D = false, builtLCS = false;
    C2DViewOptions options2D;
    int lcsMode = 0;
    Rgb lcsColours[10];     // in the order of the page's buttons
    int render = 1, frame = 1;
    CViewCamera camera;
};
