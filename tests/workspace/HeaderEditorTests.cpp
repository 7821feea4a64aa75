// The header editors without a display: what each shows, what OK writes
// (checked by saving the photometry before and after), the editors of many
// photometries, and the header command through the fake workspace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/Fotometria.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "res/Resource.h"
#include "res/ResourceHeaders.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/HeaderEditors.h"
#include "workspace/OrvantaDoc.h"

namespace hdr = res::headers;

namespace {

// Loads through LoadFromBytes under the bare file name. An empty file or a load error is reported
// as a non-fatal failure with the path and error text, and the object is still returned so that
// the test goes on.
std::unique_ptr<CFotometria> Read(const std::string& path)
{
    auto p = std::make_unique<CFotometria>();
    const std::string bytes = ReadFileBytes(path);
    std::string error;
    if (bytes.empty() || !p->LoadFromBytes(std::filesystem::path(path).filename().string(), bytes, &error))
        ADD_FAILURE() << path << ": " << error;
    return p;
}

// Resolves a fixture name such as "ldt/downlight.ldt" through FixturePath and reads it.
std::unique_ptr<CFotometria> Fixture(const std::string& name)
{
    return Read(FixturePath(name));
}

// The file the photometry would be saved as (a copy is saved, so that the
// photometry itself stays as it is).
std::string Saved(const CFotometria& p)
{
    TempDir dir;
    CFotometria copy(p);
    copy.m_strFolder = dir.path + "/";
    // The copy is saved into the temporary folder as "saved" with the photometry's own extension.
    copy.m_strFileName = "saved" + std::filesystem::path(p.m_strFileName).extension().string();
    // A failed save is reported with the file name; the bytes are still read and returned.
    EXPECT_TRUE(copy.Save()) << p.m_strFileName;
    return ReadFileBytes(dir.Path(copy.m_strFileName));
}

// What the dialog does with a field: the new text (or selection), then the
// change notification.
void Type(CHeaderEditor& editor, int control, const std::string& text)
{
    CHeaderField* field = editor.Find(control);
    // ASSERT in a void helper only leaves this helper; the calling test goes on.
    ASSERT_NE(field, nullptr) << control;
    field->text = text;
    field->Edit();
}

void Choose(CHeaderEditor& editor, int control, int index)
{
    CHeaderField* field = editor.Find(control);
    ASSERT_NE(field, nullptr) << control;
    // Radio buttons and lists report a selection index instead of text; Edit then plays the change
    // notification.
    field->index = index;
    field->Edit();
}

void Tick(CHeaderEditor& editor, int box, bool ticked = true)
{
    CHeaderField* field = editor.FindBox(box);
    ASSERT_NE(field, nullptr) << box;
    // Only the apply flag is set, without Edit: a box ticked or unticked by hand, not by typing.
    field->apply = ticked;
}

using Edit = std::function<void(CHeaderEditor&)>;

// Loads the editor of the photometries' format, lets `edit` act as the user,
// validates and writes into each photometry. False, with the error, when
// validation refuses.
bool RunEditor(const std::vector<CFotometria*>& photometries, bool many, const Edit& edit,
         FieldError* error = nullptr, std::unique_ptr<CHeaderEditor>* keep = nullptr)
{
    // The editor is picked by the first photometry's format, so all photometries passed must share
    // it; many picks the editor for several photometries.
    std::unique_ptr<CHeaderEditor> editor = MakeHeaderEditor(photometries.front()->m_nFormat, many);
    EXPECT_NE(editor, nullptr);
    // With no editor the run fails; the EXPECT above has already reported it.
    if (!editor)
        return false;
    // The editor only reads the photometries here; they are written only by WriteTo after
    // validation.
    editor->Load(std::vector<const CFotometria*>(photometries.begin(), photometries.end()));
    if (edit)
        edit(*editor);
    FieldError e;
    // Validation runs once, before any WriteTo, so a refused value leaves every photometry as it
    // was. The tests comparing saved bytes after a refusal depend on this order.
    if (!editor->Validate(e)) {
        if (error)
            *error = e;
        return false;
    }
    for (CFotometria* p : photometries)
        editor->WriteTo(*p);
    // When asked, ownership of the validated editor moves to keep.
    if (keep)
        *keep = std::move(editor);
    return true;
}

bool RunOne(CFotometria& p, const Edit& edit, FieldError* error = nullptr)
{
    return RunEditor({&p}, false, edit, error);
}

// The texts and selections a fresh single editor shows for the photometry.
std::vector<std::string> Shown(const CFotometria& p)
{
    std::unique_ptr<CHeaderEditor> editor = MakeHeaderEditor(p.m_nFormat, false);
    editor->Load({&p});
    std::vector<std::string> out;
    for (const CHeaderField& field : editor->Fields())
        out.push_back(std::to_string(field.control) + "=" + field.text + "#" + std::to_string(field.index));
    // The EULUMDAT lamp grid is not among the fields; each cell is listed under the number 1152 so
    // that changed lamp cells are caught too.
    if (auto* ldt = dynamic_cast<CLdtHeaderEditor*>(editor.get()))
        for (int r = 0; r < ldt->LampCount(); ++r)
            for (int c = 0; c < CLdtHeaderEditor::kLampColumns; ++c)
                out.push_back("1152=" + ldt->LampCell(r, c));
    return out;
}

std::vector<std::string> FixtureFiles()
{
    // Fixtures of the four formats that have an editor, with their variants.
    return {"tm14/typec.cib",    "tm14/typeb.cib",          "ldt/downlight.ldt",
            "ldt/isym3_mc2.ldt", "ldt/comma.ldt",           "ies/lm63-2002-absolute.ies",
            "ies/iesna91.ies",   "ies/unversioned.ies",     "ies/lm63-1995-tilt-include.ies",
            "ies/type-a.ies",    "ies/tilt-file-type-b.ies", "ies/commas-latin1.ies",
            "phillum/linea.phl"};
}

// Every photometric file of the shared corpus; none when it is absent.
std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> files;
    const std::string root = SharedPath("corpus");
    // An empty root or a missing folder means no corpus, and the corpus test skips.
    if (root.empty() || !std::filesystem::is_directory(root))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        // Only .ies, .IES and .ldt regular files are taken; other spellings of the extensions are
        // not.
        if (entry.is_regular_file() && (ext == ".ies" || ext == ".IES" || ext == ".ldt"))
            files.push_back(entry.path().string());
    }
    // Sorted because the directory iterator's order is unspecified; failures then come in the same
    // order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// ---------------------------------------------------------------- OK untouched

TEST(HeaderEditors, OkWithoutAnEditLeavesEveryFixtureByteIdentical)
{
    // For each fixture, OK with no edit must save the very same bytes, in the single editor and in
    // the editor of many.
    for (const std::string& name : FixtureFiles()) {
        auto p = Fixture(name);
        const std::string before = Saved(*p);
        ASSERT_TRUE(RunOne(*p, nullptr)) << name;
        EXPECT_EQ(Saved(*p), before) << name;

        // The editor of many photometries, on two copies and on the file
        // with a sibling of another content.
        auto a = Fixture(name), b = Fixture(name);
        // b differs from a in one header line (a key line for PHILLUM, a bracketed line otherwise)
        // and in height, so the many editor meets fields that differ; each must still save
        // unchanged.
        b->m_saHeader.push_back(b->m_nFormat == FORMAT_PHILLUM ? "VBA=3" : "[EXTRA] sibling");
        b->m_nHeight += 7;
        const std::string beforeB = Saved(*b);
        ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, nullptr)) << name;
        EXPECT_EQ(Saved(*a), before) << name;
        EXPECT_EQ(Saved(*b), beforeB) << name;
    }
}

TEST(HeaderEditors, OkWithoutAnEditLeavesEveryCorpusFileByteIdentical)
{
    const std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "../shared/corpus is absent";
    int checked = 0;
    for (const std::string& path : files) {
        auto p = std::make_unique<CFotometria>();
        // Files that fail to load or whose header cannot be edited are skipped.
        if (!p->LoadFromBytes(std::filesystem::path(path).filename().string(), ReadFileBytes(path)) ||
            !CanEditHeader(*p))
            continue;
        const std::string before = Saved(*p);
        ASSERT_TRUE(RunOne(*p, nullptr)) << path;
        EXPECT_EQ(Saved(*p), before) << path;
        ++checked;
    }
    // Fails when every corpus file was skipped, so the test cannot pass having checked nothing.
    EXPECT_GT(checked, 0);
}

// ---------------------------------------------------------------- one field at a time

struct FieldCase
{
    const char* file;
    int control;
    const char* typed;
    // Checks the photometry after OK for what the typed text must give.
    std::function<bool(const CFotometria&)> written;
    std::vector<int> alsoChanges;   // fields that follow the one edited
};

