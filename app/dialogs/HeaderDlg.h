#pragma once
// The header editors' dialogs: each binds the controls of its layout to the
// fields of a header editor (workspace/HeaderEditors.h) by their numbers.
// Text and selection changes go to the editor as the user makes them (and
// tick the field's apply box in an editor of many photometries); OK asks the
// editor to check what it would write; Cancel always closes, whatever the
// fields hold. The eight classes add the grids and the PHILLUM dimension
// fields.

#include <vector>

#include "widgets/OstelDlg.h"

class CHeaderEditor;
class CHeaderField;
class wxGrid;
class wxGridEvent;
class wxRadioButton;

class CHeaderDlg : public COstelDlg
{
public:
    CHeaderDlg(CHeaderEditor& editor, wxWindow* parent);

    CHeaderEditor& Editor() { return m_editor; }
    void ShowHelp() override;
    void OnCancel() override;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    // After the user changed a field's control or its apply box.
    virtual void FieldEdited(CHeaderField& field);

    // The buttons of a radio group, then the hidden one that stands for no
    // choice (null when the layout has none).
    std::vector<wxRadioButton*> RadioButtons(const CHeaderField& field);
    void ShowApplyBox(const CHeaderField& field);

    CHeaderEditor& m_editor;

private:
    void BindField(CHeaderField& field);
    void ShowField(CHeaderField& field);
};

class CHeaderTM14Dlg : public CHeaderDlg
{
public:
    using CHeaderDlg::CHeaderDlg;
};

class CHeaderMultiTM14Dlg : public CHeaderDlg
{
public:
    using CHeaderDlg::CHeaderDlg;
};

// EULUMDAT: the direct ratios (shown only) and the lamp sets in grids.
class CHeaderLDTDlg : public CHeaderDlg
{
public:
    CHeaderLDTDlg(CHeaderEditor& editor, wxWindow* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void FieldEdited(CHeaderField& field) override;

private:
    void FillRatios();
    void FillLamps();
    void OnLampCellChanging(wxGridEvent& event);
    void OnLampCellChanged(wxGridEvent& event);
    wxGrid* m_gridRatios = nullptr;
    wxGrid* m_gridLamps = nullptr;
};

class CHeaderMultiLDTDlg : public CHeaderLDTDlg
{
public:
    using CHeaderLDTDlg::CHeaderLDTDlg;
};

class CHeaderIESDlg : public CHeaderDlg
{
public:
    using CHeaderDlg::CHeaderDlg;
};

// Several IES photometries: the merged keyword lines in a grid, each with
// a box that says whether it is written.
class CHeaderMultiIESDlg : public CHeaderDlg
{
public:
    CHeaderMultiIESDlg(CHeaderEditor& editor, wxWindow* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void FillKeywords();
    void OnKeywordChanged(wxGridEvent& event);
    void OnKeywordClick(wxGridEvent& event);
    wxGrid* m_grid = nullptr;
};

// PHILLUM: the shape groups show as many dimension fields as their shape
// has, captioned by what each is.
class CHeaderPHLDlg : public CHeaderDlg
{
public:
    CHeaderPHLDlg(CHeaderEditor& editor, wxWindow* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void FieldEdited(CHeaderField& field) override;

private:
    void ShowDimensions(int group);
};

class CHeaderMultiPHLDlg : public CHeaderPHLDlg
{
public:
    using CHeaderPHLDlg::CHeaderPHLDlg;
};

// Runs the dialog of the editor's format modally: true after OK.
bool RunHeaderDialog(CHeaderEditor& editor, wxWindow* parent = nullptr);
