#pragma once
// The format conversion dialog: the format the checked photometries are
// converted into, and for the IES formats whether the copies are turned by
// -90 degrees about the vertical axis as well.

#include "widgets/OstelDlg.h"

class wxCheckBox;

class CCambioDlg : public COstelDlg
{
public:
    explicit CCambioDlg(wxWindow* parent = nullptr);

    void ShowHelp() override;

    // 0 TM14, 1 EULUMDAT, 2 IES, 3 IES 91, 4 IES 95, 5 IES 2002, 6 PHILLUM
    // (radios 1000..1006).
    int m_nTarget = 0;
    bool m_bReorient = false;   // check box 1031

    wxCheckBox* ReorientBox() const { return m_chkReorient; }
    // A target radio was clicked: only IES targets can be turned.
    void OnTargetChanged();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    wxCheckBox* m_chkReorient = nullptr;
};