TEST(HeaderEditors, EachFieldEditedAloneChangesThatFieldOnly)
{
    // The first lamp set; at() throws if the photometry has none.
    auto lamp = [](const CFotometria& p) -> const CLampara& { return *p.m_aLamps.at(0); };
    // Each case types into one control of one fixture, a text for text fields and an index for
    // Radio and Choice fields. Examples read off the expectations: a TM14 width typed as 0.2 m is
    // stored as 200 mm, EULUMDAT Ityp index 1 is stored as Ityp 2, IES units index 0 as units 1,
    // PHILLUM symmetry index 2 as symmetry 5.
    const std::vector<FieldCase> cases = {
        // CIBSE TM14 (typec.cib: box 600 x 300 x 100 mm luminous area)
        {"tm14/typec.cib", 1102, "REF-002", [](auto& p) { return p.m_saHeader[1] == "REF-002"; }, {}},
        {"tm14/typec.cib", 1106, "six", [](auto& p) { return p.m_saHeader[5] == "six"; }, {}},
        {"tm14/typec.cib", 1107, "3", [&](auto& p) { return lamp(p).m_nCount == 3; }, {}},
        {"tm14/typec.cib", 1110, "0.125", [](auto& p) { return p.m_nHeight == 125; }, {}},
        {"tm14/typec.cib", 1109, "0.7", [](auto& p) { return p.m_nLength == 700; }, {}},
        {"tm14/typec.cib", 1108, "0.2", [](auto& p) { return p.m_nWidth == 200; }, {}},
        {"tm14/typec.cib", 1121, "0.12",
         [](auto& p) { return p.m_nAreaLength == 849 && p.m_nAreaWidth == 212 && p.m_nAreaHeightC0 == 141; },
         {1120, 1122}},
        {"tm14/typec.cib", 1000, "1", [](auto& p) { return p.m_bTypeB; }, {}},
        {"tm14/typec.cib", 1111, "0.95", [](auto& p) { return p.m_dBallastFactor == 0.95; }, {}},
        {"tm14/typec.cib", 1113, "70", [](auto& p) { return p.m_dInputWatts == 70; }, {}},
        {"tm14/typec.cib", 1112, "60", [&](auto& p) { return lamp(p).m_dInputWatts == 60; }, {}},
        {"tm14/typec.cib", 1130, "5", [](auto& p) { return p.m_dTilt == 5; }, {}},
        {"tm14/typec.cib", 1132, "5", [](auto& p) { return p.m_nAreaShape == 0; }, {1120, 1121, 1122}},
        // EULUMDAT (downlight.ldt)
        {"ldt/downlight.ldt", 1101, "Other lab", [](auto& p) { return p.m_saHeader[0] == "Other lab"; }, {}},
        {"ldt/downlight.ldt", 1105, "2025", [](auto& p) { return p.m_saHeader[5] == "2025"; }, {}},
        {"ldt/downlight.ldt", 1110, "90", [](auto& p) { return p.m_nHeight == 90; }, {}},
        {"ldt/downlight.ldt", 1117, "12", [](auto& p) { return p.m_nAreaHeightC90 == 12; }, {}},
        {"ldt/downlight.ldt", 1136, "7.5", [](auto& p) { return p.m_dDc == 7.5; }, {}},
        {"ldt/downlight.ldt", 1143, "80.25", [](auto& p) { return p.m_dLOR == 80.25; }, {}},
        {"ldt/downlight.ldt", 1140, "1.1", [](auto& p) { return p.m_dMultiplier == 1.1; }, {}},
        {"ldt/downlight.ldt", 1195, "3", [](auto& p) { return p.m_dTilt == 3; }, {}},
        {"ldt/downlight.ldt", 1137, "07", [](auto& p) { return p.m_dNg == 7; }, {}},
        {"ldt/downlight.ldt", 1133, "1", [](auto& p) { return p.m_nItyp == 2; }, {}},
        // IES (LM-63-2002)
        {"ies/lm63-2002-absolute.ies", 1111, "0.9", [](auto& p) { return p.m_dBallastFactor == 0.9; }, {}},
        {"ies/lm63-2002-absolute.ies", 1091, "2", [](auto& p) { return p.m_dMultiplier == 2; }, {}},
        {"ies/lm63-2002-absolute.ies", 1108, "0.25", [](auto& p) { return p.m_nWidth == 250; }, {}},
        {"ies/lm63-2002-absolute.ies", 1112, "21", [&](auto& p) { return lamp(p).m_dInputWatts == 21; }, {}},
        {"ies/lm63-2002-absolute.ies", 1003, "0", [](auto& p) { return p.m_nUnits == 1; }, {}},
        {"ies/iesna91.ies", 1000, "1", [](auto& p) { return p.m_nPhotometricType == 2; }, {}},
        // PHILLUM (linea.phl)
        {"phillum/linea.phl", 1233, "2024-12-24", [](auto& p) {
             bool found = false;
             return p.GetPhillumKey("DATE", found) == "2024-12-24";
         }, {}},
        {"phillum/linea.phl", 1231, "LX-200", [](auto& p) { return p.m_strReference == "LX-200"; }, {}},
        {"phillum/linea.phl", 1245, "830", [&](auto& p) { return lamp(p).m_strColour == "830"; }, {}},
        {"phillum/linea.phl", 1248, "64", [&](auto& p) { return lamp(p).m_dInputWatts == 64; }, {}},
        {"phillum/linea.phl", 1271, "0.2", [](auto& p) { return p.m_dArea76 == 0.2; }, {}},
        {"phillum/linea.phl", 1274, "1.5", [](auto& p) { return p.m_dMultiplier == 1.5; }, {}},
        {"phillum/linea.phl", 1256, "1.25", [](auto& p) { return p.m_nLength == 1250; }, {}},
        {"phillum/linea.phl", 1262, "0.2", [](auto& p) { return p.m_nAreaWidth == 200; }, {}},
        {"phillum/linea.phl", 1010, "2", [](auto& p) { return p.m_nSymmetry == 5; }, {}},
        {"phillum/linea.phl", 1008, "1", [](auto& p) { return p.m_bTypeB; }, {}},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " control " + std::to_string(c.control));
        auto p = Fixture(c.file);
        // Shown gives the same fields in the same order before and after, as the format does not
        // change, so entries compare by position.
        const std::vector<std::string> before = Shown(*p);
        ASSERT_TRUE(RunOne(*p, [&](CHeaderEditor& e) {
            const CHeaderField* f = e.Find(c.control);
            ASSERT_NE(f, nullptr);
            // Radio and Choice fields take the typed string as an index; the others take it as
            // text.
            if (f->kind == FieldKind::Radio || f->kind == FieldKind::Choice)
                Choose(e, c.control, std::stoi(c.typed));
            else
                Type(e, c.control, c.typed);
        }));
        // For 1121 = 0.12 on the 600 x 300 x 100 mm box, B 0.18 and S 0.03 stay: length =
        // sqrt(0.18 x 0.12 / 0.03) = 0.849 m, width = sqrt(0.18 x 0.03 / 0.12) = 0.212 m, height =
        // sqrt(0.12 x 0.03 / 0.18) = 0.141 m, stored as 849, 212 and 141 mm.
        EXPECT_TRUE(c.written(*p));
        const std::vector<std::string> after = Shown(*p);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // The control number is the part before '='.
            const int control = std::stoi(before[i].substr(0, before[i].find('=')));
            const bool expected = control == c.control ||
                                  std::find(c.alsoChanges.begin(), c.alsoChanges.end(), control) !=
                                      c.alsoChanges.end();
            // Only a field that is neither the one edited nor listed among those following it must
            // show as before.
            if (!expected) {
                EXPECT_EQ(after[i], before[i]);
            }
        }
    }
}

// ---------------------------------------------------------------- worked examples

TEST(HeaderEditorsTM14, AreasOfABoxShowAndComeBack)
{
    auto p = Fixture("tm14/typec.cib");
    ASSERT_EQ(p->m_nAreaShape, 2);
    ASSERT_EQ(p->m_nAreaLength, 600);
    ASSERT_EQ(p->m_nAreaWidth, 300);
    ASSERT_EQ(p->m_nAreaHeightC0, 100);
    CTM14HeaderEditor editor(false);
    editor.Load({p.get()});
    // 0.6 x 0.3 = 0.18, 0.6 x 0.1 = 0.06 and 0.3 x 0.1 = 0.03 square metres.
    EXPECT_EQ(editor.Find(1120)->text, "0.18");
    EXPECT_EQ(editor.Find(1121)->text, "0.06");
    EXPECT_EQ(editor.Find(1122)->text, "0.03");
    // Retyping the same areas rebuilds the same box.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1120, "0.180"); }));
    EXPECT_EQ(p->m_nAreaLength, 600);
    EXPECT_EQ(p->m_nAreaWidth, 300);
    EXPECT_EQ(p->m_nAreaHeightC0, 100);
}

TEST(HeaderEditorsTM14, AnAreaOfZeroOrLessGivesNoBox)
{
    // Any one area at 0 or below clears the whole box, not one side.
    for (int control : {1120, 1121, 1122}) {
        for (const char* typed : {"0", "-0.5"}) {
            auto p = Fixture("tm14/typec.cib");
            ASSERT_TRUE(RunOne(*p, [&](CHeaderEditor& e) { Type(e, control, typed); }));
            EXPECT_EQ(p->m_nAreaLength, 0) << control << typed;
            EXPECT_EQ(p->m_nAreaWidth, 0);
            EXPECT_EQ(p->m_nAreaHeightC0, 0);
        }
    }
    // Areas that would give a box beyond any millimetre field are refused.
    auto p = Fixture("tm14/typec.cib");
    FieldError error;
    // S = 1e-300 makes length = sqrt(0.18 x 0.06 / 1e-300), far beyond any millimetre value:
    // refused with the range message, and the box stays 600 mm long.
    EXPECT_FALSE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1122, "1e-300"); }, &error));
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDS_OUT_OF_RANGE));
    EXPECT_EQ(p->m_nAreaLength, 600);
}

TEST(HeaderEditorsTM14, ShapeAndFormatLine)
{
    auto p = Fixture("tm14/typec.cib");
    // Area shape 12 is set by hand; the field shows code 1 for it.
    p->m_nAreaShape = 12;
    CTM14HeaderEditor editor(false);
    editor.Load({p.get()});
    EXPECT_EQ(editor.Find(1132)->text, "1");
    // Untouched, the shape stays; typed, the code's shape is written.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1101, "not the format line"); }));
    EXPECT_EQ(p->m_nAreaShape, 12);
    EXPECT_EQ(p->m_saHeader[0], "CIBSE/1");
    // Typing code 4 writes area shape 7.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1132, "4"); }));
    EXPECT_EQ(p->m_nAreaShape, 7);
}

TEST(HeaderEditorsLDT, McShowsWholeAndIsKeptUntilEdited)
{
    auto p = Fixture("ldt/downlight.ldt");
    // A fractional Mc shows only its whole part, 7.
    p->m_dMc = 7.9;
    CLdtHeaderEditor editor(false);
    editor.Load({p.get()});
    EXPECT_EQ(editor.Find(1135)->text, "7");
    // An edit elsewhere keeps 7.9; only typing into the Mc field replaces it, here with 24.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1101, "lab"); }));
    EXPECT_EQ(p->m_dMc, 7.9);
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1135, "24"); }));
    EXPECT_EQ(p->m_dMc, 24.0);
}

TEST(HeaderEditorsLDT, LampGridAndDirectRatios)
{
    auto p = Fixture("ldt/downlight.ldt");
    // Copy of the direct ratios, to check they come back unchanged after the lamp cells are
    // edited.
    const ColumnVector ratios = p->m_aDirectRatios;
    std::unique_ptr<CHeaderEditor> kept;
    ASSERT_TRUE(RunEditor({p.get()}, false, [](CHeaderEditor& e) {
        auto& ldt = dynamic_cast<CLdtHeaderEditor&>(e);
        EXPECT_TRUE(ldt.LampRowsShown());
        // One ratio per room index column: ten.
        EXPECT_EQ(ldt.DirectRatios().size(), 10u);
        // A negative count is kept (absolute photometry); a count followed
        // by a word stores the count.
        EXPECT_EQ(ldt.EditLampCell(0, 0, " -3 lamps"), "-3");
        // EditLampCell returns what the cell shows after the edit; by what is written below,
        // column 2 holds the flux, 5 the input watts and 3 the colour, whose line break becomes
        // one space.
        EXPECT_EQ(ldt.EditLampCell(0, 2, "5000"), "5000");
        EXPECT_EQ(ldt.EditLampCell(0, 5, "0"), "0");
        EXPECT_EQ(ldt.EditLampCell(0, 3, "4000 K\r\nwarm"), "4000 K warm");
    }, nullptr, &kept));
    const CLampara& lamp = *p->m_aLamps.at(0);
    EXPECT_EQ(lamp.m_nCount, -3);
    EXPECT_EQ(lamp.m_dLampFlux, 5000);
    EXPECT_EQ(lamp.m_dInputWatts, 0);
    EXPECT_EQ(lamp.m_strColour, "4000 K warm");
    // The colour rendering cell was not edited: the fixture's value stays.
    EXPECT_EQ(lamp.m_strColourRendering, "Ra 85");
    ASSERT_EQ(p->m_aDirectRatios.Size(), ratios.Size());
    for (int i = 0; i < ratios.Size(); ++i)
        EXPECT_EQ(p->m_aDirectRatios[i], ratios[i]);
}

