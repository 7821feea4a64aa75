// Every state a workspace command can leave either saves to a file that
// reads back as the same photometry, or Save refuses it with a reason and
// writes nothing. Tried on degenerate photometries of every writable format
// (one plane, one angle, no light, no lamps, huge values), after each
// command alone and after the commands one upon another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Fotometria.h"
#include "platform/StringTable.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/BatchEdit.h"
#include "workspace/HeaderEditors.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/Transforms.h"

namespace {

// Loads the named fixture from its bytes under its bare file name. A load that fails is recorded
// as a non-fatal failure and the photometry is still returned, so the loops go on with whatever
// the reader left.
std::unique_ptr<CFotometria> Fixture(const std::string& name)
{
    auto p = std::make_unique<CFotometria>();
    const std::string path = FixturePath(name);
    std::string error;
    if (!p->LoadFromBytes(std::filesystem::path(path).filename().string(), ReadFileBytes(path), &error))
        ADD_FAILURE() << name << ": " << error;
    return p;
}

// The table keeps its first `planes` planes (rows) and `angles` angles
// (columns); the EULUMDAT counts follow.
void KeepCorner(CFotometria& p, int planes, int angles)
{
    // Both counts are clamped to the table, so asking for more planes or angles than exist keeps
    // them all. For example, KeepCorner(p, 1, 1) on a 24 x 37 table leaves a 1 x 1 table.
    const int rows = std::min(planes, p.m_vC.Size()), cols = std::min(angles, p.m_vGamma.Size());
    // The new table and lists are filled from the old ones before anything is replaced, because
    // the copy loops still read m_vC, m_vGamma and m_mI.
    Matrix table(rows, cols);
    ColumnVector C(rows);
    RowVector gamma(cols);
    for (int i = 0; i < rows; ++i)
        C.Element(i) = p.m_vC[i];
    for (int j = 0; j < cols; ++j) {
        gamma.Element(j) = p.m_vGamma[j];
        for (int i = 0; i < rows; ++i)
            table.Element(i, j) = p.m_mI.Get(i, j);
    }
    p.m_vC = C;
    p.m_vGamma = gamma;
    p.m_mI = table;
    // Symmetry and the EULUMDAT counts are derived only after the lists and the table are swapped,
    // so they describe the cut table rather than the file's.
    p.DeriveSymmetry();
    p.UpdateEulumdatCounts();
}

// Scales every value in proportion so that the largest becomes `peak`. With a largest value of 200
// and a peak of 1000, a value of 50 becomes 250. When the largest value is 0 or negative, every
// cell is set to `peak` instead.
void ScaleTable(CFotometria& p, double peak)
{
    int r = 0, c = 0;
    // r and c receive the position of the maximum; only the value is used here.
    const double largest = p.GetMaxIntensity(r, c);
    for (int i = 0; i < p.m_mI.Size(); ++i)
        p.m_mI.Element(i) = largest > 0 ? p.m_mI[i] / largest * peak : peak;
    // Called after every value has changed, so whatever it resets is computed again from the
    // scaled table.
    p.ResetZonalFlux();
}

// A way of spoiling a loaded photometry, with the label that goes into the failure trace.
struct Degenerate
{
    const char* what;
    std::function<void(CFotometria&)> make;
};

const std::vector<Degenerate>& Degenerates()
{
    // Built once and shared by both tests; each case works on a freshly loaded fixture.
    static const std::vector<Degenerate> cases = {
        {"one plane", [](CFotometria& p) { KeepCorner(p, 1, p.m_vGamma.Size()); }},
        {"one angle", [](CFotometria& p) { KeepCorner(p, p.m_vC.Size(), 1); }},
        {"one plane, one angle", [](CFotometria& p) { KeepCorner(p, 1, 1); }},
        {"no light", [](CFotometria& p) { ScaleTable(p, 0.0); }},
        {"no lamps", [](CFotometria& p) {
             // The lamp entries stay, with a count and flux of 0, so m_aLamps is not empty; Shown
             // then leaves an absolute IES table unscaled, since k is 0.
             for (auto& lamp : p.m_aLamps) {
                 lamp->m_nCount = 0;
                 lamp->m_dLampFlux = 0;
             }
         }},
        {"huge values", [](CFotometria& p) { ScaleTable(p, kLargestIntensity / 4); }},
    };
    return cases;
}

const std::vector<std::string>& Files()
{
    // Each file is combined with each degenerate case, so every writable format meets every
    // spoiled shape.
    static const std::vector<std::string> files = {
        "tm14/typec.cib",  "tm14/typeb.cib",          "ldt/downlight.ldt", "ldt/isym3_mc2.ldt",
        "ies/iesna91.ies", "ies/lm63-2002-absolute.ies", "ies/tilt-file-type-b.ies",
        "phillum/linea.phl"};
    return files;
}

// The intensities a table stands for: cd/klm, or the candela of an
// absolute IES photometry, whose reader holds cd/klm of the luminaire flux
// it finds (a lamp flux of 0 counts as 1000 lm).
double Shown(const CFotometria& p, double value)
{
    // Only an absolute IES photometry with a first lamp is converted; any other photometry is
    // compared as stored.
    if (!p.m_bAbsolute || !IsIesFormat(p.m_nFormat) || p.m_aLamps.empty() || !p.m_aLamps[0])
        return value;
    const double k = p.m_aLamps[0]->m_dLampFlux / 1000.0;
    // Take a flux of 2000 lm: k = 2, so a stored 150 stands for 300 cd. A flux of 0, a negative
    // flux or a non-finite flux leaves the value unchanged.
    return k > 0 && std::isfinite(k) ? value * k : value;
}

// How the photometry read back from its file differs from `p`; empty when
// it is the same within what the format keeps of each number.
std::string Difference(const CFotometria& p, const CFotometria& back)
{
    // Checks run from the coarse to the fine, and the first difference is returned as the message.
    // The type comes first because type B planes and angles mean other directions.
    if (back.m_bTypeB != p.m_bTypeB)
        return "type C / type B";
    const int planes = p.m_vC.Size(), angles = p.m_vGamma.Size();
    if (back.m_vC.Size() != planes)
        return "planes " + std::to_string(back.m_vC.Size()) + " for " + std::to_string(planes);
    int backAngles = back.m_vGamma.Size();
    // TM14 closes a type C table at gamma 90 or 180 with values of 0.
    if (p.m_nFormat == FORMAT_TM14 && !p.m_bTypeB && backAngles == angles + 1 &&
        (back.m_vGamma[angles] == 90.0 || back.m_vGamma[angles] == 180.0)) {
        for (int i = 0; i < planes; ++i)
            if (back.m_mI.Get(i, angles) != 0.0)
                return "a closing angle with light";
        backAngles = angles;
    }
    if (backAngles != angles)
        return "angles " + std::to_string(back.m_vGamma.Size()) + " for " + std::to_string(angles);
    // Allows an angle rounded to two decimals, an error of up to 0.005, plus a relative term for
    // very large angles. 37.5 read back as 37.504 passes; 37.51 fails.
    auto sameAngle = [](double a, double b) { return std::fabs(a - b) <= 0.0051 + 1e-9 * std::fabs(a); };
    for (int i = 0; i < planes; ++i)
        if (!sameAngle(p.m_vC[i], back.m_vC[i]))
            return "plane " + std::to_string(i);
    for (int j = 0; j < angles; ++j)
        if (!sameAngle(p.m_vGamma[j], back.m_vGamma[j]))
            return "angle " + std::to_string(j);
    // The largest shown magnitude of the original gives an absolute slack of 1e-9 of it. Near-zero
    // cells in a table of huge values therefore are not held to a relative tolerance they cannot
    // keep.
    double peak = 0;
    for (int i = 0; i < p.m_mI.Size(); ++i)
        peak = std::max(peak, std::fabs(Shown(p, p.m_mI[i])));
    // PHILLUM writes its table with two decimals (of the value divided by
    // its correction factor).
    const double decimals = p.m_nFormat == FORMAT_PHILLUM ? 0.0051 * std::fabs(p.m_dMultiplier) : 0.0;
    for (int i = 0; i < planes; ++i)
        for (int j = 0; j < angles; ++j) {
            const double a = Shown(p, p.m_mI.Get(i, j)), b = Shown(back, back.m_mI.Get(i, j));
            // The comparison is negated so that a NaN on either side fails it. With a = 1000 and
            // no peak or PHILLUM slack, b may lie within 0.001 of it.
            if (!(std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b)) + 1e-9 * peak + decimals))
                return "value " + std::to_string(i) + ", " + std::to_string(j) + ": " +
                       std::to_string(a) + " read back as " + std::to_string(b);
        }
    return {};
}

