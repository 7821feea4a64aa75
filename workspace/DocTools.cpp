// The table tools and the tree and workspace commands of the document.
#include <cmath>
#include <utility>

#include "model/Fotometria.h"
#include "platform/StringTable.h"
#include "res/ResourceTools.h"
#include "workspace/BatchEdit.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/TableOps.h"

namespace {

// The photometry's window as a CPhotometryWindow, null when it has none; every caller here tests
// the result before using it.
CPhotometryWindow* WindowOf(const CFotometria& p)
{
    return static_cast<CPhotometryWindow*>(p.m_pDlg.get());
}

// A photometry changed in place: marked, and its caption and pages show
// the new table.
void ShowChanged(CFotometria& p)
{
    p.m_bModified = true;
    if (p.m_pDlg)
        p.m_pDlg->RefreshPages();
}

} // namespace

// ------------------------------------------------------------ helpers

void COrvantaDoc::CSkipList::Add(unsigned reason, const std::string& name)
{
    // Names skipped for the same reason collect under one entry, one per line, so that each reason
    // gives a single message; entries keep the order in which their reasons first came. Example:
    // Add(A, "x"), Add(B, "y"), Add(A, "z") leaves A with "x\nz", then B with "y".
    for (auto& [r, names] : m_reasons)
        if (r == reason) {
            names += "\n" + name;
            return;
        }
    m_reasons.emplace_back(reason, name);
}

void COrvantaDoc::CSkipList::Report(CWorkspaceHost& host) const
{
    // One message per reason, its resource string formatted with the names gathered for it.
    for (const auto& [reason, names] : m_reasons)
        host.ShowError(FormatResString(reason, names));
}

bool COrvantaDoc::EditCheckedTables(const std::function<bool(CFotometria&, CSkipList&)>& edit)
{
    // Runs `edit` on each checked photometry whose table matches its angles; one that does not is
    // listed and never reaches `edit`. `edit` returns whether it changed its photometry, and
    // `skipped` collects its own refusals.
    CSkipList skipped;
    bool changed = false;
    for (CFotometria* p : CheckedPhotometries()) {
        if (!TableMatchesAngles(*p)) {
            skipped.Add(res::IDS_TOOLS_TABLE_MISMATCH, p->m_strFileName);
            continue;
        }
        if (edit(*p, skipped))
            changed = true;
    }
    // A single checkpoint for the whole command, only when some photometry changed, taken after
    // every edit so that it records their joint result.
    if (changed)
        CheckPoint();
    // Messages come after the checkpoint, one per reason, also when nothing changed.
    skipped.Report(m_host);
    return changed;
}

CFotometria& COrvantaDoc::AddDerivedPhotometry(std::unique_ptr<CFotometria> photometry)
{
    // A derived photometry has no file of its own: its name is cleared before it joins the
    // workspace, and it is marked modified so its caption shows that.
    photometry->m_strFileName.clear();
    CFotometria& added = AddPhotometry(std::move(photometry));
    added.m_bModified = true;
    if (added.m_pDlg)
        added.m_pDlg->UpdateTitle();
    return added;
}

std::vector<CFotometria*> COrvantaDoc::CheckedPhotometries() const
{
    std::vector<CFotometria*> checked;
    CWorkspaceTree* tree = m_host.GetTree();
    if (!tree)
        return checked;
    // Checked items in the tree's order; an item whose data matches no photometry is left out.
    // Without a tree the list is empty.
    for (TreeItem item = GetFirstCheckedItem(*tree); item; item = GetNextCheckedItem(*tree, item))
        if (CFotometria* p = FindPhotometry(tree->GetItemData(item)))
            checked.push_back(p);
    return checked;
}

bool COrvantaDoc::CanRunOnChecked() const
{
    CWorkspaceTree* tree = m_host.GetTree();
    return !IsBusy() && AnyPhotometry() && tree && AnyItemChecked(*tree);
}

// ------------------------------------------------------------ tree and workspace