TEST(HeaderEditorsLDT, DirectRatioColumnsAreTheFormatsRoomIndices)
{
    // The second ratio of an EULUMDAT file is that of room index 0.80.
    const double expected[] = {0.6, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};
    // RoomIndex maps the ten ratio columns to the EULUMDAT room indices 0.60 to 5.00.
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(CLdtHeaderEditor::RoomIndex(c), expected[c]) << c;
}

TEST(HeaderEditorsIES, LampCountsTwoAndFourWith1200LumensPerLamp)
{
    auto a = Fixture("ies/iesna91.ies"), b = Fixture("ies/iesna91.ies");
    a->m_aLamps[0]->m_nCount = 2;
    a->m_aLamps[0]->m_dLampFlux = 2000;
    b->m_aLamps[0]->m_nCount = 4;
    b->m_aLamps[0]->m_dLampFlux = 4000;
    // Counts differ (2 and 4), so the count box is unticked and its field empty, while 2000 / 2
    // and 4000 / 4 both give 1000 lm per lamp, so that box is ticked. Typing 1200 per lamp writes
    // 2 x 1200 = 2400 and 4 x 1200 = 4800 lm, and each count stays.
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        EXPECT_FALSE(e.FindBox(1033)->apply);
        EXPECT_EQ(e.Find(1107)->text, "");
        EXPECT_TRUE(e.FindBox(1034)->apply);   // 1000 lm per lamp in both
        Type(e, 1131, "1200");
    }));
    EXPECT_EQ(a->m_aLamps[0]->m_dLampFlux, 2400);
    EXPECT_EQ(b->m_aLamps[0]->m_dLampFlux, 4800);
    EXPECT_EQ(a->m_aLamps[0]->m_nCount, 2);
    EXPECT_EQ(b->m_aLamps[0]->m_nCount, 4);
}

TEST(HeaderEditorsIES, LumensPerLampFollowTheCountAndSurviveNoLamps)
{
    // The count changes the flux so that the lumens per lamp shown stay.
    auto p = Fixture("ies/iesna91.ies");
    p->m_aLamps[0]->m_nCount = 2;
    p->m_aLamps[0]->m_dLampFlux = 2400;
    // 2400 lm over 2 lamps is 1200 per lamp; count 3 keeps that, so the flux becomes 3 x 1200 =
    // 3600.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1107, "3"); }));
    EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, 3600);

    // Without lamps the field shows the flux, which OK keeps.
    p->m_aLamps[0]->m_nCount = 0;
    // With a count of 0 there is nothing to divide by: the field shows the whole 1750 lm.
    p->m_aLamps[0]->m_dLampFlux = 1750;
    CIesHeaderEditor editor(false);
    editor.Load({p.get()});
    EXPECT_EQ(editor.Find(1131)->text, "1750");
    // An edit elsewhere keeps the flux; the lumens typed are then stored as they are, there being
    // no count to multiply by.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1111, "0.9"); }));
    EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, 1750);
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1131, "1800"); }));
    EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, 1800);
}

TEST(HeaderEditorsIES, HeaderTextBecomesKeywordLines)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"IESNA:LM-63-2002\n  [TEST] one  \n\nfree text\r\n[MANUFAC] Acme\n",
         {"IESNA:LM-63-2002", "[TEST] one", "[_USER] free text", "[MANUFAC] Acme"}},
        {"IESNA:LM-63-2002", {"IESNA:LM-63-2002"}},
        {"first\rsecond", {"first", "[_USER] second"}},
    };
    // The first line is kept as it is, as the title; the others are trimmed, blank ones dropped,
    // CR LF and a lone CR both end a line, and a line without a bracketed keyword gets "[_USER] ".
    for (const Case& c : cases)
        EXPECT_EQ(CIesHeaderEditor::HeaderLinesFromText(c.text), c.lines) << c.text;

    auto p = Fixture("ies/lm63-2002-absolute.ies");
    FieldError error;
    // A header of blanks and line breaks only is refused on the header field, and the fixture's
    // eight lines stay.
    EXPECT_FALSE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1139, " \n \n"); }, &error));
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDS_EMPTY_IES_HEADER));
    EXPECT_EQ(error.control, 1139);
    EXPECT_EQ(p->m_saHeader.size(), 8u);
}

TEST(HeaderEditorsIES, UnversionedFreeTextSurvivesAnUntouchedOk)
{
    // Neither editor turns free header lines into "[_USER]" lines or blanks
    // them unless the header was edited.
    auto a = Fixture("ies/unversioned.ies"), b = Fixture("ies/unversioned.ies");
    const std::vector<std::string> header = a->m_saHeader;
    // The single editor, after an edit of another field, must leave the free lines as read.
    ASSERT_TRUE(RunOne(*a, [](CHeaderEditor& e) { Type(e, 1111, "0.8"); }));
    EXPECT_EQ(a->m_saHeader, header);
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        // The many editor finds no keyword records in these lines.
        EXPECT_TRUE(dynamic_cast<CIesHeaderEditor&>(e).Records().empty());
    }));
    EXPECT_EQ(a->m_saHeader, header);
    EXPECT_EQ(b->m_saHeader, header);
}

TEST(HeaderEditorsIES, KeywordRecordsMerge)
{
    auto a = Fixture("ies/lm63-2002-absolute.ies"), b = Fixture("ies/lm63-2002-absolute.ies");
    // b: another case in [TEST], another lamp, no [LUMCAT], a free "[OTHER]"
    // text with a continuation, and a continuation of [LAMP].
    b->m_saHeader = {"IESNA:LM-63-2002",        "[test] abs-2002",
                     "[TESTLAB] Photometry Lab", "[ISSUEDATE] Monday, March 03, 2025",
                     "[MANUFAC] Nordlicht",     "[OTHER] free text",
                     "[MORE] more free text",   "[LUMINAIRE] LED downlight",
                     "[LAMP] LED array",        "[MORE] 4000 K"};
    std::unique_ptr<CHeaderEditor> kept;
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        auto& ies = dynamic_cast<CIesHeaderEditor&>(e);
        EXPECT_EQ(ies.KeywordTitle(), "IESNA:LM-63-2002");
        std::string shown;
        for (const CKeywordRecord& r : ies.Records())
            shown += r.keyword + (r.apply ? "+" : "-") + r.value + "|";
        // Records are listed by upper-case keyword with + when every photometry holds the same
        // value and - when one lacks the keyword or the values differ; a - record shows no value.
        EXPECT_EQ(shown,
                  "[TEST]+ABS-2002|[TESTLAB]+Photometry Lab|[ISSUEDATE]+Monday, March 03, 2025|"
                  "[MANUFAC]+Nordlicht|[LUMCAT]-|[LUMINAIRE]+LED downlight|[LAMP]-|");
        // Enter the lamp for both and the catalogue number for those that
        // have one.
        ies.EditRecordValue(6, "  LED module 3000 K ");
        // By the order listed, record 4 is [LUMCAT] and record 6 is [LAMP]; the lamp value is
        // trimmed when written.
        ies.EditRecordValue(4, "NL-DL-16");
    }));
    // Written lines have no space after the keyword; b, which has no [LUMCAT], gains none, so its
    // [LAMP] stays at index 8.
    EXPECT_EQ(a->m_saHeader[5], "[LUMCAT]NL-DL-16");
    EXPECT_EQ(a->m_saHeader[7], "[LAMP]LED module 3000 K");
    EXPECT_EQ(b->m_saHeader[8], "[LAMP]LED module 3000 K");
    // Lines merged without regard to case are left as each photometry has
    // them; the free text and the lines nobody edited stay.
    EXPECT_EQ(b->m_saHeader[1], "[test] abs-2002");
    EXPECT_EQ(b->m_saHeader[5], "[OTHER] free text");
    EXPECT_EQ(b->m_saHeader[6], "[MORE] more free text");
    EXPECT_EQ(b->m_saHeader[9], "[MORE] 4000 K");
    EXPECT_EQ(b->m_saHeader.size(), 10u);
}

TEST(HeaderEditorsPHL, NegativeCountAndFlux)
{
    auto p = Fixture("phillum/linea.phl");
    p->m_aLamps[0]->m_nCount = -2;
    p->m_aLamps[0]->m_dLampFlux = -2000;
    CPhlHeaderEditor editor(false);
    editor.Load({p.get()});
    // The stored count -2 and flux -2000 show as 2 lamps of 2000 / 2 = 1000 lm each.
    EXPECT_EQ(editor.Find(1244)->text, "2");
    EXPECT_EQ(editor.Find(1243)->text, "1000");
    // Untouched, absolute photometry stays absolute.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1248, "63"); }));
    EXPECT_EQ(p->m_aLamps[0]->m_nCount, -2);
    EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, -2000);
    // Typing 3 keeps 1000 lm per lamp: count 3 and flux 3000, both positive now.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1244, "3"); }));
    EXPECT_EQ(p->m_aLamps[0]->m_nCount, 3);
    EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, 3000);
    FieldError error;
    // The count field is unsigned, so -3 fails parsing.
    EXPECT_FALSE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1244, "-3"); }, &error));
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDP_PARSE_UINT));
}

TEST(HeaderEditorsPHL, KeysAreUpdatedInPlace)
{
    auto p = Fixture("phillum/linea.phl");
    // A key after the fixture's lines, to show that keys keep their places.
    p->m_saHeader.push_back("TLME=50000");
    std::vector<std::string> header = p->m_saHeader;
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        Type(e, 1237, "Retail\r\nand office");   // APPL
        Type(e, 1236, "");                        // FAMILY removed
        Type(e, 1269, "2.5");                     // VBA added
    }));
    // Expected: APPL replaced at its own line with the line break turned into a space, FAMILY
    // dropped, VBA appended at the end.
    std::vector<std::string> expected;
    for (const std::string& line : header) {
        if (line.rfind("FAMILY=", 0) == 0)
            continue;
        expected.push_back(line.rfind("APPL=", 0) == 0 ? "APPL=Retail and office" : line);
    }
    expected.push_back("VBA=2.5");
    EXPECT_EQ(p->m_saHeader, expected);
}

