#pragma once
// The EULUMDAT symmetry (Isym 0 to 4) of the copies to make of the checked
// photometries, and whether their values average the directions the
// symmetry makes equal (not for Isym 0, which keeps every direction).

#include "widgets/OstelDlg.h"

class CSimetriaDlg : public COstelDlg
{
public:
    explicit CSimetriaDlg(wxWindow* parent = nullptr);

    void ShowHelp() override;

    int m_nSymmetry = 0;       // radio buttons 1000..1004
    bool m_bAverage = false;   // check box 1173

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    // The radio button chosen, 0 when none is.
    int ChosenSymmetry() const;
    void OnSymmetryChanged(wxCommandEvent& event);
};
