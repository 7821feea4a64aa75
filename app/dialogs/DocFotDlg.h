#pragma once
// The choice of characteristic sheet: interior lighting, floodlight or road
// lighting, for the photometry the characteristics command documents.

#include "widgets/OstelDlg.h"

class wxRadioButton;

class CDocFotDlg : public COstelDlg
{
public:
    explicit CDocFotDlg(wxWindow* parent = nullptr);

    void ShowHelp() override;

    // 0 interior, 1 floodlight, 2 road; the dialog opens on the interior
    // sheet.
    int m_nSheet = 0;

protected:
    bool DoDataExchange(bool save) override;

private:
    wxRadioButton* m_radio[3] = {};
};
