#pragma once
// The orientation dialog: the three angles by which the checked
// photometries' copies are turned and tilted.

#include "widgets/OstelDlg.h"
#include "model/Array.h"
#include "workspace/Transforms.h"

class wxTextCtrl;

class COrientarDlg : public COstelDlg
{
public:
    explicit COrientarDlg(wxWindow* parent = nullptr);

    void ShowHelp() override;

    // Degrees; 0 until the user types another angle.
    double m_dRotZ = 0.0;   // turn about the vertical axis (1155)
    double m_dRotY = 0.0;   // tilt within the C90-C270 plane (1156)
    double m_dRotX = 0.0;   // tilt within the C0-C180 plane (1157)

    OrientationAngles GetAngles() const { return {m_dRotZ, m_dRotY, m_dRotX}; }
    Matrix GetRotationMatrix() const { return ::GetRotationMatrix(GetAngles()); }

protected:
    bool DoDataExchange(bool save) override;

private:
    wxTextCtrl* m_edits[3] = {};
};
