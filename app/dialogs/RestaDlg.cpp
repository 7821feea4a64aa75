/*
 * Lets the user pick two photometries of the open document for a subtraction. OnInitDialog fills
 * both combo boxes with the same labels and records each row's photometry id in m_ids. On save
 * DoDataExchange turns each selected row into its id, so the result names photometries rather than
 * places in the list.
 */
#include "app/dialogs/RestaDlg.h"

#include <wx/utils.h>

#include "app/dialogs/ExComboBox.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceTransforms.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/Transforms.h"

CRestaDlg::CRestaDlg(wxWindow* parent) : COstelDlg(res::IDD_SUBTRACTION, parent)
{
    m_cbFirst = dynamic_cast<CExComboBox*>(FindWindow(res::IDC_FIRST));
    m_cbSecond = dynamic_cast<CExComboBox*>(FindWindow(res::IDC_SECOND));
}

bool CRestaDlg::OnInitDialog()
{
    COstelDlg::OnInitDialog();
    COrvantaDoc* doc = GetDocument();
    if (!doc || !m_cbFirst || !m_cbSecond)
        return true;
    // Shows the busy cursor until the function returns.
    wxBusyCursor wait;
    m_ids.clear();
    // m_ids follow the order of m_aPhotometries, the same vector the labels are made from, so row
    // n stands for m_ids[n].
    for (const auto& p : doc->m_aPhotometries)
        m_ids.push_back(p->m_nId);
    const std::vector<std::string> labels = PhotometryListLabels(doc->m_aPhotometries);
    for (CExComboBox* list : {m_cbFirst, m_cbSecond}) {
        list->Clear();
        for (const std::string& label : labels)
            list->Append(ToWx(label));
        // Both lists start on the first photometry, so by default A and B are the same.
        if (!labels.empty())
            list->SetSelection(0);
        list->UpdateTip();
    }
    return true;
}

bool CRestaDlg::DoDataExchange(bool save)
{
    if (!COstelDlg::DoDataExchange(save))
        return false;
    // Loading writes nothing back to the controls: their rows come only from OnInitDialog.
    if (!save || !m_cbFirst || !m_cbSecond)
        return true;
    // A row with no id, such as -1 for no selection, gives 0.
    auto idOf = [this](int entry) {
        return entry >= 0 && entry < static_cast<int>(m_ids.size()) ? m_ids[static_cast<std::size_t>(entry)]
                                                                    : 0;
    };
    m_nFirst = idOf(m_cbFirst->GetSelection());
    m_nSecond = idOf(m_cbSecond->GetSelection());
    return true;
}

void CRestaDlg::ShowHelp()
{
    ShowHelpContext(res::HELP_SUBTRACTION);
}