TEST(HeaderEditorsPHL, LengthsAreCheckedOnlyWhenEdited)
{
    auto p = Fixture("phillum/linea.phl");
    // Stored past its limit through SetPhillumKey; an OK without edits must not check it.
    p->SetPhillumKey(true, "OPTICS", std::string(30, 'x'));   // longer than its 20
    const std::string before = Saved(*p);
    ASSERT_TRUE(RunOne(*p, nullptr));
    EXPECT_EQ(Saved(*p), before);
    FieldError error;
    // ORIG takes three characters: four are refused, with the limit as the message argument.
    EXPECT_FALSE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1234, "ABCD"); }, &error));
    EXPECT_EQ(error.control, 1234);
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDP_PARSE_STRING_SIZE));
    EXPECT_EQ(error.arg, "3");
    // Characters, not bytes: three accented letters fit ORIG.
    EXPECT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1234, "\xc3\xa9\xc3\xa9\xc3\xa9"); }));
}

TEST(HeaderEditorsPHL, DimensionFieldsByShape)
{
    // Static helpers, checked without an editor.
    EXPECT_EQ(CPhlHeaderEditor::ShownDimensions(-1), -1);
    EXPECT_EQ(CPhlHeaderEditor::ShownDimensions(1), 1);
    EXPECT_EQ(CPhlHeaderEditor::DimensionCaption(1, 0), hdr::IDS_DIMENSION_1);
    EXPECT_EQ(CPhlHeaderEditor::DimensionCaption(2, 1), hdr::IDS_DIMENSION_1);
    EXPECT_EQ(CPhlHeaderEditor::DimensionCaption(3, 2), hdr::IDS_DIMENSION_4);

    // A shape 7 shows as a box; untouched it stays 7, chosen it becomes 2.
    auto p = Fixture("phillum/linea.phl");
    p->m_nShape = 7;
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        // Shape 7 shows as list index 3; typing into another field leaves it 7.
        EXPECT_EQ(e.Find(1000)->index, 3);
        Type(e, 1248, "1");
    }));
    EXPECT_EQ(p->m_nShape, 7);
    // Choosing away and back to the index shown writes nothing new: 7 stays.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        Choose(e, 1000, 2);
        Choose(e, 1000, 3);
    }));
    EXPECT_EQ(p->m_nShape, 7);   // chosen back to what it showed
    // List index 1 writes shape 4.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Choose(e, 1000, 1); }));
    EXPECT_EQ(p->m_nShape, 4);
    // The sphere's one field, its diameter, is what the file is given.
    EXPECT_EQ(p->m_nLength, 100);
    EXPECT_EQ(p->m_nWidth, 100);
    EXPECT_EQ(p->m_nHeight, 100);
    CFotometria back;
    // Saving and reading back keeps shape 4 and its 100 mm.
    ASSERT_TRUE(back.LoadFromBytes("back.phl", Saved(*p)));
    EXPECT_EQ(back.m_nShape, 4);
    EXPECT_EQ(back.m_nLength, 100);
    // A cylinder of the luminous area: as long as the width shown.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        // Area shape index 2 with a width of 0.3 m writes area shape 5, 300 mm wide and long.
        Choose(e, 1004, 2);
        Type(e, 1262, "0.3");
    }));
    EXPECT_EQ(p->m_nAreaShape, 5);
    EXPECT_EQ(p->m_nAreaWidth, 300);
    EXPECT_EQ(p->m_nAreaLength, 300);
    EXPECT_EQ(p->m_nAreaHeightC0, 10);
}

// ---------------------------------------------------------------- what OK must never do

// The strings of a language pack that the number entries read: its decimal
// separator besides the point.
class PackSeparator
{
public:
    explicit PackSeparator(const char* separator)
    {
        // A table with only the decimal separator; the destructor puts the English pack back, so
        // the separator lasts as long as the object.
        auto texts = std::make_shared<CMapStringTable>();
        texts->Set(res::IDS_DECIMAL_SEPARATOR, separator);
        SetStringTable(texts);
    }
    ~PackSeparator() { SetStringTable(PackSourceStrings("ENG")); }
};

// Luminaire flux per 1000 lm of lamp flux, integrated from the table.
double Flux(const CFotometria& p)
{
    // The integration runs on a copy, leaving p untouched.
    CFotometria copy(p);
    const ColumnVector z = copy.IntegrateZonalFlux();
    return z[3] + z[4];
}

// The candela values of an IES file without tilt data, as its text gives
// them.
std::vector<double> CandelaValues(const std::string& text)
{
    // Takes every number after the nine characters of TILT=NONE. In the LM-63 layout 10 numbers
    // fill the first line and 3 the second, numbers[3] and numbers[4] count the vertical and
    // horizontal angles, and the candela values follow those angles: with 3 and 1 angles they
    // start at 13 + 3 + 1 = 17.
    std::istringstream in(text.substr(text.find("TILT=NONE") + 9));
    std::vector<double> numbers;
    for (std::string t; in >> t;)
        numbers.push_back(std::stod(t));
    const auto first = static_cast<std::ptrdiff_t>(13 + numbers.at(3) + numbers.at(4));
    return std::vector<double>(numbers.begin() + first, numbers.end());
}

// The same values but for the last bits of a double.
void ExpectSameCandela(const std::vector<double>& a, const std::vector<double>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-12 * std::fabs(b[i])) << i;
}

std::unique_ptr<CFotometria> Reread(const CFotometria& p)
{
    // Saves p and loads the bytes under its file name, as reopening the file would; load errors
    // are reported.
    auto back = std::make_unique<CFotometria>();
    std::string error;
    EXPECT_TRUE(back->LoadFromBytes(p.m_strFileName, Saved(p), &error)) << error;
    return back;
}

TEST(HeaderEditorsPHL, FreeTextsShowWithoutQuotesAndGetThemBackOnce)
{
    auto p = Fixture("phillum/linea.phl");
    {
        CPhlHeaderEditor editor(false);
        editor.Load({p.get()});
        // The quotes the file stores around free texts are not shown, and line breaks show as LF.
        EXPECT_EQ(editor.Find(1238)->text, "Linear pendant");
        EXPECT_EQ(editor.Find(1239)->text, "First line\nsecond line\nthird line");
    }
    // Edit, save, reopen, and again: the quotes never pile up, and the
    // lines of the long text stay lines.
    for (int round = 0; round < 2; ++round) {
        // Each round appends to both texts and rereads the saved file, so quotes added on each
        // save would show in the second round.
        ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
            Type(e, 1239, e.Find(1239)->text + " rev2");
            Type(e, 1238, e.Find(1238)->text + "!");
        }));
        p = Reread(*p);
    }
    const std::string saved = Saved(*p);
    // After two rounds: one pair of quotes, lines joined by CR LF in the file, and each suffix
    // twice.
    EXPECT_NE(saved.find("\r\nTXTS=\"Linear pendant!!\"\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nTXTF=\"First line\r\nsecond line\r\nthird line rev2 rev2\"\r\nHOUSING="),
              std::string::npos)
        << saved;

    // Line breaks typed as CR LF are kept as lines; a quote may end the
    // last line, but no other, where it would end the text in the file.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1239, "one\r\ntwo \"quoted\""); }));
    bool found = false;
    // CR LF typed is stored as LF inside the quoted value, and the quote ending the last line sits
    // next to the closing quote.
    EXPECT_EQ(p->GetPhillumKey("TXTF", found), "\"one\ntwo \"quoted\"\"");
    p = Reread(*p);
    CPhlHeaderEditor again(false);
    again.Load({p.get()});
    EXPECT_EQ(again.Find(1239)->text, "one\ntwo \"quoted\"");
    const std::string before = Saved(*p);
    FieldError error;
    // A quote ending a line that is not the last, even with spaces after it, is refused, and the
    // file saves as before.
    EXPECT_FALSE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1239, "He said \"yes\"  \nand left"); }, &error));
    EXPECT_EQ(error.control, 1239);
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDS_FREE_TEXT_QUOTE));
    EXPECT_EQ(Saved(*p), before);
}

TEST(HeaderEditorsTM14, AnAreaTypedIsNeverZeroedByTheOthers)
{
    auto areas = [](const CFotometria& p) {
        // The three luminous areas GetLuminousAreas gives, in that order.
        double B = 0, E = 0, S = 0;
        p.GetLuminousAreas(B, E, S);
        return std::vector<double>{B, E, S};
    };
    auto near = [](const std::vector<double>& a, const std::vector<double>& b) {
        // Within 0.2% of the expected area, with 0.01 as the least scale, so an expected 0 allows
        // up to 0.00002.
        for (std::size_t i = 0; i < 3; ++i)
            if (std::fabs(a[i] - b[i]) > 0.002 * std::max(b[i], 0.01))
                return false;
        return true;
    };
    // A flat opening (no height: E = S = 0) keeps the area typed, in the
    // proportions it had (600 x 300 mm).
    auto flat = [] {
        auto p = Fixture("tm14/typec.cib");
        // With no height, E and S are 0.
        p->m_nAreaHeightC0 = 0;
        return p;
    };
    auto p = flat();
    ASSERT_TRUE(near(areas(*p), {0.18, 0, 0}));
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1120, "0.1"); }));
    EXPECT_TRUE(near(areas(*p), {0.1, 0, 0})) << areas(*p)[0];
    // Only B is given, so the 2 : 1 proportion is kept: length = sqrt(0.1 x 2) = 0.447 m, width =
    // sqrt(0.1 / 2) = 0.224 m.
    EXPECT_EQ(p->m_nAreaLength, 447);
    EXPECT_EQ(p->m_nAreaWidth, 224);

    // Many photometries: B typed for a box and two flat openings; each
    // keeps its own E and S.
    auto box = Fixture("tm14/typec.cib");
    auto flat1 = flat(), flat2 = flat();
    ASSERT_TRUE(RunEditor({box.get(), flat1.get(), flat2.get()}, true, [](CHeaderEditor& e) {
        // B is 0.18 in all three, so its box is ticked; E is 0.06 in the box and 0 in the flat
        // ones, so its box is not.
        EXPECT_TRUE(e.FindBox(1041)->apply);
        EXPECT_FALSE(e.FindBox(1042)->apply);
        Type(e, 1120, "0.1");
    }));
    // The box keeps E 0.06 and S 0.03 with B 0.1: length sqrt(0.1 x 0.06 / 0.03) = 0.447, width
    // sqrt(0.1 x 0.03 / 0.06) = 0.224, height sqrt(0.06 x 0.03 / 0.1) = 0.134 m.
    EXPECT_TRUE(near(areas(*box), {0.1, 0.06, 0.03}));
    EXPECT_TRUE(near(areas(*flat1), {0.1, 0, 0}));
    EXPECT_TRUE(near(areas(*flat2), {0.1, 0, 0}));

    // Two areas typed above 0 with the third 0 describe no opening.
    FieldError error;
    const std::string before = Saved(*flat1);
    // B 0.2 and E 0.05 with S 0: the error names the first area field, and the file saves as
    // before.
    EXPECT_FALSE(RunOne(*flat1, [](CHeaderEditor& e) {
        Type(e, 1120, "0.2");
        Type(e, 1121, "0.05");
    }, &error));
    EXPECT_EQ(error.control, 1120);
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDS_AREAS_NO_OPENING));
    EXPECT_EQ(Saved(*flat1), before);
}

