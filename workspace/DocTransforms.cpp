// The workspace's transforms: orientation, new angle grids, subtraction and
// format conversion. Each adds new photometries made by workspace/Transforms
// and records one checkpoint; the sources are never changed.

#include "workspace/OrvantaDoc.h"

#include "model/Fotometria.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "res/ResourceTools.h"
#include "res/ResourceTransforms.h"
#include "workspace/Transforms.h"

namespace {

// "name (k).ext" for k = 2, 3, ...
std::string NumberedName(const std::string& name, int k)
{
    const std::size_t dot = name.rfind('.');
    const std::string suffix = " (" + std::to_string(k) + ")";
    return dot == std::string::npos || dot == 0 ? name + suffix
                                                : name.substr(0, dot) + suffix + name.substr(dot);
}

// The message for a grid whose planes or angles lie outside what a table of
// its system takes (0 to 360 and 0 to 180 in type C, -90 to 90 in type B);
// 0 for a grid that fits.
unsigned GridOutOfRange(const AngleGrid& grid)
{
    const double planeLo = grid.typeB ? -90.0 : 0.0, planeHi = grid.typeB ? 90.0 : 360.0;
    const double angleLo = grid.typeB ? -90.0 : 0.0, angleHi = grid.typeB ? 90.0 : 180.0;
    for (double a : grid.planes)
        if (!(a >= planeLo && a <= planeHi))
            return grid.typeB ? res::IDS_BPLANE_RANGE : res::IDS_CPLANE_RANGE;
    for (double a : grid.angles)
        if (!(a >= angleLo && a <= angleHi))
            return grid.typeB ? res::IDS_BETA_RANGE : res::IDS_GAMMA_RANGE;
    return 0;
}

} // namespace

CFotometria& COrvantaDoc::AddDerivedCopy(std::unique_ptr<CFotometria> copy)
{
    CFotometria& p = AddPhotometry(std::move(copy));
    // A name that stands for a file already there, or for another open
    // photometry, would let the first Save replace that file unasked.
    auto taken = [this, &p](const std::string& name) {
        const std::string path = AddTrailingBackslash(p.m_strFolder) + name;
        if (!p.m_strFolder.empty() && FileExists(path))
            return true;
        for (const auto& other : m_aPhotometries)
            if (other.get() != &p && other->m_strFolder == p.m_strFolder &&
                other->m_strFileName == name)
                return true;
        return false;
    };
    if (taken(p.m_strFileName)) {
        int k = 2;
        std::string name = NumberedName(p.m_strFileName, k);
        while (taken(name))
            name = NumberedName(p.m_strFileName, ++k);
        p.m_strFileName = name;
        if (CWorkspaceTree* tree = m_host.GetTree())
            if (TreeItem item = FindTreeItem(*tree, p.m_nId)) {
                InsertTreeItem(*tree, name, FormatImage(p.m_nFormat), p.m_nId, tree->GetCheck(item),
                               item);
                tree->DeleteItem(item);
            }
    }
    p.m_bModified = true;
    if (p.m_pDlg)
        p.m_pDlg->UpdateTitle();
    return p;
}

CFotometria* COrvantaDoc::AddRotatedCopy(const OrientationAngles& angles, const CFotometria& source)
{
    std::unique_ptr<CFotometria> copy = MakeRotatedCopy(source, angles);
    return copy ? &AddDerivedCopy(std::move(copy)) : nullptr;
}

void COrvantaDoc::OrientChecked(const OrientationAngles& angles)
{
    if (IsBusy())
        return;
    CSkipList refused;
    for (const CFotometria* p : CheckedPhotometries()) {
        CWaitCursor wait(m_host);
        if (!AddRotatedCopy(angles, *p))
            refused.Add(res::IDS_ORIENT_REFUSED, p->m_strFileName);
    }
    CheckPoint();
    refused.Report(m_host);
}

void COrvantaDoc::RegridChecked(const AngleGrid& grid)
{
    if (IsBusy())
        return;
    // The sets come from the language pack: one out of range is refused.
    if (const unsigned refused = GridOutOfRange(grid)) {
        m_host.ShowError(LoadResString(refused));
        return;
    }
    CSkipList refused;
    for (const CFotometria* p : CheckedPhotometries()) {
        // Its writer would put a B-plane table where C-planes belong.
        if (grid.typeB && p->m_nFormat == FORMAT_EULUMDAT) {
            refused.Add(res::IDS_NO_TYPE_B_EULUMDAT, p->m_strFileName);
            continue;
        }
        CWaitCursor wait(m_host);
        if (std::unique_ptr<CFotometria> copy = MakeRegriddedCopy(*p, grid))
            AddDerivedCopy(std::move(copy));
    }
    CheckPoint();
    refused.Report(m_host);
}

bool COrvantaDoc::SubtractPhotometries(int idA, int idB)
{
    if (IsBusy())
        return false;
    const CFotometria* a = FindPhotometry(idA);
    const CFotometria* b = FindPhotometry(idB);
    if (!a || !b)
        return false;
    {
        CWaitCursor wait(m_host);
        AddDerivedCopy(MakeDifference(*a, *b));
    }
    CheckPoint();
    return true;
}

void COrvantaDoc::ConvertChecked(int target, bool reorient)
{
    if (IsBusy() || ConversionFormat(target) < 0)
        return;
    const OrientationAngles turn{-90.0, 0.0, 0.0};
    // Two lists, so that the failures are always named first.
    CSkipList failed, refused;
    for (const CFotometria* p : CheckedPhotometries()) {
        CWaitCursor wait(m_host);
        try {
            std::unique_ptr<CFotometria> copy = MakeConvertedCopy(*p, target);
            // The turned copy takes the converted one's place.
            if (reorient && ConversionMayReorient(target)) {
                if (!AddRotatedCopy(turn, *copy))
                    refused.Add(res::IDS_ORIENT_REFUSED, p->m_strFileName);
            } else {
                AddDerivedCopy(std::move(copy));
            }
        } catch (const CException&) {
            failed.Add(res::IDS_CONVERT_FAILED, p->m_strFileName);
        }
    }
    CheckPoint();
    failed.Report(m_host);
    refused.Report(m_host);
}
