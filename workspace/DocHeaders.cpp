// Header editing: the editor of the checked photometries' format, for one
// photometry or for many, and the writing of what it holds after OK.

#include "model/Fotometria.h"
#include "platform/StringTable.h"
#include "res/ResourceHeaders.h"
#include "workspace/HeaderEditors.h"
#include "workspace/OrvantaDoc.h"

bool COrvantaDoc::AllCheckedSameFormat() const
{
    const CWorkspaceTree* tree = m_host.GetTree();
    if (!tree || !AnyItemChecked(*tree))
        return false;
    bool first = true;
    int format = 0;
    for (const CFotometria* p : CheckedPhotometries()) {
        if (first) {
            format = p->m_nFormat;
            first = false;
        } else if (p->m_nFormat != format) {
            return false;
        }
    }
    return true;
}

bool COrvantaDoc::CanEditHeaders() const
{
    return !IsBusy() && AnyPhotometry() && AllCheckedSameFormat();
}

void COrvantaDoc::OnEditHeader()
{
    CWorkspaceTree* tree = m_host.GetTree();
    if (!tree)
        return;
    TreeItem firstItem = GetFirstCheckedItem(*tree);
    if (!firstItem)
        return;
    const int index = FindPhotometryIndex(tree->GetItemData(firstItem));
    if (index < 0)
        return;
    CFotometria& first = *m_aPhotometries[static_cast<std::size_t>(index)];
    const int format = first.m_nFormat;
    const bool many = CountCheckedItems(*tree) > 1;
    auto refreshCaption = [](CFotometria& p) {
        if (p.m_pDlg)
            p.m_pDlg->UpdateTitle();
    };

    // The photometries to edit, each checked before anything is written:
    // one that lacks what the editor reads is left out with a message.
    std::vector<CFotometria*> edited;
    std::string leftOut;
    auto take = [&](CFotometria& p) {
        if (p.m_nFormat == format && CanEditHeader(p)) {
            edited.push_back(&p);
            return;
        }
        if (!leftOut.empty())
            leftOut += ", ";
        leftOut += p.m_strFileName;
    };
    if (!many) {
        if (HasHeaderEditor(format))
            take(first);
    } else {
        if (!HasHeaderEditor(format))
            return;
        for (CFotometria* p : CheckedPhotometries())
            take(*p);
    }
    if (!leftOut.empty())
        m_host.ShowError(FormatResString(res::headers::IDS_HEADER_INCOMPLETE, leftOut));

    bool written = false;
    if (!edited.empty()) {
        std::unique_ptr<CHeaderEditor> editor = MakeHeaderEditor(format, many);
        editor->Load(std::vector<const CFotometria*>(edited.begin(), edited.end()));
        if (m_host.RunHeaderEditor(*editor)) {
            // The dialog closes with OK only on fields that read; what it
            // hands back is checked all the same, so that a field that does
            // not read is never written as 0.
            FieldError error;
            if (!editor->Validate(error)) {
                m_host.ShowError(FormatResString(error.prompt, error.arg));
            } else {
                for (CFotometria* p : edited) {
                    CWaitCursor wait(m_host);
                    editor->WriteTo(*p);
                    p->m_bModified = true;
                    refreshCaption(*p);
                    // Lamp flux, format and counts show on every page:
                    // the table's values, the zone lumens, the diagrams.
                    if (p->m_pDlg)
                        p->m_pDlg->RefreshPages();
                }
                written = true;
            }
        }
    }
    if (!many)
        refreshCaption(first);
    if (written)
        CheckPoint();
}