TEST(HeaderEditorsIES, LampCountsBelowOneOrBeyondTheFilesBoundAreRefused)
{
    // 0 and -5 fall below 1 and 200000 beyond the bound 100000, both refused with that bound as
    // argument; "2,5" fails integer parsing instead.
    for (const char* typed : {"0", "-5", "200000", "2,5"}) {
        SCOPED_TRACE(typed);
        auto p = Fixture("ies/iesna91.ies");
        const std::string before = Saved(*p);
        FieldError error;
        EXPECT_FALSE(RunOne(*p, [&](CHeaderEditor& e) { Type(e, 1107, typed); }, &error));
        EXPECT_EQ(error.control, 1107);
        if (std::string(typed) == "2,5") {
            EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDP_PARSE_INT));
        } else {
            EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDS_LAMP_COUNT_RANGE));
            EXPECT_EQ(error.arg, "100000");
        }
        EXPECT_EQ(Saved(*p), before);
    }
    // Many photometries: refused before any is written.
    auto a = Fixture("ies/iesna91.ies"), b = Fixture("ies/iesna91.ies");
    const int lamps = a->m_aLamps[0]->m_nCount;
    FieldError error;
    // The first photometry keeps its count: the refusal comes before any write.
    EXPECT_FALSE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) { Type(e, 1107, "0"); }, &error));
    EXPECT_EQ(a->m_aLamps[0]->m_nCount, lamps);
}

TEST(HeaderEditorsIES, TheFilesCandelaValuesStayWhateverTheLampLineSays)
{
    auto p = Fixture("ies/iesna91.ies");
    // The candela values as the unedited fixture saves them.
    const std::vector<double> candela = CandelaValues(Saved(*p));
    ASSERT_FALSE(candela.empty());
    const struct
    {
        const char* count;
        const char* lumens;
    } edits[] = {{"3", nullptr}, {nullptr, "2000"}, {nullptr, "0.039"}, {"2", "500"}, {"1", nullptr}};
    for (const auto& edit : edits) {
        // Each edit builds on the last; counts and lumens change, but the candela values saved,
        // and saved again after a reread, must stay the fixture's.
        ASSERT_TRUE(RunOne(*p, [&](CHeaderEditor& e) {
            if (edit.count)
                Type(e, 1107, edit.count);
            if (edit.lumens)
                Type(e, 1131, edit.lumens);
        }));
        SCOPED_TRACE(std::string(edit.count ? edit.count : "") + " " + (edit.lumens ? edit.lumens : ""));
        ExpectSameCandela(CandelaValues(Saved(*p)), candela);
        ExpectSameCandela(CandelaValues(Saved(*Reread(*p))), candela);
    }
    // After 2 lamps of 500 lm (1000 lm in all), count 1 keeps 500 lm per lamp: flux 500.
    EXPECT_EQ(p->m_aLamps[0]->m_nCount, 1);
    EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, 500);
}

// Lamp lumens of 0 leave the candela values nothing to be counted per: they
// are absolute, as a file with that lamp line is read.
TEST(HeaderEditorsIES, LumensOfZeroMakeTheCandelaAbsolute)
{
    auto p = Fixture("ies/iesna91.ies");
    const std::vector<double> candela = CandelaValues(Saved(*p));
    // Lumens per lamp of 0 make the photometry absolute, with the saved candela values unchanged.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1131, "0"); }));
    EXPECT_TRUE(p->m_bAbsolute);
    ExpectSameCandela(CandelaValues(Saved(*p)), candela);
    ExpectSameCandela(CandelaValues(Saved(*Reread(*p))), candela);
}

TEST(HeaderEditorsIES, WidthLengthAndHeightAreTheOpeningTheFileHolds)
{
    auto p = Fixture("ies/lm63-2002-absolute.ies");
    // The luminaire's own size, which no IES file holds, is not what the
    // dialog shows.
    p->m_nWidth += 11;
    p->m_nLength += 22;
    auto back = Reread(*p);
    CIesHeaderEditor editor(false);
    editor.Load({p.get()});
    // The fields show the opening the reread file holds, in metres, not the changed luminaire
    // size.
    EXPECT_EQ(editor.Find(1108)->DoubleValue(), back->m_nAreaWidth / 1000.0);
    EXPECT_EQ(editor.Find(1109)->DoubleValue(), back->m_nAreaLength / 1000.0);
    EXPECT_EQ(editor.Find(1110)->DoubleValue(), back->m_nAreaHeightC0 / 1000.0);

    // 0.25, 0.5 and 0.05 m typed come back from the file as 250, 500 and 50 mm.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        Type(e, 1108, "0.25");
        Type(e, 1109, "0.5");
        Type(e, 1110, "0.05");
    }));
    back = Reread(*p);
    EXPECT_EQ(back->m_nAreaWidth, 250);
    EXPECT_EQ(back->m_nAreaLength, 500);
    EXPECT_EQ(back->m_nAreaHeightC0, 50);

    // A point source (every size 0) given a width: the file has it.
    p->m_nShape = p->m_nAreaShape = 1;
    // A point source shows width 0; typing 0.3 m gives an opening 300 mm wide while the length
    // stays 0.
    p->m_nAreaWidth = p->m_nAreaLength = p->m_nAreaHeightC0 = 0;
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        EXPECT_EQ(e.Find(1108)->text, "0");
        Type(e, 1108, "0.3");
    }));
    back = Reread(*p);
    EXPECT_EQ(back->m_nAreaWidth, 300);
    EXPECT_EQ(back->m_nAreaLength, 0);
}

TEST(HeaderEditorsIES, LinesOfTheHeaderTextLeftAsTheyWereKeepTheirBytes)
{
    // Eight header lines, some with leading tabs or spaces or trailing spaces, and no version
    // line.
    const std::string header[] = {"ACME LIGHTING TEST REPORT 1986-042", "   indented line one",
                                  "\tTabbed: line two", "CATALOG NUMBER: A-100", "  LAMP: 100W A19",
                                  "NOTES  ", "   six", "[TEST] 42"};
    std::string file;
    for (const std::string& line : header)
        file += line + "\r\n";
    // After TILT=NONE, in LM-63 order: one lamp of 1750 lm, multiplier 1, 3 vertical and 1
    // horizontal angle, photometric type 1, units 1, sizes 0; then ballast 1, 1 and 100 W; the
    // angles; and 3 candela values.
    file += "TILT=NONE\r\n1 1750 1 3 1 1 1 0 0 0\r\n1 1 100\r\n0 45 90\r\n0\r\n140 120 60\r\n";
    auto p = std::make_unique<CFotometria>();
    ASSERT_TRUE(p->LoadFromBytes("unversioned.ies", file));
    ASSERT_EQ(p->m_saHeader.size(), 8u);
    // The header text edited in place: one line changed, [TEST] changed, and a line added after
    // it.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        std::string text = e.Find(1139)->text;
        ReplaceAll(text, "A-100", "A-200");
        ReplaceAll(text, "[TEST] 42", "[TEST] 43\n added below");
        Type(e, 1139, text);
    }));
    // Only the changed line lacking a keyword gains "[_USER] "; untouched lines keep their blanks,
    // including the trailing ones of "NOTES  ", and the added line is trimmed and placed after
    // [TEST] 43.
    EXPECT_EQ(p->m_saHeader,
              (std::vector<std::string>{header[0], header[1], header[2], "[_USER] CATALOG NUMBER: A-200",
                                        header[4], header[5], header[6], "[TEST] 43",
                                        "[_USER] added below"}));
    // The saved file keeps the leading spaces and the tab of untouched lines.
    EXPECT_NE(Saved(*p).find("\r\n   indented line one\r\n\tTabbed: line two\r\n"), std::string::npos);
}

TEST(HeaderEditorsLDT, AnotherSymmetryIndicatorKeepsTheLight)
{
    auto p = Fixture("ldt/downlight.ldt");
    // downlight.ldt: Isym 4 with 7 stored planes of Mc 24.
    ASSERT_EQ(p->m_nIsym, 4);
    ASSERT_EQ(p->m_vC.Size(), 7);
    const double flux = Flux(*p);
    struct Step
    {
        int isym;
        int planes;   // stored
        double mc;
    } steps[] = {{0, 24, 24}, {2, 13, 24}, {3, 13, 24}, {4, 7, 24}, {1, 1, 24}, {0, 24, 24}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.isym);
        // Each step starts from the last one's planes, so going to Isym 1 and back to 0 rebuilds
        // 24 planes from one.
        ASSERT_TRUE(RunOne(*p, [&](CHeaderEditor& e) { Choose(e, 1134, step.isym); }));
        EXPECT_EQ(p->m_nIsym, step.isym);
        EXPECT_EQ(p->m_vC.Size(), step.planes);
        EXPECT_EQ(p->m_dMc, step.mc);
        EXPECT_EQ(p->m_nItyp, 3);
        // Total light is kept to 1e-9 relative in memory and to 1e-6 after a save and reread.
        EXPECT_NEAR(Flux(*p), flux, 1e-9 * flux);
        // The file stores the planes its symmetry needs, with the same light.
        auto back = Reread(*p);
        EXPECT_EQ(back->m_vC.Size(), step.planes);
        EXPECT_EQ(Values(back->m_vC), Values(p->m_vC));
        EXPECT_NEAR(Flux(*back), flux, 1e-6 * flux);
    }
    // The last plane of 24 at 360 / 24 = 15 degrees apart is 345.
    EXPECT_EQ(Values(p->m_vC).back(), 345.0);

    // The many-photometry editor changes each photometry's own planes.
    auto a = Fixture("ldt/downlight.ldt"), b = Fixture("ldt/downlight.ldt");
    // Doubling one cell makes the tables differ; the symmetry chosen is still written to both.
    b->m_mI.Element(0, 0) *= 2;   // not alike: both boxes ticked all the same
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) { Choose(e, 1134, 0); }));
    for (CFotometria* q : {a.get(), b.get()}) {
        EXPECT_EQ(q->m_vC.Size(), 24);
        EXPECT_NEAR(Flux(*Reread(*q)), Flux(*q), 1e-6 * Flux(*q));
    }
    // a's light is unchanged by the move to 24 planes.
    EXPECT_NEAR(Flux(*a), flux, 1e-9 * flux);
}

