#pragma once
// The gamma angle from which the light of the checked photometries is cut
// off.

#include "app/dialogs/NumberField.h"
#include "widgets/OstelDlg.h"

class CCorteDlg : public COstelDlg
{
public:
    explicit CCorteDlg(wxWindow* parent = nullptr);

    void ShowHelp() override;

    // What the command asks of the angle before the dialog closes.
    NumberCheck m_check;
    double m_dAngle = 0.0;   // edit 1153, degrees

protected:
    bool DoDataExchange(bool save) override;
};
