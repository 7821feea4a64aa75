#pragma once
// The 3D page of a photometry window: the OpenGL view of the photometry's
// solid with the choice of rendering (lines or filled), reference frame
// (V/H or C-gamma) and view (free, top, front, side), zoom and reset
// buttons, and a button that copies the picture to the clipboard.

#include <wx/panel.h>

#include "views/Pages.h"

class CViewCamera;

class CFotometDlg;
class CGLView;
class CIconBtn;

class C3DViewDlg : public wxPanel, public CPhotometryPage
{
public:
    // The page of `owner`, made from layout 430 as a child of `parent`.
    C3DViewDlg(CFotometDlg& owner, wxWindow* parent);

    // The photometry was edited, undone or redone: its solid is built again.
    void RefreshPage() override;

    CGLView* View() const { return m_pView; }
    // Copies the picture to the clipboard as a bitmap; false when there is
    // no picture or the clipboard cannot be had (nothing is reported).
    bool OnCopy();

    // The radio groups: 0 lines, 1 filled; 0 V/H, 1 C-gamma; 0 free, 1 top,
    // 2 front, 3 side.
    int m_nRender = 1;
    int m_nFrame = 1;
    int m_nPreset = 0;

    // Moves the groups' values between the controls and the members.
    void UpdateData(bool save);
    // Rendering, frame and camera (with its preset) as given.
    void SetChoices(int render, int frame, const CViewCamera& camera);

private:
    void OnRender(wxCommandEvent& event);
    void OnFrame(wxCommandEvent& event);
    void OnPreset(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);

    CFotometDlg& m_owner;
    CGLView* m_pView = nullptr;
    CIconBtn* m_btnCopy = nullptr;
};
