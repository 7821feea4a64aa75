#pragma once
// The angle of a C-plane or gamma angle to insert into the checked tables,
// and whether its values are interpolated or copied from the angle before.

#include "app/dialogs/NumberField.h"
#include "widgets/OstelDlg.h"

class CInsertAnguloDlg : public COstelDlg
{
public:
    // `gammaAngle` chooses the caption: a gamma angle, else a C-plane.
    explicit CInsertAnguloDlg(bool gammaAngle, wxWindow* parent = nullptr);

    void ShowHelp() override;

    // What the command asks of the angle before the dialog closes.
    NumberCheck m_check;
    double m_dAngle = 0.0;          // edit 1153, degrees
    bool m_bInterpolate = false;    // check box 1031
    bool m_bGammaAngle = true;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
};
