#pragma once
// The gamma angle from which the light of the checked photometries is cut
// off.

#include "widgets/OstelDlg.h"

class CCorteDlg : public COstelDlg
{
public:
    explicit CCorteDlg(wxWindow* parent = nullptr);

    void ShowHelp() override;

    double m_dAngle = 0.0;   // edit 1153, degrees

protected:
    bool DoDataExchange(bool save) override;
};
