/*
 * Edits the photometries in batches through a CBatchEditSession built on the document; the session
 * does the editing and keeps the undo. Apply, Rescale and Undo validate the controls into
 * m_settings first, except Undo, which needs no input. Each then hands the work to the session and
 * calls UpdateControls. UpdateControls enables the condition's operator and threshold and the Undo
 * button from the current state.
 */
#include "app/dialogs/EditLotesDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/dialogs/NumberField.h"
#include "widgets/RadioGroup.h"
#include "platform/gui/Help.h"
#include "res/ResourceTools.h"
#include "workspace/OrvantaDoc.h"

namespace {
// The edit of each operation's value, in the order of the operations.
constexpr int kValueEdits[] = {res::IDC_SET_VALUE, res::IDC_FACTOR, res::IDC_DIVISOR, res::IDC_ADDEND};
} // namespace

CEditLotesDlg::CEditLotesDlg(COrvantaDoc& doc, wxWindow* parent)
    : COstelDlg(res::IDD_EDIT_LOTES, parent), m_pSession(std::make_unique<CBatchEditSession>(doc))
{
    if (wxWindow* condition = FindWindow(res::IDC_CONDITION))
        condition->Bind(wxEVT_CHECKBOX, &CEditLotesDlg::OnCondition, this);
    // Each value edit listens for focus, so clicking into it picks its operation.
    for (int id : kValueEdits)
        if (wxWindow* edit = FindWindow(id))
            edit->Bind(wxEVT_SET_FOCUS, &CEditLotesDlg::OnValueFocus, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); }, res::IDC_APPLY);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUndo(); }, res::IDC_UNDO_APPLY);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRescale(); }, res::IDC_RESCALE);
}

bool CEditLotesDlg::OnInitDialog()
{
    const bool ok = COstelDlg::OnInitDialog();
    UpdateControls();
    return ok;
}

bool CEditLotesDlg::DoDataExchange(bool save)
{
    if (!COstelDlg::DoDataExchange(save))
        return false;
    BatchEditSettings& s = m_settings;
    auto* condition = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_CONDITION));
    // The operator control is used through its item interface, so a choice or a combo box both
    // work.
    auto* op = dynamic_cast<wxItemContainerImmutable*>(FindWindow(res::IDC_OPERATOR));
    if (save) {
        if (condition)
            s.bCondition = condition->GetValue();
        if (op)
            s.nOperator = op->GetSelection();
    } else {
        if (condition)
            condition->SetValue(s.bCondition);
        if (op)
            op->SetSelection(s.nOperator);
    }
    // Each number is exchanged in turn. The first one that fails stops the exchange, before the
    // radios are read or written.
    for (auto [id, value] : {std::pair{res::IDC_SET_VALUE, &s.dSetValue}, std::pair{res::IDC_FACTOR, &s.dFactor},
                             std::pair{res::IDC_DIVISOR, &s.dDivisor}, std::pair{res::IDC_ADDEND, &s.dAddend},
                             std::pair{res::IDC_TARGET_LOR, &s.dTargetLOR},
                             std::pair{res::IDC_THRESHOLD, &s.dThreshold}})
        if (!ExchangeNumber(*this, id, *value, save))
            return false;
    // Two scope radios from IDC_SCOPE_ALL, and four operation radios from IDC_OP_SET in the order
    // of kValueEdits.
    ExchangeRadios(*this, res::IDC_SCOPE_ALL, 2, s.nScope, save);
    ExchangeRadios(*this, res::IDC_OP_SET, 4, s.nOperation, save);
    return true;
}

void CEditLotesDlg::UpdateControls()
{
    auto* condition = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_CONDITION));
    // A missing condition box counts as unticked.
    const bool on = condition && condition->GetValue();
    for (int id : {res::IDC_OPERATOR, res::IDC_THRESHOLD})
        if (wxWindow* w = FindWindow(id))
            w->Enable(on);
    if (wxWindow* undo = FindWindow(res::IDC_UNDO_APPLY))
        undo->Enable(m_pSession->CanUndo());
}

void CEditLotesDlg::OnCondition(wxCommandEvent& event)
{
    UpdateControls();
    // Skipped so the check box's own handling of the click still runs.
    event.Skip();
}

void CEditLotesDlg::OnValueFocus(wxFocusEvent& event)
{
    // Clicking into a value's edit chooses its operation; nothing is
    // checked here, so that a field being corrected never traps the focus.
    for (int i = 0; i < 4; ++i)
        if (event.GetId() == kValueEdits[i])
            if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_OP_SET + i)))
                radio->SetValue(true);
    // Skipped so the edit still takes the focus.
    event.Skip();
}

void CEditLotesDlg::OnApply()
{
    if (!UpdateData(true))
        return;
    m_pSession->Apply(m_settings);
    UpdateControls();
}

void CEditLotesDlg::OnRescale()
{
    if (!UpdateData(true))
        return;
    // Every field must validate, but only the target LOR is used here.
    m_pSession->Rescale(m_settings.dTargetLOR);
    UpdateControls();
}

void CEditLotesDlg::OnUndo()
{
    // No data is read; the session decides whether there is anything to undo.
    m_pSession->Undo();
    UpdateControls();
}

void CEditLotesDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_EDIT_LOTES);
}
