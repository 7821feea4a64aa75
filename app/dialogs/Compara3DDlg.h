#pragma once
// The 3D comparison: the solids of the first three checked photometries in
// one OpenGL view, in red, green and blue, each labelled with its file name
// in its colour and shown or hidden by its check box, with the render,
// frame, view and zoom controls of the 3D page. The workspace is not
// changed.

#include "widgets/OstelDlg.h"

class CGLView;
class CWorkspaceTree;

class CCompara3DDlg : public COstelDlg
{
public:
    // `tree` holds the check boxes the photometries are taken from.
    CCompara3DDlg(CWorkspaceTree* tree, wxWindow* parent = nullptr);

    void ShowHelp() override;

    int m_nRender = 1;     // 0 lines, 1 filled
    int m_nFrame = 1;      // 0 V/H, 1 C-gamma
    int m_nPreset = 0;     // 0 free, 1 top, 2 front, 3 side
    bool m_bShow1 = false;
    bool m_bShow2 = false;
    bool m_bShow3 = false;

    CGLView* View() const { return m_pView; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    void OnRender(wxCommandEvent& event);
    void OnFrame(wxCommandEvent& event);
    void OnPreset(wxCommandEvent& event);
    void OnShow(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);

    CWorkspaceTree* m_pTree;
    CGLView* m_pView = nullptr;
};
