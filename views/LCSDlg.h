#pragma once
// The LCS page of a photometry window: the IES TM-15 zone lumens of the
// window's photometry as three text lines and a zone diagram in ten colours
// of the user's choice, with the backlight, uplight and glare rating. Values
// in per cent of the lamp lumens, of the luminaire's lumens, or in lumens.

#include <wx/panel.h>

#include "diagrams/DiagramPages.h"
#include "views/Pages.h"

class wxColourPickerCtrl;
class wxRadioButton;
class wxStaticText;
class CDiagramArea;
class CFotometDlg;

class CLCSDlg : public wxPanel, public CPhotometryPage
{
public:
    CLCSDlg(CFotometDlg& owner, wxWindow* parent);

    // Takes the photometry up again and recomputes.
    void RefreshPage() override { Compute(); }
    // Zone lumens, rating and the three lines in the current mode; then a
    // redraw. Nothing changes while the window has no photometry.
    void Compute();
    void Draw(CCanvas& dc, const DrawRect& area);
    bool OnCopy();

    CDiagramArea* Area() const { return m_wndArea; }
    const CLcsFigures& Figures() const { return m_figures; }
    int Mode() const { return m_nMode; }
    // The zone colours in the order of the buttons (FL to UH), and the
    // mode and colours set again.
    void GetColours(Rgb colours[10]) const;
    void SetChoices(int mode, const Rgb colours[10]);
    // Lays the page out, its zone lines broken where the page is too
    // narrow for them.
    bool Layout() override;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnOptionChanged();
    // Shows each zone line in the width it has; whether one changed.
    bool FitZoneLines();

    CFotometDlg& m_owner;
    CLcsFigures m_figures;
    bool m_bHasFigures = false;
    int m_nMode = 0;
    CDiagramArea* m_wndArea = nullptr;
    wxColourPickerCtrl* m_btnColour[10] = {};
    wxRadioButton* m_radioMode[3] = {};
    wxStaticText* m_txtLines[3] = {};
    // How much wider the widest line is whole than broken in two.
    int m_nWholeLinesExtra = 0;
    wxStaticText* m_txtRating = nullptr;
};