TEST(HeaderEditorsLDT, NgAndMcFollowTheTable)
{
    // downlight.ldt: 7 gamma angles, 7 stored planes of symmetry 4 (Mc 24).
    struct Case
    {
        int control;
        const char* typed;
        int isym;   // chosen with it; -1 none
        bool taken;
        const char* arg;
    } cases[] = {
        {1137, "3", -1, false, "7"},          {1137, "0", -1, false, "7"},
        {1137, "4294967295", -1, false, "7"}, {1137, "7", -1, true, ""},
        {1135, "7", -1, false, "24"},         {1135, "0", -1, false, "24"},
        {1135, "24", -1, true, ""},           {1135, "24", 0, true, ""},
        {1135, "7", 0, false, "24"},          {1135, "12", 1, true, ""},
        {1135, "0", 1, false, "1 - 36000"},
    };
    // Ng must equal the table's 7 gamma angles and Mc its 24 planes; a refusal names what the
    // table has. With Isym 1 chosen as well, Mc need only lie in 1 to 36000: 12 is taken, 0
    // refused with that range.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + "=" + c.typed);
        auto p = Fixture("ldt/downlight.ldt");
        const std::string before = Saved(*p);
        FieldError error;
        const bool ok = RunOne(*p, [&](CHeaderEditor& e) {
            Type(e, c.control, c.typed);
            if (c.isym >= 0)
                Choose(e, 1134, c.isym);
        }, &error);
        EXPECT_EQ(ok, c.taken);
        if (c.taken)
            continue;
        EXPECT_EQ(error.control, c.control);
        EXPECT_EQ(error.prompt, static_cast<unsigned>(c.control == 1137 ? hdr::IDS_NG_FOLLOWS_TABLE
                                                                        : hdr::IDS_MC_FOLLOWS_TABLE));
        EXPECT_EQ(error.arg, c.arg);
        // A refused value leaves the saved bytes as they were.
        EXPECT_EQ(Saved(*p), before);
    }
    // Many photometries name the one whose table says otherwise.
    auto a = Fixture("ldt/downlight.ldt"), b = Fixture("ldt/downlight.ldt");
    // b gets an eighth gamma angle of 120 with a matching column of zeros, and Ng 8.
    b->m_dNg = 8;
    b->m_vGamma.InsertAt(7, 120);
    b->m_mI.InsertAt(-1, 7, ColumnVector(7, 0.0));
    b->m_strFileName = "eight.ldt";
    FieldError error;
    EXPECT_FALSE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) { Type(e, 1137, "7"); }, &error));
    // The error names b's count and its file name.
    EXPECT_EQ(error.arg, "8, eight.ldt");
}

TEST(HeaderEditors, DimensionsBeyondTheLargestLuminaireAreRefused)
{
    struct Case
    {
        const char* file;
        int control;
        const char* typed;
        bool taken;
        const char* arg;
    } cases[] = {
        {"ldt/downlight.ldt", 1110, "100000", true, ""},
        {"ldt/downlight.ldt", 1110, "100001", false, "100000 mm"},
        {"ldt/downlight.ldt", 1116, "2147483647", false, "100000 mm"},
        {"tm14/typec.cib", 1108, "100", true, ""},
        {"tm14/typec.cib", 1108, "100.001", false, "100 m"},
        {"tm14/typec.cib", 1110, "-0.5", false, "100 m"},
        {"ies/iesna91.ies", 1109, "2147483.647", false, "100 m"},
        {"phillum/linea.phl", 1250, "150", false, "100 m"},
        {"phillum/linea.phl", 1265, "99.5", true, ""},
    };
    // EULUMDAT sizes are in mm up to 100000 mm, the other formats' in metres up to 100 m; values
    // beyond, or negative, are refused with the range message and that bound.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.control) + "=" + c.typed);
        auto p = Fixture(c.file);
        FieldError error;
        EXPECT_EQ(RunOne(*p, [&](CHeaderEditor& e) { Type(e, c.control, c.typed); }, &error), c.taken);
        if (c.taken)
            continue;
        EXPECT_EQ(error.control, c.control);
        EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDS_DIMENSION_RANGE));
        EXPECT_EQ(error.arg, c.arg);
    }
}

TEST(HeaderEditorsLDT, LampCellsReadTheLanguagesDecimalSeparator)
{
    auto p = Fixture("ldt/downlight.ldt");
    {
        PackSeparator spanish(",");
        CLdtHeaderEditor editor(false);
        editor.Load({p.get()});
        // With a comma as separator, a comma or a point is read, and the cell shows the value with
        // a point.
        EXPECT_EQ(editor.EditLampCell(0, 2, "1500,75"), "1500.75");
        EXPECT_EQ(editor.EditLampCell(0, 5, "0,8"), "0.8");
        EXPECT_EQ(editor.EditLampCell(0, 2, " 12.5 "), "12.5");
        // Refused: the cell keeps its value.
        FieldError error;
        // Thousands separators, two commas, a unit, a word and an empty cell are refused; the cell
        // then keeps 12.5.
        for (const char* typed : {"1.500,75", "1,5,0", "5000 lm", "none", ""}) {
            EXPECT_FALSE(editor.CheckLampCell(2, typed, error)) << typed;
            EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDP_PARSE_REAL));
            EXPECT_EQ(editor.EditLampCell(0, 2, typed), "12.5");
        }
        // Column 0 is an integer: a decimal comma is refused, while a count followed by a word
        // keeps the count.
        EXPECT_FALSE(editor.CheckLampCell(0, "2,5", error));
        EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDP_PARSE_INT));
        EXPECT_EQ(editor.EditLampCell(0, 0, "2 lamps"), "2");
    }
    PackSeparator english(".");
    CLdtHeaderEditor editor(false);
    editor.Load({p.get()});
    FieldError error;
    // With a point as separator, the comma is refused.
    EXPECT_FALSE(editor.CheckLampCell(2, "1500,75", error));
    EXPECT_EQ(editor.EditLampCell(0, 2, "1500.75"), "1500.75");
}

// ---------------------------------------------------------------- many photometries

TEST(HeaderEditorsMany, FieldsThatDifferShowEmptyAndAreKeptUnlessTicked)
{
    auto a = Fixture("tm14/typec.cib"), b = Fixture("tm14/typec.cib");
    b->m_saHeader[2] = "Another luminaire";
    b->m_dTilt = 10;
    const std::string savedA = Saved(*a), savedB = Saved(*b);
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        EXPECT_EQ(e.Find(1103)->text, "");
        EXPECT_FALSE(e.FindBox(1032)->apply);
        EXPECT_EQ(e.Find(1130)->text, "");
        EXPECT_FALSE(e.FindBox(1048)->apply);
        EXPECT_TRUE(e.FindBox(1031)->apply);
        // Typing ticks the box; unticking it by hand keeps the text out.
        Type(e, 1130, "2");
        EXPECT_TRUE(e.FindBox(1048)->apply);
        // Unticked by hand after typing: the tilt is not written, and both files save as before.
        Tick(e, 1048, false);
    }));
    EXPECT_EQ(Saved(*a), savedA);
    EXPECT_EQ(Saved(*b), savedB);

    // A text ticked without typing empties it in every photometry; a
    // number typed is written into every photometry.
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        // Box 1032 ticked with its field empty writes the empty text; 2.5 typed ticks its box and
        // is written to both.
        Tick(e, 1032);
        Type(e, 1130, "2.5");
    }));
    EXPECT_EQ(a->m_saHeader[2], "");
    EXPECT_EQ(b->m_saHeader[2], "");
    EXPECT_EQ(a->m_dTilt, 2.5);
    EXPECT_EQ(b->m_dTilt, 2.5);

    // A number ticked without a value is refused.
    FieldError error;
    EXPECT_FALSE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        // Differs empties the ballast field; ticking its box then asks to write an empty number,
        // refused as a parse error on 1111.
        e.Find(1111)->Differs();
        Tick(e, 1044);
    }, &error));
    EXPECT_EQ(error.control, 1111);
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDP_PARSE_REAL));
}

TEST(HeaderEditorsMany, NothingChosenWritesNothing)
{
    // TM14 type flag, EULUMDAT Ityp and Isym, PHILLUM type flag and shape:
    // each differs, its box is ticked by hand, nothing is chosen.
    auto t1 = Fixture("tm14/typec.cib"), t2 = Fixture("tm14/typeb.cib");
    ASSERT_TRUE(RunEditor({t1.get(), t2.get()}, true, [](CHeaderEditor& e) {
        // typec and typeb differ in the type flag, so no button shows selected (-1).
        EXPECT_EQ(e.Find(1000)->index, -1);
        // After the check, the index is reset to -1 and the box ticked: a ticked box with nothing
        // chosen must write nothing.
        Choose(e, 1000, 1);   // a button alone does not tick the box
        EXPECT_FALSE(e.FindBox(1037)->apply);
        e.Find(1000)->index = -1;
        Tick(e, 1037);
    }));
    EXPECT_FALSE(t1->m_bTypeB);
    EXPECT_TRUE(t2->m_bTypeB);

    auto l1 = Fixture("ldt/downlight.ldt"), l2 = Fixture("ldt/downlight.ldt");
    // Isym and Ityp differ between the two; both boxes are ticked with nothing chosen.
    l2->m_nIsym = 2;
    l2->m_nItyp = 2;
    ASSERT_TRUE(RunEditor({l1.get(), l2.get()}, true, [](CHeaderEditor& e) {
        EXPECT_EQ(e.Find(1133)->index, -1);
        EXPECT_EQ(e.Find(1134)->index, -1);
        Tick(e, 1046);
        Tick(e, 1047);
    }));
    EXPECT_EQ(l1->m_nIsym, 4);
    EXPECT_EQ(l2->m_nIsym, 2);
    EXPECT_EQ(l1->m_nItyp, 3);
    EXPECT_EQ(l2->m_nItyp, 2);

    auto p1 = Fixture("phillum/linea.phl"), p2 = Fixture("phillum/linea.phl");
    // Type flag and shape differ; both boxes are ticked with nothing chosen.
    p2->m_bTypeB = true;
    p2->m_nShape = 4;
    ASSERT_TRUE(RunEditor({p1.get(), p2.get()}, true, [](CHeaderEditor& e) {
        Tick(e, 1080);
        Tick(e, 1072);
    }));
    EXPECT_FALSE(p1->m_bTypeB);
    EXPECT_TRUE(p2->m_bTypeB);
    EXPECT_EQ(p1->m_nShape, 2);
    EXPECT_EQ(p2->m_nShape, 4);
}