// Saves a copy of every photometry of the workspace from index `first` on,
// and of the checked ones, and reads each back.
void ExpectEverySaveReadsBackOrIsRefused(COrvantaDoc& doc, const std::string& trace,
                                         std::size_t first = 0)
{
    // Read once, before any save, from the workspace's tree checks.
    const std::vector<CFotometria*> checked = doc.CheckedPhotometries();
    for (std::size_t i = 0; i < doc.m_aPhotometries.size(); ++i) {
        const CFotometria& p = *doc.m_aPhotometries[i];
        // Below `first`, only checked photometries are saved; from `first` on, every one is. With
        // the default 0, the whole workspace is tried.
        if (i < first && std::find(checked.begin(), checked.end(), &p) == checked.end())
            continue;
        const std::string ext = FormatExtension(p.m_nFormat);
        // An empty extension means the format has no writer, so there is nothing to save.
        if (ext.empty())
            continue;   // read only
        SCOPED_TRACE(trace + ": " + p.m_strFileName);
        TempDir dir;
        // The copy is redirected to a fresh temporary folder, so the workspace's own photometry
        // and file stay untouched.
        CFotometria copy(p);   // without the window, which stays with the workspace's
        copy.m_strFolder = dir.path + "/";
        copy.m_strFileName = "saved." + ext;
        std::string error;
        // A refused save must give a reason and must leave the folder empty.
        if (!copy.Save(&error)) {
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(dir.List().empty()) << "a refused save left a file";
            continue;
        }
        CFotometria back;
        // Load finds the file through m_strFileName inside the folder it is given.
        back.m_strFileName = copy.m_strFileName;
        if (!back.Load(dir.path, &error)) {
            ADD_FAILURE() << "saved, but not read back: " << error;
            continue;
        }
        // Compared with the workspace's photometry rather than the copy, which differs only in
        // folder and name.
        const std::string difference = Difference(p, back);
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

struct Command
{
    const char* what;
    std::function<void(COrvantaDoc&, FakeHost&)> run;
};

// Puts the selection on the top-left cell of every open window, because the row and column
// deletions act on the selection. A photometry without a window is skipped.
void SelectFirstCell(COrvantaDoc& doc, FakeHost& host)
{
    for (const auto& p : doc.m_aPhotometries)
        if (FakeWindow* window = host.WindowOf(p->m_nId))
            window->selection = CellSelection{{CellBlock{0, 0, 0, 0}}};
}

// A header edit as the user makes it in the dialog, then OK.
std::function<void(COrvantaDoc&, FakeHost&)> EditHeader(std::function<void(CHeaderEditor&)> edit)
{
    // The hook stands in for the dialog: it applies the edit and answers true, as OK would. It is
    // cleared after OnEditHeader, so later commands meet no editor.
    return [edit](COrvantaDoc& doc, FakeHost& host) {
        host.onHeaderEditor = [edit](CHeaderEditor& e) {
            edit(e);
            return true;
        };
        doc.OnEditHeader();
        host.onHeaderEditor = nullptr;
    };
}

void Type(CHeaderEditor& e, int control, const char* text)
{
    // A control the editor does not have is skipped, so a header command meant for another format
    // leaves the photometry as it was.
    if (CHeaderField* field = e.Find(control)) {
        field->text = text;
        field->Edit();
    }
}

void Choose(CHeaderEditor& e, int control, int index)
{
    if (CHeaderField* field = e.Find(control)) {
        field->index = index;
        field->Edit();
    }
}

const std::vector<Command>& Commands()
{
    // All four value fields get the same number, so whichever field the chosen operation reads
    // holds `value`.
    auto batch = [](int operation, double value) {
        return [operation, value](COrvantaDoc& doc, FakeHost&) {
            BatchEditSettings s;
            s.nOperation = operation;
            s.dSetValue = s.dFactor = s.dDivisor = s.dAddend = value;
            doc.OnBatchApply(s);
        };
    };
    auto grid = [](bool typeB, std::vector<double> planes, std::vector<double> angles) {
        // The angle lists are captured by value, so each command keeps its own grid after Commands
        // returns.
        return [=](COrvantaDoc& doc, FakeHost&) {
            AngleGrid g;
            g.typeB = typeB;
            g.planes = planes;
            g.angles = angles;
            doc.RegridChecked(g);
        };
    };
    // The order matters: OneUponAnother runs the commands in this sequence on one workspace.
    static const std::vector<Command> commands = {
        {"delete the first gamma angle", [](COrvantaDoc& doc, FakeHost& host) {
             SelectFirstCell(doc, host);
             doc.OnDeleteColumns();
         }},
        {"delete the first C-plane", [](COrvantaDoc& doc, FakeHost& host) {
             SelectFirstCell(doc, host);
             doc.OnDeleteRows();
         }},
        {"insert gamma 37.5", [](COrvantaDoc& doc, FakeHost&) { doc.OnInsertGammaAngle(37.5, true); }},
        {"insert gamma 200", [](COrvantaDoc& doc, FakeHost&) { doc.OnInsertGammaAngle(200, false); }},
        {"insert gamma 180", [](COrvantaDoc& doc, FakeHost&) { doc.OnInsertGammaAngle(180, false); }},
        {"insert C 10", [](COrvantaDoc& doc, FakeHost&) { doc.OnInsertCPlane(10, true); }},
        {"insert C 1e9", [](COrvantaDoc& doc, FakeHost&) { doc.OnInsertCPlane(1e9, false); }},
        {"insert C 355", [](COrvantaDoc& doc, FakeHost&) { doc.OnInsertCPlane(355, false); }},
        {"cut off at -5", [](COrvantaDoc& doc, FakeHost&) { doc.OnCutOff(-5); }},
        {"cut off at 60", [](COrvantaDoc& doc, FakeHost&) { doc.OnCutOff(60); }},
        {"extend to 180", [](COrvantaDoc& doc, FakeHost&) { doc.OnExtendTo180(); }},
        {"symmetry 0", [](COrvantaDoc& doc, FakeHost&) { doc.OnSymmetry(0, false); }},
        {"symmetry 1 averaged", [](COrvantaDoc& doc, FakeHost&) { doc.OnSymmetry(1, true); }},
        {"symmetry 3", [](COrvantaDoc& doc, FakeHost&) { doc.OnSymmetry(3, false); }},
        {"symmetry 4 averaged", [](COrvantaDoc& doc, FakeHost&) { doc.OnSymmetry(4, true); }},
        {"multiply by 1e300", batch(BATCH_MULTIPLY, 1e300)},
        {"multiply by 1e-300", batch(BATCH_MULTIPLY, 1e-300)},
        {"set to 0", batch(BATCH_SET, 0.0)},
        {"add -50", batch(BATCH_ADD, -50.0)},
        {"divide by 0", batch(BATCH_DIVIDE, 0.0)},
        {"rescale to 0.8", [](COrvantaDoc& doc, FakeHost&) { doc.OnBatchRescale(0.8); }},
        {"duplicate", [](COrvantaDoc& doc, FakeHost&) { doc.OnDuplicateChecked(); }},
        {"new type C grid", grid(false, {0, 90, 180, 270}, {0, 30, 60, 90, 120, 150, 180})},
        {"new type B grid", grid(true, {-90, 0, 90}, {-90, -45, 0, 45, 90})},
        {"new single-direction grid", grid(false, {0}, {0})},
        {"orient", [](COrvantaDoc& doc, FakeHost&) {
             OrientationAngles angles;
             angles.rotZ = 30;
             angles.rotY = 15;
             doc.OrientChecked(angles);
         }},
        {"subtract itself", [](COrvantaDoc& doc, FakeHost&) {
             const int id = doc.m_aPhotometries.front()->m_nId;
             doc.SubtractPhotometries(id, id);
         }},
        {"header: EULUMDAT Ng 0", EditHeader([](CHeaderEditor& e) { Type(e, 1137, "0"); })},
        {"header: EULUMDAT Ng 4294967295", EditHeader([](CHeaderEditor& e) { Type(e, 1137, "4294967295"); })},
        {"header: EULUMDAT Ng 3", EditHeader([](CHeaderEditor& e) { Type(e, 1137, "3"); })},
        {"header: EULUMDAT Isym 0", EditHeader([](CHeaderEditor& e) { Choose(e, 1134, 0); })},
        {"header: EULUMDAT Isym 1", EditHeader([](CHeaderEditor& e) { Choose(e, 1134, 1); })},
        {"header: EULUMDAT Isym 3", EditHeader([](CHeaderEditor& e) { Choose(e, 1134, 3); })},
        {"header: IES lamps -5", EditHeader([](CHeaderEditor& e) { Type(e, 1107, "-5"); })},
        {"header: IES lamps 200000", EditHeader([](CHeaderEditor& e) { Type(e, 1107, "200000"); })},
        {"header: IES lamps 3, lumens 0", EditHeader([](CHeaderEditor& e) {
             Type(e, 1107, "3");
             Type(e, 1131, "0");
         })},
        {"header: IES type B", EditHeader([](CHeaderEditor& e) { Choose(e, 1000, 1); })},
        {"header: IES width 2", EditHeader([](CHeaderEditor& e) { Type(e, 1108, "2"); })},
        {"header: PHILLUM NLPS 2147483647", EditHeader([](CHeaderEditor& e) { Type(e, 1244, "2147483647"); })},
        {"header: PHILLUM type B", EditHeader([](CHeaderEditor& e) { Choose(e, 1008, 1); })},
        {"header: TM14 area B 0.1", EditHeader([](CHeaderEditor& e) { Type(e, 1120, "0.1"); })},
        {"header: TM14 type B", EditHeader([](CHeaderEditor& e) { Choose(e, 1000, 1); })},
        {"header: dimensions 2147483647", EditHeader([](CHeaderEditor& e) {
             Type(e, 1110, "2147483647");
             Type(e, 1250, "2147483");
         })},
        {"undo", [](COrvantaDoc& doc, FakeHost&) { doc.OnEditUndo(); }},
        {"redo", [](COrvantaDoc& doc, FakeHost&) { doc.OnEditRedo(); }},
    };
    // The conversions into every format.
    static std::vector<Command> all = [&] {
        std::vector<Command> list = commands;
        static const char* const names[kConversionTargets] = {
            "convert to TM14", "convert to EULUMDAT", "convert to IES", "convert to IES91",
            "convert to IES95", "convert to IES2002", "convert to PHILLUM"};
        // The index is passed to ConvertChecked as the target, so the names must stay in the order
        // of the targets.
        for (int target = 0; target < kConversionTargets; ++target)
            list.push_back({names[target], [target](COrvantaDoc& doc, FakeHost&) {
                                doc.ConvertChecked(target, false);
                            }});
        return list;
    }();
    return all;
}

class SaveAfterCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Messages name their string and what they list.
        auto strings = std::make_shared<CMapStringTable>();
        // Each message id from 57000 to 65999 reads as its number followed by its argument, so a
        // refusal's reason names the string used. TearDown puts the English pack back.
        for (unsigned id = 57000; id < 66000; ++id)
            strings->Set(id, std::to_string(id) + " %1");
        SetStringTable(strings);
    }
    void TearDown() override { SetStringTable(PackSourceStrings("ENG")); }

    // A workspace holding the degenerate photometry, checked.
    struct Workspace
    {
        FakeHost host;
        COrvantaDoc doc{host};
    };
    static std::unique_ptr<Workspace> Open(const std::string& file, const Degenerate& degenerate)
    {
        auto w = std::make_unique<Workspace>();
        // The checkpoint after the addition and the check records the starting state, which gives
        // the undo and redo commands a history to act on.
        w->doc.CheckPoint();
        auto p = Fixture(file);
        degenerate.make(*p);
        CFotometria& added = w->doc.AddPhotometry(std::move(p));
        // Checked, so the commands that work on checked photometries include it.
        w->host.tree.SetCheck(FindTreeItem(w->host.tree, added.m_nId), true);
        w->doc.CheckPoint();
        return w;
    }
};