void COrvantaDoc::OnFileNew()
{
    // A busy workspace ignores the command; otherwise the blank photometry joins as a derived one
    // and the new state is recorded.
    if (IsBusy())
        return;
    AddDerivedPhotometry(MakeBlankPhotometry());
    CheckPoint();
}

void COrvantaDoc::OnToggleCheck()
{
    CWorkspaceTree* tree = m_host.GetTree();
    if (!tree)
        return;
    // Only the selected item changes; with no selection nothing happens.
    if (TreeItem item = tree->GetSelectedItem())
        tree->SetCheck(item, !tree->GetCheck(item));
}

void COrvantaDoc::OnActivateSelected()
{
    CWorkspaceTree* tree = m_host.GetTree();
    // The tree is tested first, so a missing tree ends the command as a missing selection does.
    TreeItem item = tree ? tree->GetSelectedItem() : nullptr;
    if (!item)
        return;
    if (CFotometria* p = FindPhotometry(tree->GetItemData(item)))
        if (CPhotometryWindow* wnd = WindowOf(*p))
            wnd->Activate();
}

void COrvantaDoc::OnCheckAll()
{
    // Only the top-level items, the root's children, are walked; their children are not visited.
    if (CWorkspaceTree* tree = m_host.GetTree())
        for (TreeItem item = tree->GetFirstChild(nullptr); item; item = tree->GetNextSibling(item))
            tree->SetCheck(item, true);
}

void COrvantaDoc::OnUncheckAll()
{
    if (CWorkspaceTree* tree = m_host.GetTree())
        for (TreeItem item = tree->GetFirstChild(nullptr); item; item = tree->GetNextSibling(item))
            tree->SetCheck(item, false);
}

void COrvantaDoc::OnDuplicateSelected()
{
    CWorkspaceTree* tree = m_host.GetTree();
    TreeItem item = tree ? tree->GetSelectedItem() : nullptr;
    if (IsBusy() || !item)
        return;
    CFotometria* p = FindPhotometry(tree->GetItemData(item));
    if (!p)
        return;
    // The copy is built from the photometry as it stands, then AddDerivedPhotometry clears its
    // name.
    AddDerivedPhotometry(std::make_unique<CFotometria>(*p));
    CheckPoint();
}

void COrvantaDoc::OnDuplicateChecked()
{
    if (IsBusy())
        return;
    // The list is taken before any copy is added, so the loop runs over the photometries checked
    // at the start only; with none checked no wait cursor shows and no checkpoint is taken.
    const std::vector<CFotometria*> sources = CheckedPhotometries();
    if (sources.empty())
        return;
    CWaitCursor wait(m_host);
    for (CFotometria* p : sources)
        AddDerivedPhotometry(std::make_unique<CFotometria>(*p));
    CheckPoint();
}

void COrvantaDoc::OnExtendTo180()
{
    if (IsBusy())
        return;
    // ExtendTo180 returning false leaves the table unchanged, and the photometry then counts as
    // not changed for the checkpoint.
    EditCheckedTables([](CFotometria& p, CSkipList&) {
        // Only a table that ends at the horizontal is extended.
        if (!ExtendTo180(p))
            return false;
        KeepCountsTrue(p, false, true);
        ShowChanged(p);
        return true;
    });
}

// ------------------------------------------------------------ table editing

void COrvantaDoc::OnGoToMaximum()
{
    // No table changes here, so there is no busy test and no checkpoint: each checked window is
    // scrolled to its largest cell, and a negative row or column leaves it where it is.
    for (CFotometria* p : CheckedPhotometries()) {
        int row = -1, col = -1;
        p->GetMaxIntensity(row, col);
        CPhotometryWindow* wnd = WindowOf(*p);
        if (wnd && row >= 0 && col >= 0)
            wnd->ShowTableCell(row, col);
    }
}