TEST(HeaderEditorsMany, LampSetsThatDifferShowTheDefaultSetOnceTicked)
{
    auto a = Fixture("ldt/downlight.ldt"), b = Fixture("ldt/downlight.ldt");
    // Only the flux differs, so the lamp rows are hidden.
    b->m_aLamps[0]->m_dLampFlux = 3000;
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        auto& ldt = dynamic_cast<CLdtHeaderEditor&>(e);
        EXPECT_FALSE(ldt.LampRowsShown());
        ASSERT_EQ(ldt.LampCount(), 1);
        // The row shows what OK would write as soon as it counts.
        ldt.EditLampCell(0, 1, "LED");
        EXPECT_TRUE(ldt.LampRowsShown());
        EXPECT_EQ(ldt.LampCell(0, 0), "0");
        EXPECT_EQ(ldt.LampCell(0, 2), "1000");
    }));
    for (CFotometria* p : {a.get(), b.get()}) {
        ASSERT_EQ(p->m_aLamps.size(), 1u);
        EXPECT_EQ(p->m_aLamps[0]->m_strType, "LED");
        EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, 1000);
        EXPECT_EQ(p->m_aLamps[0]->m_nCount, 0);
    }
    // Each photometry gets a lamp set object of its own.
    EXPECT_NE(a->m_aLamps[0].get(), b->m_aLamps[0].get());
}

TEST(HeaderEditorsMany, PhillumReferenceAndSequenceHaveABoxEach)
{
    auto a = Fixture("phillum/linea.phl"), b = Fixture("phillum/linea.phl");
    b->m_strReference = "LX-101";
    b->SetPhillumKey(true, "VBA", "4");
    // The references differ (LX-100, LX-101), so that box is unticked; MCODSEQ has its own box,
    // ticked as both agree; VBA is unticked.
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        EXPECT_FALSE(e.FindBox(1032)->apply);
        EXPECT_TRUE(e.FindBox(hdr::IDC_PHL_APPLY_MCODSEQ)->apply);
        EXPECT_FALSE(e.FindBox(1053)->apply);   // VBA: the first lacks it
        // Sequence 07 and VBA 5 go to both, VBA being added to the first, while each keeps its
        // reference.
        Type(e, 1232, "07");
        Type(e, 1269, "5");
    }));
    bool found = false;
    EXPECT_EQ(a->m_strReference, "LX-100");
    EXPECT_EQ(b->m_strReference, "LX-101");
    EXPECT_EQ(a->GetPhillumKey("MCODSEQ", found), "07");
    EXPECT_EQ(b->GetPhillumKey("MCODSEQ", found), "07");
    EXPECT_EQ(a->GetPhillumKey("VBA", found), "5");
    EXPECT_EQ(b->GetPhillumKey("VBA", found), "5");

    // Lumens per lamp for counts 2 and 4.
    a->m_aLamps[0]->m_nCount = 2;
    // The count -4 counts as 4 lamps: 1000 lm per lamp writes 2 x 1000 = 2000 and 4 x 1000 = 4000,
    // and b keeps its negative count.
    b->m_aLamps[0]->m_nCount = -4;
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        EXPECT_FALSE(e.FindBox(1046)->apply);
        Type(e, 1243, "1000");
    }));
    EXPECT_EQ(a->m_aLamps[0]->m_dLampFlux, 2000);
    EXPECT_EQ(b->m_aLamps[0]->m_dLampFlux, 4000);
    EXPECT_EQ(b->m_aLamps[0]->m_nCount, -4);
}

// ---------------------------------------------------------------- the exchange

TEST(FieldExchange, NumbersAreReadAsTheFieldsTakeThem)
{
    struct Case
    {
        FieldKind kind;
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {FieldKind::Int, "12abc", true, 12},   {FieldKind::Int, " -7", true, -7},
        {FieldKind::Int, "abc", false, 0},     {FieldKind::Int, "99999999999", false, 0},
        {FieldKind::Unsigned, "12", true, 12}, {FieldKind::Unsigned, "+3 m", true, 3},
        {FieldKind::Unsigned, "-1", false, 0}, {FieldKind::Unsigned, " - 1", false, 0},
        {FieldKind::Double, "1.5", true, 1.5}, {FieldKind::Double, " 2e3 ", true, 2000},
        {FieldKind::Double, "1,5", false, 0},  {FieldKind::Double, "nan", false, 0},
        {FieldKind::Double, "inf", false, 0},  {FieldKind::Double, "", false, 0},
    };
    // In this test, Int reads a leading number and drops the rest (12abc is 12) but refuses no
    // digits or a value beyond int; Unsigned refuses a minus sign, spaced or not; Double refuses a
    // comma, nan, inf and empty text.
    for (const Case& c : cases) {
        CHeaderField field(1, c.kind, 0);
        field.text = c.text;
        FieldError error;
        EXPECT_EQ(field.Validate(error), c.ok) << c.text;
        if (!c.ok)
            continue;
        const double got = c.kind == FieldKind::Int        ? field.IntValue()
                            : c.kind == FieldKind::Unsigned ? static_cast<double>(field.UnsignedValue())
                                                            : field.DoubleValue();
        EXPECT_EQ(got, c.value) << c.text;
    }
    // Doubles are shown without binary noise: 0.1 + 0.2 shows as 0.3, while 1234567.891 keeps
    // every digit.
    EXPECT_EQ(FormatDoubleField(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatDoubleField(1234567.891), "1234567.891");

    CHeaderField metres(1, FieldKind::Double, 0);
    // Limit sets the range 0 to kMaxMetres with the message and argument for values outside it;
    // 100 itself lies inside.
    metres.Limit(0, kMaxMetres, hdr::IDS_DIMENSION_RANGE, "100 m");
    FieldError error;
    for (const char* text : {"3e6", "100.0001", "-1e-9"}) {
        metres.text = text;
        EXPECT_FALSE(metres.Validate(error)) << text;
        EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDS_DIMENSION_RANGE));
        EXPECT_EQ(error.arg, "100 m");
    }
    metres.text = "100";
    EXPECT_TRUE(metres.Validate(error));
}

TEST(FieldExchange, NumbersTakeThePointAndTheLanguagesSeparator)
{
    struct Case
    {
        FieldKind kind;
        const char* text;
        bool ok;
        double value;
    };
    auto check = [](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            CHeaderField field(1, c.kind, 0);
            field.text = c.text;
            FieldError error;
            EXPECT_EQ(field.Validate(error), c.ok) << c.text;
            if (!c.ok) {
                EXPECT_EQ(error.prompt, static_cast<unsigned>(c.kind == FieldKind::Double   ? hdr::IDP_PARSE_REAL
                                                              : c.kind == FieldKind::Int ? hdr::IDP_PARSE_INT
                                                                                         : hdr::IDP_PARSE_UINT))
                    << c.text;
                continue;
            }
            const double got = c.kind == FieldKind::Int        ? field.IntValue()
                               : c.kind == FieldKind::Unsigned ? static_cast<double>(field.UnsignedValue())
                                                               : field.DoubleValue();
            EXPECT_EQ(got, c.value) << c.text;
        }
    };
    {
        PackSeparator spanish(",");
        // With a comma: a trailing comma is taken (1, is 1) and a point still works, but a mixed
        // or doubled separator is not; Int and Unsigned take no separator at all.
        check({{FieldKind::Double, "1500,75", true, 1500.75}, {FieldKind::Double, "0,8", true, 0.8},
               {FieldKind::Double, " -0,25 ", true, -0.25},   {FieldKind::Double, "1.5", true, 1.5},
               {FieldKind::Double, "1.500,75", false, 0},     {FieldKind::Double, "1,5,0", false, 0},
               {FieldKind::Double, "1,", true, 1},            {FieldKind::Int, "2,5", false, 0},
               {FieldKind::Int, "1.000", false, 0},           {FieldKind::Int, "3 lamps", true, 3},
               {FieldKind::Unsigned, "3.5", false, 0},        {FieldKind::Unsigned, "12", true, 12}});
    }
    PackSeparator english(".");
    // With a point: a comma decimal is refused; Int refuses "1,000" yet reads 2 from "2, 3".
    check({{FieldKind::Double, "1500,75", false, 0}, {FieldKind::Double, "1500.75", true, 1500.75},
           {FieldKind::Int, "2.5", false, 0},        {FieldKind::Int, "1,000", false, 0},
           {FieldKind::Int, "2, 3", true, 2}});
}

// ---------------------------------------------------------------- the command

class HeaderCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto texts = std::make_shared<CMapStringTable>();
        // Only two messages are set: the incomplete-header text, with %1 for the name, and the
        // number prompt.
        texts->Set(hdr::IDS_HEADER_INCOMPLETE, "%1 cannot be edited.");
        texts->Set(hdr::IDP_PARSE_REAL, "Enter a number.");
        SetStringTable(texts);
        doc.CheckPoint();
    }
    void TearDown() override { SetStringTable(PackSourceStrings("ENG")); }

    // Adds a fixture and sets its check box; unlike FaultTest's Add, it records no checkpoint.
    CFotometria& Add(const std::string& fixture, bool checked = true)
    {
        CFotometria& p = doc.AddPhotometry(Fixture(fixture));
        host.tree.SetCheck(FindTreeItem(host.tree, p.m_nId), checked);
        return p;
    }

    // The caption of the photometry's window, found by id.
    std::string Caption(const CFotometria& p) { return host.WindowOf(p.m_nId)->caption; }

    FakeHost host;
    COrvantaDoc doc{host};
};

TEST_F(HeaderCommandTest, EnabledOnlyForCheckedPhotometriesOfOneFormat)
{
    // No photometries, none checked: false.
    EXPECT_FALSE(doc.AllCheckedSameFormat());
    CFotometria& a = Add("ies/lm63-2002-absolute.ies", false);
    EXPECT_FALSE(doc.AllCheckedSameFormat());
    EXPECT_FALSE(doc.CanEditHeaders());
    host.tree.SetCheck(FindTreeItem(host.tree, a.m_nId), true);
    EXPECT_TRUE(doc.CanEditHeaders());
    Add("ies/lm63-2002-absolute.ies");
    EXPECT_TRUE(doc.AllCheckedSameFormat());
    // An LM-63-1995 file checked beside two 2002 files does not count as the same format, and the
    // command is disabled.
    Add("ies/lm63-1995-tilt-include.ies");
    EXPECT_FALSE(doc.AllCheckedSameFormat());
    EXPECT_FALSE(doc.CanEditHeaders());
}

