#pragma once
// The new-angle-grids dialog: the angle system, a set of planes and a set
// of angles, each chosen from the language pack's list of evenly spaced
// sets and shown angle by angle. OK stays disabled while a chosen entry is
// not a set.

#include "widgets/OstelDlg.h"
#include "workspace/Transforms.h"

class wxComboBox;
class wxGrid;
class wxRadioButton;

class CAngulosDlg : public COstelDlg
{
public:
    explicit CAngulosDlg(wxWindow* parent = nullptr);

    void ShowHelp() override;

    int m_nSystem = 0;   // 0 type C, 1 type B (radios 1000, 1001)
    int m_nPlaneCount = 0;
    int m_nGammaCount = 0;
    int m_nPlaneFirst = 0;
    int m_nGammaFirst = 0;
    double m_dPlaneStep = 0.0;
    double m_dGammaStep = 0.0;

    // The grid chosen: the sets above in the system chosen.
    AngleGrid GetGrid() const;
    // Both chosen entries are sets.
    bool HasValidSets() const { return m_nPlaneCount > 0 && m_nGammaCount > 0; }

    wxComboBox* AngleList() const { return m_cbGamma; }
    wxComboBox* PlaneList() const { return m_cbPlanes; }
    wxGrid* AngleGridCtrl() const { return m_gridGamma; }
    wxGrid* PlaneGridCtrl() const { return m_gridPlanes; }

    // What the handlers do, callable from the tests.
    void OnSystemChanged();
    void OnAngleSetChanged();
    void OnPlaneSetChanged();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    void RefillLists();
    // Reads the list's selected entry into the count, first and step of its
    // set (0 when the entry is no set) and shows it in the grid.
    void UpdateSet(wxComboBox* list, wxGrid* grid, int& count, int& first, double& step);
    void UpdateOk();

    wxRadioButton* m_rbSystem[2] = {};
    wxComboBox* m_cbGamma = nullptr;    // 1023
    wxComboBox* m_cbPlanes = nullptr;   // 1024
    wxGrid* m_gridGamma = nullptr;      // 1151
    wxGrid* m_gridPlanes = nullptr;     // 1152
};