void COrvantaDoc::OnDeleteColumns()
{
    if (IsBusy())
        return;
    EditCheckedTables([](CFotometria& p, CSkipList&) {
        CPhotometryWindow* wnd = WindowOf(p);
        // Without a window there is no selection to delete; the edit still returns true, so the
        // photometry is marked changed and the command checkpoints even when no column went.
        const bool deleted = wnd && DeleteSelectedGammaAngles(p, wnd->GetTableSelection()) > 0;
        KeepCountsTrue(p, false, deleted);
        ShowChanged(p);
        return true;
    });
}

void COrvantaDoc::OnDeleteRows()
{
    if (IsBusy())
        return;
    EditCheckedTables([](CFotometria& p, CSkipList&) {
        CPhotometryWindow* wnd = WindowOf(p);
        // As for columns: the photometry counts as changed whether or not a C-plane was deleted.
        const bool deleted = wnd && DeleteSelectedCPlanes(p, wnd->GetTableSelection()) > 0;
        KeepCountsTrue(p, deleted, false);
        ShowChanged(p);
        return true;
    });
}

std::string COrvantaDoc::CheckInsertAngle(double angle, bool gammaAngle) const
{
    // The first checked photometry whose limits refuse the angle gives the prompt; an empty string
    // means every one accepts it, so the command is refused before any table changes.
    for (const CFotometria* p : CheckedPhotometries()) {
        const AngleLimits limits = InsertAngleLimits(*p, gammaAngle);
        if (!limits.Contains(angle))
            return LoadResString(limits.prompt);
    }
    return {};
}

std::string COrvantaDoc::CheckCutOffAngle(double angle) const
{
    const AngleLimits limits = CutOffLimits();
    // The limits do not depend on a photometry, so one test covers all.
    return limits.Contains(angle) ? std::string() : LoadResString(limits.prompt);
}

void COrvantaDoc::OnInsertGammaAngle(double angle, bool interpolate)
{
    if (IsBusy())
        return;
    if (const std::string refused = CheckInsertAngle(angle, true); !refused.empty()) {
        m_host.ShowError(refused);
        return;
    }
    EditCheckedTables([&](CFotometria& p, CSkipList& skipped) {
        // A photometry that already has an angle near this one is listed and left unchanged; the
        // others still get the angle.
        if (HasAngleNear(p.m_vGamma, angle)) {
            skipped.Add(res::IDS_TOOLS_ANGLE_PRESENT, p.m_strFileName);
            return false;
        }
        InsertGammaAngle(p, angle, interpolate);
        KeepCountsTrue(p, false, true);
        ShowChanged(p);
        return true;
    });
}

void COrvantaDoc::OnInsertCPlane(double angle, bool interpolate)
{
    if (IsBusy())
        return;
    if (const std::string refused = CheckInsertAngle(angle, false); !refused.empty()) {
        m_host.ShowError(refused);
        return;
    }
    EditCheckedTables([&](CFotometria& p, CSkipList& skipped) {
        // Both the duplicate test and the insertion use the plane PlaneOnTablesTurn gives for this
        // table, not `angle` itself.
        const double plane = PlaneOnTablesTurn(p, angle);
        if (HasAngleNear(p.m_vC, plane)) {
            skipped.Add(res::IDS_TOOLS_ANGLE_PRESENT, p.m_strFileName);
            return false;
        }
        InsertCPlaneAngle(p, plane, interpolate);
        KeepCountsTrue(p, true, false);
        ShowChanged(p);
        return true;
    });
}

void COrvantaDoc::OnCutOff(double angle)
{
    if (IsBusy())
        return;
    if (const std::string refused = CheckCutOffAngle(angle); !refused.empty()) {
        m_host.ShowError(refused);
        return;
    }
    EditCheckedTables([&](CFotometria& p, CSkipList&) {
        CutOffTable(p, angle);
        // The zonal flux is reset after the cut, as after every change of intensities in this
        // file.
        p.ResetZonalFlux();
        ShowChanged(p);
        return true;
    });
}

