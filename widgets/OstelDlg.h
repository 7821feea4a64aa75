#pragma once
// The base of the program's own modal dialogs: the layout comes from the
// language pack by its number; OK, Cancel and Help are icon buttons with
// the pack's texts; OK and Cancel both refuse to close the dialog while a
// field fails validation (so do Escape and the close box); Help and F1
// open the dialog's help topic, which each dialog names.

#include <functional>

#include <wx/dialog.h>

#include "widgets/IconBtn.h"

class COrvantaDoc;
class wxInitDialogEvent;

class COstelDlg : public wxDialog
{
public:
    // Loads layout `nIDD` of the language pack; a null `parent` stands for
    // the main window.
    explicit COstelDlg(int nIDD, wxWindow* parent = nullptr);

    // The workspace of the main window when the dialog was made; null
    // without one.
    COrvantaDoc* GetDocument() const { return m_pDoc; }
    // Where dialogs find the workspace: the application tells, as it starts.
    static void SetWorkspaceSource(std::function<COrvantaDoc*()> source);
    int TemplateId() const { return m_nIDD; }
    // False when the pack lacks the layout (the dialog is then empty).
    bool IsLoaded() const { return m_bLoaded; }

    // The Help button.
    virtual void OnHelpButton();
    // Opens the dialog's help topic; the base has none.
    virtual void ShowHelp();

    // With `save`, validates the fields and takes their values; false when
    // one fails (the dialog has said why). Without, shows the values.
    bool UpdateData(bool save = true);

    // OK and Cancel as the buttons, Escape and the close box send them.
    void OnOK();
    virtual void OnCancel();

protected:
    // Moves the dialog's values between its controls and its members; the
    // base runs the controls' validators. Derived dialogs report a failing
    // field themselves (through ShowMessageBox) and return false.
    virtual bool DoDataExchange(bool save);
    // Called when the dialog is shown: shows the members' values. Derived
    // dialogs call the base first, then fill their controls.
    virtual bool OnInitDialog();

    CIconBtn* m_btnOK = nullptr;       // button 1; null when the layout lacks it
    CIconBtn* m_btnHelp = nullptr;     // button 9
    CIconBtn* m_btnCancel = nullptr;   // button 2
    int m_nIDD;
    COrvantaDoc* m_pDoc = nullptr;

private:
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnButtonOK(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnButtonHelp(wxCommandEvent& event);
    void OnHelpEvent(wxHelpEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void EndWith(int code);

    bool m_bLoaded = false;

    wxDECLARE_EVENT_TABLE();
};