TEST_F(SaveAfterCommands, EachCommandAlone)
{
    // For each file and case, the untouched photometry is saved first; then each command gets a
    // workspace of its own.
    for (const std::string& file : Files())
        for (const Degenerate& degenerate : Degenerates()) {
            const std::string start = file + ", " + degenerate.what;
            ExpectEverySaveReadsBackOrIsRefused(Open(file, degenerate)->doc, start);
            for (const Command& command : Commands()) {
                auto w = Open(file, degenerate);
                command.run(w->doc, w->host);
                // The host's wait depth is back at 0 once the command returns.
                EXPECT_EQ(w->host.waitDepth, 0);
                ExpectEverySaveReadsBackOrIsRefused(w->doc, start + ", " + command.what);
            }
        }
}

TEST_F(SaveAfterCommands, OneUponAnother)
{
    for (const std::string& file : Files())
        for (const Degenerate& degenerate : Degenerates()) {
            // A single workspace per file and case, so each command works on what the earlier ones
            // left.
            auto w = Open(file, degenerate);
            std::string trace = file + ", " + degenerate.what;
            for (const Command& command : Commands()) {
                // Counted before the command, so every photometry it adds is saved along with the
                // checked ones.
                const std::size_t before = w->doc.m_aPhotometries.size();
                command.run(w->doc, w->host);
                trace += " > ";
                trace += command.what;
                // The photometries worked on and those the command added.
                ExpectEverySaveReadsBackOrIsRefused(w->doc, trace, before);
                // The workspace stays small: only the first photometry and
                // its latest derivative go on.
                for (auto& p : w->doc.m_aPhotometries)
                    w->host.tree.SetCheck(FindTreeItem(w->host.tree, p->m_nId), false);
                // When a command has emptied the workspace, nothing is checked, and the next
                // commands that need checked photometries have none to work on.
                if (!w->doc.m_aPhotometries.empty())
                    w->host.tree.SetCheck(
                        FindTreeItem(w->host.tree, w->doc.m_aPhotometries.back()->m_nId), true);
            }
        }
}

} // namespace
