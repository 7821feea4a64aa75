#pragma once
// The 2D diagram page of a photometry window: a polar diagram of up to four
// curves of the window's photometry, C-plane pairs or cones, each with its
// own colour and check box. Curve 1 runs through the maximum; curves 2 to 4
// are chosen by angle. The diagram can be copied to the clipboard.

#include <wx/panel.h>

#include "diagrams/DiagramPages.h"
#include "diagrams/GraphFotomet.h"
#include "views/Pages.h"

class wxCheckBox;
class wxColourPickerCtrl;
class wxRadioButton;
class wxTextCtrl;
class CDiagramArea;
class CFotometDlg;

class C2DViewDlg : public wxPanel, public CPhotometryPage
{
public:
    C2DViewDlg(CFotometDlg& owner, wxWindow* parent);

    // Takes the window's photometry up again, shows the maximum's angle for
    // the current mode and redraws; the other choices stay.
    void RefreshPage() override;
    // The page's diagram into any canvas area.
    void Draw(CCanvas& dc, const DrawRect& area);
    // Copies the diagram to the clipboard (bitmap and SVG).
    bool OnCopy();

    CDiagramArea* Area() const { return m_wndArea; }
    const C2DViewOptions& Options() const { return m_options; }
    // Mode, curves, colours and angles as given; curve 1 still goes
    // through the maximum.
    void SetOptions(const C2DViewOptions& options);
    const CGraphFotomet& Graph() const { return m_graph; }

private:
    // The drawer follows the window's photometry; false when it has none.
    bool Attach();
    // Controls from the options, and back; false when an angle does not
    // hold an integer.
    void TransferToControls();
    bool TransferFromControls();
    void OnOptionChanged(wxCommandEvent& event);
    void OptionsChanged();
    void OnAngleChanged(wxCommandEvent& event);
    void OnModeChanged(wxCommandEvent& event);

    CFotometDlg& m_owner;
    CGraphFotomet m_graph;
    C2DViewOptions m_options;
    CDiagramArea* m_wndArea = nullptr;
    wxColourPickerCtrl* m_btnColour[C2DViewOptions::kCurves] = {};
    wxCheckBox* m_chkShow[C2DViewOptions::kCurves] = {};
    wxTextCtrl* m_editFirst = nullptr;
    wxTextCtrl* m_editAngle[C2DViewOptions::kCurves - 1] = {};
    wxTextCtrl* m_editOpposite[C2DViewOptions::kCurves - 1] = {};
    wxRadioButton* m_radioMode[2] = {};
    bool m_bUpdating = false;   // controls being set from the options
};