void COrvantaDoc::OnSymmetry(int isym, bool average)
{
    // An isym outside 0 to 4 is ignored.
    if (IsBusy() || isym < 0 || isym > 4)
        return;
    // The sources stay as they are: each gets a new photometry beside it.
    EditCheckedTables([&](CFotometria& p, CSkipList&) {
        CWaitCursor wait(m_host);
        // The copy is made inside EditCheckedTables, so a mismatched table is skipped as for the
        // other tools and one checkpoint covers every copy.
        AddDerivedPhotometry(MakeSymmetryCopy(p, isym, average));
        return true;
    });
}

// ------------------------------------------------------------ batch edit

bool COrvantaDoc::OnBatchApply(const BatchEditSettings& settings,
                               const std::function<void()>& beforeFirstChange)
{
    if (IsBusy())
        return false;
    // Dividing by zero is refused before anything changes, with one message for the whole command.
    if (settings.nOperation == BATCH_DIVIDE && settings.dDivisor == 0.0) {
        m_host.ShowError(LoadResString(res::IDS_TOOLS_DIVISOR_ZERO));
        return false;
    }
    const bool selectedOnly = settings.nScope == BATCH_SELECTED_CELLS;
    // `first` makes beforeFirstChange run once, just before the first table that will change;
    // photometries skipped before it leave the undo list untouched.
    bool first = true;
    CWaitCursor wait(m_host);
    return EditCheckedTables([&](CFotometria& p, CSkipList& skipped) {
        CellSelection selection;
        if (selectedOnly) {
            if (CPhotometryWindow* wnd = WindowOf(p))
                selection = wnd->GetTableSelection();
            // With the selected-cells scope, a photometry with nothing selected, or with no
            // window, is listed and skipped.
            if (selection.Empty()) {
                skipped.Add(res::IDS_TOOLS_NO_SELECTION, p.m_strFileName);
                return false;
            }
        }
        const CellSelection* cells = selectedOnly ? &selection : nullptr;
        // The test comes before any write, so a table is either edited in full or left as it was.
        if (!BatchEditFits(p.m_mI, settings, cells)) {
            skipped.Add(res::IDS_TOOLS_NOT_FINITE, p.m_strFileName);
            return false;
        }
        if (first && beforeFirstChange)
            beforeFirstChange();
        first = false;
        ApplyBatchEdit(p.m_mI, settings, cells);
        p.ResetZonalFlux();
        ShowChanged(p);
        return true;
    });
}

bool COrvantaDoc::OnBatchRescale(double targetLOR, const std::function<void()>& beforeFirstChange)
{
    if (IsBusy())
        return false;
    bool first = true;
    CWaitCursor wait(m_host);
    return EditCheckedTables([&](CFotometria& p, CSkipList& skipped) {
        // A sum that is zero, negative or NaN fails !(flux > 0.0), and the photometry is skipped.
        const ColumnVector zonal = p.IntegrateZonalFlux();
        const double flux = zonal[3] + zonal[4];
        if (!(flux > 0.0)) {
            skipped.Add(res::IDS_TOOLS_NO_FLUX, p.m_strFileName);
            return false;
        }
        BatchEditSettings scale;
        scale.nOperation = BATCH_MULTIPLY;
        // Example: targetLOR 0.8 and a flux of 640 give a factor of 0.8 * 1000 / 640 = 1.25, and
        // m_dFlux becomes 640 * 1.25 = 800.
        scale.dFactor = targetLOR * 1000.0 / flux;
        // A factor that is not finite, or a scaled cell above kLargestIntensity, skips the
        // photometry unchanged.
        if (!std::isfinite(scale.dFactor) || !BatchEditFits(p.m_mI, scale, nullptr)) {
            skipped.Add(res::IDS_TOOLS_NOT_FINITE, p.m_strFileName);
            return false;
        }
        if (first && beforeFirstChange)
            beforeFirstChange();
        first = false;
        // Rescaling covers the whole table; the scope of the settings plays no part.
        ApplyBatchEdit(p.m_mI, scale, nullptr);
        p.ResetZonalFlux();
        // The luminaire flux the table now gives.
        p.m_dFlux = flux * scale.dFactor;
        ShowChanged(p);
        return true;
    });
}