TEST_F(HeaderCommandTest, OneFormatWithoutAnEditorOnlyRefreshesTheCaption)
{
    // A format with no editor: the command opens none and records no checkpoint, but a stale
    // caption is replaced by the file name.
    CFotometria& p = Add("ostelux/polar19.ost");
    FakeWindow* window = host.WindowOf(p.m_nId);
    window->caption = "stale";
    const long before = doc.CheckPointCount();
    doc.OnEditHeader();
    EXPECT_EQ(host.headerEditorRuns, 0);
    EXPECT_EQ(window->caption, p.m_strFileName);
    EXPECT_EQ(doc.CheckPointCount(), before);
}

TEST_F(HeaderCommandTest, CancelChangesNothingAndOkMarksAndRecords)
{
    CFotometria& p = Add("phillum/linea.phl");
    doc.CheckPoint();   // as opening it would
    const long before = doc.CheckPointCount();
    // onHeaderEditor plays the dialog: it may edit, and returns true for OK, false for Cancel.
    host.onHeaderEditor = [](CHeaderEditor& e) {
        EXPECT_EQ(e.TemplateId(), hdr::IDD_HEADER_PHL);
        EXPECT_EQ(e.HelpContext(), hdr::IDD_HEADER_PHL);
        Type(e, 1248, "70");
        return false;
    };
    doc.OnEditHeader();
    EXPECT_EQ(host.headerEditorRuns, 1);
    // Cancel after typing 70 W: the fixture's 62 W stays, not marked, no checkpoint.
    EXPECT_EQ(p.m_aLamps[0]->m_dInputWatts, 62);
    EXPECT_FALSE(p.m_bModified);
    EXPECT_EQ(doc.CheckPointCount(), before);

    host.onHeaderEditor = [](CHeaderEditor& e) {
        Type(e, 1248, "70");
        return true;
    };
    doc.OnEditHeader();
    EXPECT_EQ(p.m_aLamps[0]->m_dInputWatts, 70);
    EXPECT_TRUE(p.m_bModified);
    // OK writes, marks the photometry modified (a * in the caption), records one checkpoint and
    // leaves no wait open.
    EXPECT_EQ(Caption(p), p.m_strFileName + "*");
    EXPECT_EQ(doc.CheckPointCount(), before + 1);
    EXPECT_EQ(host.waitDepth, 0);
    // Undo gives the photometry back as it was.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.m_aPhotometries.at(0)->m_aLamps[0]->m_dInputWatts, 62);
}

TEST_F(HeaderCommandTest, EveryWrittenPhotometryShowsItsNewHeaderOnEveryPage)
{
    // The lamp data feed the table page's values and the zone lumens of the
    // LCS page: a written header refreshes every page of the window.
    CFotometria& p = Add("phillum/linea.phl");
    FakeWindow* window = host.WindowOf(p.m_nId);
    // The refresh count before the edit; OK must raise it.
    const int before = window->refreshes;
    host.onHeaderEditor = [](CHeaderEditor& e) {
        Type(e, 1248, "70");
        return true;
    };
    doc.OnEditHeader();
    ASSERT_EQ(p.m_aLamps[0]->m_dInputWatts, 70);
    EXPECT_GT(window->refreshes, before);
}

// The luminaire and lamp names that pages, sheets, their print preview and
// the comparison table show are taken from the header lines of TM14, EULUMDAT
// and IES files: a header edit renames them at once, and Undo and Redo take
// the names back and forth.
TEST_F(HeaderCommandTest, RenamedLuminaireAndLampReachTheSheetsAndTheComparisonAtOnce)
{
    // The header text of the single IES editor with one line replaced.
    auto replaceLine = [](const std::string& from, const std::string& to) {
        // Returns an edit that replaces from with to in the header text and types the result; a
        // missing from is reported and nothing typed, but the edit still returns OK.
        return [from, to](CHeaderEditor& e) {
            std::string text = e.Find(hdr::IDC_IES_HEADER)->text;
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                Type(e, hdr::IDC_IES_HEADER, text.replace(at, from.size(), to));
            return true;
        };
    };
    struct Case
    {
        const char* fixture;
        std::function<bool(CHeaderEditor&)> edit;
        const char* luminaire;   // after the edit
        const char* lamp;        // type of the first lamp set after the edit
    };
    // Each fixture with its edit and the luminaire and lamp names expected after it; a null lamp
    // means the lamp name from before the edit.
    const Case cases[] = {
        {"ldt/downlight.ldt",
         [](CHeaderEditor& e) { Type(e, hdr::IDC_HEADER_LINE0 + 2, "Downlight DL-300"); return true; },
         "Downlight DL-300", nullptr},
        {"tm14/typec.cib",
         [](CHeaderEditor& e) {
             Type(e, hdr::IDC_HEADER_LINE0 + 2, "Downlight DL-300");
             Type(e, hdr::IDC_HEADER_LINE0 + 4, "T5 35W");
             return true;
         },
         "Downlight DL-300", "T5 35W"},
        {"ies/iesna91.ies", replaceLine("[LUMCAT] LW-91", "[LUMCAT] LW-92"), "LW-92", "F32T8"},
        {"ies/iesna91.ies", replaceLine("[LAMPCAT] F32T8", "[LAMPCAT] F32T5"), "LW-91", "F32T5"},
        // Only a description line: it names the luminaire once it is there.
        {"ies/type-a.ies", replaceLine("[MANUFAC] Autolux", "[MANUFAC] Autolux\r\n[LUMINAIRE] Flood A"),
         "Flood A", nullptr},
        {"phillum/linea.phl",
         [](CHeaderEditor& e) { Type(e, hdr::IDC_PHL_LUMINAIRE, "LINEA 2"); return true; }, "LINEA 2",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A host and document of their own per case, so editor runs and undo history start afresh.
        FakeHost caseHost;
        COrvantaDoc caseDoc{caseHost};
        caseDoc.CheckPoint();
        CFotometria& added = caseDoc.AddPhotometry(Fixture(c.fixture));
        caseHost.tree.SetCheck(FindTreeItem(caseHost.tree, added.m_nId), true);
        // A checkpoint after adding, for Undo to go back to.
        caseDoc.CheckPoint();
        const std::string oldTitle = caseDoc.MakeCheckedModel()->GetTitleText();
        // Entry 1 of the comparison column is the lamp name compared.
        const std::string oldLamp = COrvantaDoc::ComparisonColumn(added)[1];

        caseHost.onHeaderEditor = c.edit;
        caseDoc.OnEditHeader();
        ASSERT_EQ(caseHost.headerEditorRuns, 1);
        // With no lamp given, the edit must leave the lamp name as it was.
        const std::string lamp = c.lamp ? c.lamp : oldLamp;
        auto expectShown = [&](const std::string& luminaire, const std::string& lampType, const char* when) {
            SCOPED_TRACE(when);
            // A sheet documents a model of the checked photometry: its title,
            // identification block and print preview read these.
            std::unique_ptr<CModelo> model = caseDoc.MakeCheckedModel();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->m_strLuminaire, luminaire);
            EXPECT_EQ(model->GetTitleText().rfind(luminaire + " - ", 0), 0u) << model->GetTitleText();
            EXPECT_EQ(COrvantaDoc::ComparisonColumn(*model)[1], lampType);
        };
        expectShown(c.luminaire, lamp, "edited");
        EXPECT_NE(caseDoc.MakeCheckedModel()->GetTitleText(), oldTitle);

        // Undo brings back the old title and lamp name; Redo the edited ones.
        ASSERT_TRUE(caseDoc.Undo());
        EXPECT_EQ(caseDoc.MakeCheckedModel()->GetTitleText(), oldTitle);
        EXPECT_EQ(COrvantaDoc::ComparisonColumn(*caseDoc.MakeCheckedModel())[1], oldLamp);
        ASSERT_TRUE(caseDoc.Redo());
        expectShown(c.luminaire, lamp, "redone");
    }
}

TEST_F(HeaderCommandTest, ManyPhotometriesAreCheckedBeforeAnyIsWritten)
{
    CFotometria& a = Add("tm14/typec.cib");
    CFotometria& broken = Add("tm14/typec.cib");
    CFotometria& c = Add("tm14/typec.cib");
    Add("tm14/typeb.cib", false);   // not checked
    // broken keeps only 3 header lines, and its name is what the error must mention.
    broken.m_saHeader.resize(3);
    broken.m_strFileName = "broken.cib";
    const long before = doc.CheckPointCount();
    host.onHeaderEditor = [](CHeaderEditor& e) {
        EXPECT_TRUE(e.IsMany());
        EXPECT_EQ(e.TemplateId(), hdr::IDD_HEADER_MULTI_TM14);
        Type(e, 1130, "4");
        return true;
    };
    doc.OnEditHeader();
    // One error for broken; the two complete ones get tilt 4 and are marked, broken and the
    // unchecked fourth are not, and one checkpoint covers the edit.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find(broken.m_strFileName), std::string::npos);
    EXPECT_EQ(a.m_dTilt, 4);
    EXPECT_EQ(c.m_dTilt, 4);
    EXPECT_EQ(broken.m_dTilt, 0);
    EXPECT_FALSE(broken.m_bModified);
    EXPECT_TRUE(a.m_bModified);
    EXPECT_EQ(doc.CheckPointCount(), before + 1);
    EXPECT_FALSE(doc.m_aPhotometries.at(3)->m_bModified);

    // When every checked photometry lacks a line, no editor opens.
    host.errors.clear();
    // Now every checked photometry is short of lines: one error, no further editor run, no
    // checkpoint.
    a.m_saHeader.resize(2);
    c.m_saHeader.resize(2);
    doc.OnEditHeader();
    EXPECT_EQ(host.headerEditorRuns, 1);
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(doc.CheckPointCount(), before + 1);
}

TEST_F(HeaderCommandTest, ManyUntouchedMarksEveryPhotometryAndLeavesTheFiles)
{
    CFotometria& a = Add("ies/lm63-2002-absolute.ies");
    CFotometria& b = Add("ies/lm63-2002-absolute.ies");
    b.m_saHeader[1] = "[TEST] other";
    const std::string savedA = Saved(a), savedB = Saved(b);
    const long before = doc.CheckPointCount();
    // OK with nothing edited still marks both modified and records a checkpoint, yet each saves as
    // before.
    host.onHeaderEditor = [](CHeaderEditor&) { return true; };
    doc.OnEditHeader();
    EXPECT_TRUE(a.m_bModified);
    EXPECT_TRUE(b.m_bModified);
    EXPECT_EQ(Saved(a), savedA);
    EXPECT_EQ(Saved(b), savedB);
    EXPECT_EQ(doc.CheckPointCount(), before + 1);
}

} // namespace
