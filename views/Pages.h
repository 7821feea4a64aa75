#pragma once
// The pages of a photometry window beside the intensity table. Each page is
// built in a file of its own; the window only puts them into its tabs and
// tells them when the photometry has changed.

class wxWindow;
class CFotometDlg;

// A page that draws from its window's photometry.
class CPhotometryPage
{
public:
    virtual ~CPhotometryPage() = default;
    // Takes the photometry up again and redraws (after an edit, an undo or
    // a redo).
    virtual void RefreshPage() = 0;
};

// The 3D view (views/3DViewDlg.cpp), the 2D diagrams (views/2DViewDlg.cpp)
// and the LCS diagram (views/LCSDlg.cpp), created as children of the tab
// control `parent`.
wxWindow* Create3DPage(CFotometDlg& owner, wxWindow* parent);
wxWindow* Create2DPage(CFotometDlg& owner, wxWindow* parent);
wxWindow* CreateLCSPage(CFotometDlg& owner, wxWindow* parent);
