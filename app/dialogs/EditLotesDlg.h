#pragma once
// Batch edit: arithmetic on the tables of every checked photometry while
// the dialog is open. Apply and Rescale change the photometries at once;
// Undo takes back what was applied here, never more. OK and Cancel only
// close the dialog: what was applied stays, and can still be undone with
// the workspace's Undo.

#include <memory>

#include "widgets/OstelDlg.h"
#include "workspace/BatchEdit.h"

class CEditLotesDlg : public COstelDlg
{
public:
    // `doc`: the workspace the dialog works on.
    explicit CEditLotesDlg(COrvantaDoc& doc, wxWindow* parent = nullptr);

    void ShowHelp() override;

    BatchEditSettings m_settings;   // the dialog's values

    // The buttons' work, also for scripted runs.
    void OnApply();
    void OnUndo();
    void OnRescale();
    const CBatchEditSession& Session() const { return *m_pSession; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    // Enables the comparison while the condition is ticked, and Undo while
    // there is something of this dialog's to undo.
    void UpdateControls();
    void OnCondition(wxCommandEvent& event);
    void OnValueFocus(wxFocusEvent& event);

    std::unique_ptr<CBatchEditSession> m_pSession;
};
