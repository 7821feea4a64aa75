// The header editors without a display: what each shows, what OK writes
// (checked by saving the photometry before and after), the editors of many
// photometries, and the header command through the fake workspace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Fotometria.h"
#include "platform/StringTable.h"
#include "res/ResourceHeaders.h"
#include "tests/core/TestUtil.h"
#include "tests/workspace/WorkspaceFakes.h"
#include "workspace/HeaderEditors.h"
#include "workspace/OrvantaDoc.h"

namespace hdr = res::headers;

namespace {

std::unique_ptr<CFotometria> Read(const std::string& path)
{
    auto p = std::make_unique<CFotometria>();
    const std::string bytes = ReadFileBytes(path);
    std::string error;
    if (bytes.empty() || !p->LoadFromBytes(std::filesystem::path(path).filename().string(), bytes, &error))
        ADD_FAILURE() << path << ": " << error;
    return p;
}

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
    copy.m_strFileName = "saved" + std::filesystem::path(p.m_strFileName).extension().string();
    EXPECT_TRUE(copy.Save()) << p.m_strFileName;
    return ReadFileBytes(dir.Path(copy.m_strFileName));
}

// What the dialog does with a field: the new text (or selection), then the
// change notification.
void Type(CHeaderEditor& editor, int control, const std::string& text)
{
    CHeaderField* field = editor.Find(control);
    ASSERT_NE(field, nullptr) << control;
    field->text = text;
    field->Edit();
}

void Choose(CHeaderEditor& editor, int control, int index)
{
    CHeaderField* field = editor.Find(control);
    ASSERT_NE(field, nullptr) << control;
    field->index = index;
    field->Edit();
}

void Tick(CHeaderEditor& editor, int box, bool ticked = true)
{
    CHeaderField* field = editor.FindBox(box);
    ASSERT_NE(field, nullptr) << box;
    field->apply = ticked;
}

using Edit = std::function<void(CHeaderEditor&)>;

// Loads the editor of the photometries' format, lets `edit` act as the user,
// validates and writes into each photometry. False, with the error, when
// validation refuses.
bool RunEditor(const std::vector<CFotometria*>& photometries, bool many, const Edit& edit,
         FieldError* error = nullptr, std::unique_ptr<CHeaderEditor>* keep = nullptr)
{
    std::unique_ptr<CHeaderEditor> editor = MakeHeaderEditor(photometries.front()->m_nFormat, many);
    EXPECT_NE(editor, nullptr);
    if (!editor)
        return false;
    editor->Load(std::vector<const CFotometria*>(photometries.begin(), photometries.end()));
    if (edit)
        edit(*editor);
    FieldError e;
    if (!editor->Validate(e)) {
        if (error)
            *error = e;
        return false;
    }
    for (CFotometria* p : photometries)
        editor->WriteTo(*p);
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
    if (auto* ldt = dynamic_cast<CLdtHeaderEditor*>(editor.get()))
        for (int r = 0; r < ldt->LampCount(); ++r)
            for (int c = 0; c < CLdtHeaderEditor::kLampColumns; ++c)
                out.push_back("1152=" + ldt->LampCell(r, c));
    return out;
}

std::vector<std::string> FixtureFiles()
{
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
    if (root.empty() || !std::filesystem::is_directory(root))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".ies" || ext == ".IES" || ext == ".ldt"))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// ---------------------------------------------------------------- OK untouched

TEST(HeaderEditors, OkWithoutAnEditLeavesEveryFixtureByteIdentical)
{
    for (const std::string& name : FixtureFiles()) {
        auto p = Fixture(name);
        const std::string before = Saved(*p);
        ASSERT_TRUE(RunOne(*p, nullptr)) << name;
        EXPECT_EQ(Saved(*p), before) << name;

        // The editor of many photometries, on two copies and on the file
        // with a sibling of another content.
        auto a = Fixture(name), b = Fixture(name);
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
        if (!p->LoadFromBytes(std::filesystem::path(path).filename().string(), ReadFileBytes(path)) ||
            !CanEditHeader(*p))
            continue;
        const std::string before = Saved(*p);
        ASSERT_TRUE(RunOne(*p, nullptr)) << path;
        EXPECT_EQ(Saved(*p), before) << path;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// ---------------------------------------------------------------- one field at a time

struct FieldCase
{
    const char* file;
    int control;
    const char* typed;
    std::function<bool(const CFotometria&)> written;
    std::vector<int> alsoChanges;   // fields that follow the one edited
};

TEST(HeaderEditors, EachFieldEditedAloneChangesThatFieldOnly)
{
    auto lamp = [](const CFotometria& p) -> const CLampara& { return *p.m_aLamps.at(0); };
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
        {"ldt/downlight.ldt", 1137, "9", [](auto& p) { return p.m_dNg == 9; }, {}},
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
        const std::vector<std::string> before = Shown(*p);
        ASSERT_TRUE(RunOne(*p, [&](CHeaderEditor& e) {
            const CHeaderField* f = e.Find(c.control);
            ASSERT_NE(f, nullptr);
            if (f->kind == FieldKind::Radio || f->kind == FieldKind::Choice)
                Choose(e, c.control, std::stoi(c.typed));
            else
                Type(e, c.control, c.typed);
        }));
        EXPECT_TRUE(c.written(*p));
        const std::vector<std::string> after = Shown(*p);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const int control = std::stoi(before[i].substr(0, before[i].find('=')));
            const bool expected = control == c.control ||
                                  std::find(c.alsoChanges.begin(), c.alsoChanges.end(), control) !=
                                      c.alsoChanges.end();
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
    EXPECT_FALSE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1122, "1e-300"); }, &error));
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDS_OUT_OF_RANGE));
    EXPECT_EQ(p->m_nAreaLength, 600);
}

TEST(HeaderEditorsTM14, ShapeAndFormatLine)
{
    auto p = Fixture("tm14/typec.cib");
    p->m_nAreaShape = 12;
    CTM14HeaderEditor editor(false);
    editor.Load({p.get()});
    EXPECT_EQ(editor.Find(1132)->text, "1");
    // Untouched, the shape stays; typed, the code's shape is written.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1101, "not the format line"); }));
    EXPECT_EQ(p->m_nAreaShape, 12);
    EXPECT_EQ(p->m_saHeader[0], "CIBSE/1");
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1132, "4"); }));
    EXPECT_EQ(p->m_nAreaShape, 7);
}

TEST(HeaderEditorsLDT, McShowsWholeAndIsKeptUntilEdited)
{
    auto p = Fixture("ldt/downlight.ldt");
    p->m_dMc = 7.9;
    CLdtHeaderEditor editor(false);
    editor.Load({p.get()});
    EXPECT_EQ(editor.Find(1135)->text, "7");
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1101, "lab"); }));
    EXPECT_EQ(p->m_dMc, 7.9);
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1135, "8"); }));
    EXPECT_EQ(p->m_dMc, 8.0);
}

TEST(HeaderEditorsLDT, LampGridAndDirectRatios)
{
    auto p = Fixture("ldt/downlight.ldt");
    const ColumnVector ratios = p->m_aDirectRatios;
    std::unique_ptr<CHeaderEditor> kept;
    ASSERT_TRUE(RunEditor({p.get()}, false, [](CHeaderEditor& e) {
        auto& ldt = dynamic_cast<CLdtHeaderEditor&>(e);
        EXPECT_TRUE(ldt.LampRowsShown());
        EXPECT_EQ(ldt.DirectRatios().size(), 10u);
        // A negative count is kept (absolute photometry); a number followed
        // by a word stores the number.
        EXPECT_EQ(ldt.EditLampCell(0, 0, " -3 lamps"), "-3");
        EXPECT_EQ(ldt.EditLampCell(0, 2, "5000 lm"), "5000");
        EXPECT_EQ(ldt.EditLampCell(0, 5, "none"), "0");
        EXPECT_EQ(ldt.EditLampCell(0, 3, "4000 K\r\nwarm"), "4000 K warm");
    }, nullptr, &kept));
    const CLampara& lamp = *p->m_aLamps.at(0);
    EXPECT_EQ(lamp.m_nCount, -3);
    EXPECT_EQ(lamp.m_dLampFlux, 5000);
    EXPECT_EQ(lamp.m_dInputWatts, 0);
    EXPECT_EQ(lamp.m_strColour, "4000 K warm");
    EXPECT_EQ(lamp.m_strColourRendering, "Ra 85");
    ASSERT_EQ(p->m_aDirectRatios.Size(), ratios.Size());
    for (int i = 0; i < ratios.Size(); ++i)
        EXPECT_EQ(p->m_aDirectRatios[i], ratios[i]);
}

TEST(HeaderEditorsIES, LampCountsTwoAndFourWith1200LumensPerLamp)
{
    auto a = Fixture("ies/iesna91.ies"), b = Fixture("ies/iesna91.ies");
    a->m_aLamps[0]->m_nCount = 2;
    a->m_aLamps[0]->m_dLampFlux = 2000;
    b->m_aLamps[0]->m_nCount = 4;
    b->m_aLamps[0]->m_dLampFlux = 4000;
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
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1107, "3"); }));
    EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, 3600);

    // Without lamps the field shows the flux, which OK keeps.
    p->m_aLamps[0]->m_nCount = 0;
    p->m_aLamps[0]->m_dLampFlux = 1750;
    CIesHeaderEditor editor(false);
    editor.Load({p.get()});
    EXPECT_EQ(editor.Find(1131)->text, "1750");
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
    for (const Case& c : cases)
        EXPECT_EQ(CIesHeaderEditor::HeaderLinesFromText(c.text), c.lines) << c.text;

    auto p = Fixture("ies/lm63-2002-absolute.ies");
    FieldError error;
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
    ASSERT_TRUE(RunOne(*a, [](CHeaderEditor& e) { Type(e, 1111, "0.8"); }));
    EXPECT_EQ(a->m_saHeader, header);
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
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
        EXPECT_EQ(shown,
                  "[TEST]+ABS-2002|[TESTLAB]+Photometry Lab|[ISSUEDATE]+Monday, March 03, 2025|"
                  "[MANUFAC]+Nordlicht|[LUMCAT]-|[LUMINAIRE]+LED downlight|[LAMP]-|");
        // Enter the lamp for both and the catalogue number for those that
        // have one.
        ies.EditRecordValue(6, "  LED module 3000 K ");
        ies.EditRecordValue(4, "NL-DL-16");
    }));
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
    EXPECT_EQ(editor.Find(1244)->text, "2");
    EXPECT_EQ(editor.Find(1243)->text, "1000");
    // Untouched, absolute photometry stays absolute.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1248, "63"); }));
    EXPECT_EQ(p->m_aLamps[0]->m_nCount, -2);
    EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, -2000);
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1244, "3"); }));
    EXPECT_EQ(p->m_aLamps[0]->m_nCount, 3);
    EXPECT_EQ(p->m_aLamps[0]->m_dLampFlux, 3000);
    FieldError error;
    EXPECT_FALSE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1244, "-3"); }, &error));
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDP_PARSE_UINT));
}

TEST(HeaderEditorsPHL, KeysAreUpdatedInPlace)
{
    auto p = Fixture("phillum/linea.phl");
    p->m_saHeader.push_back("TLME=50000");
    std::vector<std::string> header = p->m_saHeader;
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        Type(e, 1237, "Retail\r\nand office");   // APPL
        Type(e, 1236, "");                        // FAMILY removed
        Type(e, 1269, "2.5");                     // VBA added
    }));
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
    p->SetPhillumKey(true, "OPTICS", std::string(30, 'x'));   // longer than its 20
    const std::string before = Saved(*p);
    ASSERT_TRUE(RunOne(*p, nullptr));
    EXPECT_EQ(Saved(*p), before);
    FieldError error;
    EXPECT_FALSE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1234, "ABCD"); }, &error));
    EXPECT_EQ(error.control, 1234);
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDP_PARSE_STRING_SIZE));
    EXPECT_EQ(error.arg, "3");
    // Characters, not bytes: three accented letters fit ORIG.
    EXPECT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Type(e, 1234, "\xc3\xa9\xc3\xa9\xc3\xa9"); }));
}

TEST(HeaderEditorsPHL, DimensionFieldsByShape)
{
    EXPECT_EQ(CPhlHeaderEditor::ShownDimensions(-1), -1);
    EXPECT_EQ(CPhlHeaderEditor::ShownDimensions(1), 1);
    EXPECT_EQ(CPhlHeaderEditor::DimensionCaption(1, 0), hdr::IDS_DIMENSION_1);
    EXPECT_EQ(CPhlHeaderEditor::DimensionCaption(2, 1), hdr::IDS_DIMENSION_1);
    EXPECT_EQ(CPhlHeaderEditor::DimensionCaption(3, 2), hdr::IDS_DIMENSION_4);

    // A shape 7 shows as a box; untouched it stays 7, chosen it becomes 2.
    auto p = Fixture("phillum/linea.phl");
    p->m_nShape = 7;
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        EXPECT_EQ(e.Find(1000)->index, 3);
        Type(e, 1248, "1");
    }));
    EXPECT_EQ(p->m_nShape, 7);
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        Choose(e, 1000, 2);
        Choose(e, 1000, 3);
    }));
    EXPECT_EQ(p->m_nShape, 7);   // chosen back to what it showed
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) { Choose(e, 1000, 1); }));
    EXPECT_EQ(p->m_nShape, 4);
    // The sphere's one field, its diameter, is what the file is given.
    EXPECT_EQ(p->m_nLength, 100);
    EXPECT_EQ(p->m_nWidth, 100);
    EXPECT_EQ(p->m_nHeight, 100);
    CFotometria back;
    ASSERT_TRUE(back.LoadFromBytes("back.phl", Saved(*p)));
    EXPECT_EQ(back.m_nShape, 4);
    EXPECT_EQ(back.m_nLength, 100);
    // A cylinder of the luminous area: as long as the width shown.
    ASSERT_TRUE(RunOne(*p, [](CHeaderEditor& e) {
        Choose(e, 1004, 2);
        Type(e, 1262, "0.3");
    }));
    EXPECT_EQ(p->m_nAreaShape, 5);
    EXPECT_EQ(p->m_nAreaWidth, 300);
    EXPECT_EQ(p->m_nAreaLength, 300);
    EXPECT_EQ(p->m_nAreaHeightC0, 10);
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
        Tick(e, 1048, false);
    }));
    EXPECT_EQ(Saved(*a), savedA);
    EXPECT_EQ(Saved(*b), savedB);

    // A text ticked without typing empties it in every photometry; a
    // number typed is written into every photometry.
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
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
        EXPECT_EQ(e.Find(1000)->index, -1);
        Choose(e, 1000, 1);   // a button alone does not tick the box
        EXPECT_FALSE(e.FindBox(1037)->apply);
        e.Find(1000)->index = -1;
        Tick(e, 1037);
    }));
    EXPECT_FALSE(t1->m_bTypeB);
    EXPECT_TRUE(t2->m_bTypeB);

    auto l1 = Fixture("ldt/downlight.ldt"), l2 = Fixture("ldt/downlight.ldt");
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
    EXPECT_NE(a->m_aLamps[0].get(), b->m_aLamps[0].get());
}

TEST(HeaderEditorsMany, PhillumReferenceAndSequenceHaveABoxEach)
{
    auto a = Fixture("phillum/linea.phl"), b = Fixture("phillum/linea.phl");
    b->m_strReference = "LX-101";
    b->SetPhillumKey(true, "VBA", "4");
    ASSERT_TRUE(RunEditor({a.get(), b.get()}, true, [](CHeaderEditor& e) {
        EXPECT_FALSE(e.FindBox(1032)->apply);
        EXPECT_TRUE(e.FindBox(hdr::IDC_PHL_APPLY_MCODSEQ)->apply);
        EXPECT_FALSE(e.FindBox(1053)->apply);   // VBA: the first lacks it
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
    EXPECT_EQ(FormatDoubleField(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatDoubleField(1234567.891), "1234567.891");

    CHeaderField metres(1, FieldKind::Double, 0);
    metres.maxMagnitude = kMaxMetres;
    metres.text = "3e6";
    FieldError error;
    EXPECT_FALSE(metres.Validate(error));
    EXPECT_EQ(error.prompt, static_cast<unsigned>(hdr::IDS_OUT_OF_RANGE));
}

// ---------------------------------------------------------------- the command

class HeaderCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto texts = std::make_shared<CMapStringTable>();
        texts->Set(hdr::IDS_HEADER_INCOMPLETE, "%1 cannot be edited.");
        texts->Set(hdr::IDP_PARSE_REAL, "Enter a number.");
        SetStringTable(texts);
        doc.CheckPoint();
    }
    void TearDown() override { SetStringTable(nullptr); }

    CFotometria& Add(const std::string& fixture, bool checked = true)
    {
        CFotometria& p = doc.AddPhotometry(Fixture(fixture));
        host.tree.SetCheck(FindTreeItem(host.tree, p.m_nId), checked);
        return p;
    }

    std::string Caption(const CFotometria& p) { return host.WindowOf(p.m_nId)->caption; }

    FakeHost host;
    COrvantaDoc doc{host};
};

TEST_F(HeaderCommandTest, EnabledOnlyForCheckedPhotometriesOfOneFormat)
{
    EXPECT_FALSE(doc.AllCheckedSameFormat());
    CFotometria& a = Add("ies/lm63-2002-absolute.ies", false);
    EXPECT_FALSE(doc.AllCheckedSameFormat());
    EXPECT_FALSE(doc.CanEditHeaders());
    host.tree.SetCheck(FindTreeItem(host.tree, a.m_nId), true);
    EXPECT_TRUE(doc.CanEditHeaders());
    Add("ies/lm63-2002-absolute.ies");
    EXPECT_TRUE(doc.AllCheckedSameFormat());
    Add("ies/lm63-1995-tilt-include.ies");
    EXPECT_FALSE(doc.AllCheckedSameFormat());
    EXPECT_FALSE(doc.CanEditHeaders());
}

TEST_F(HeaderCommandTest, OneFormatWithoutAnEditorOnlyRefreshesTheCaption)
{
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
    host.onHeaderEditor = [](CHeaderEditor& e) {
        EXPECT_EQ(e.TemplateId(), hdr::IDD_HEADER_PHL);
        EXPECT_EQ(e.HelpContext(), hdr::IDD_HEADER_PHL);
        Type(e, 1248, "70");
        return false;
    };
    doc.OnEditHeader();
    EXPECT_EQ(host.headerEditorRuns, 1);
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
    const int before = window->refreshes;
    host.onHeaderEditor = [](CHeaderEditor& e) {
        Type(e, 1248, "70");
        return true;
    };
    doc.OnEditHeader();
    ASSERT_EQ(p.m_aLamps[0]->m_dInputWatts, 70);
    EXPECT_GT(window->refreshes, before);
}

TEST_F(HeaderCommandTest, ManyPhotometriesAreCheckedBeforeAnyIsWritten)
{
    CFotometria& a = Add("tm14/typec.cib");
    CFotometria& broken = Add("tm14/typec.cib");
    CFotometria& c = Add("tm14/typec.cib");
    Add("tm14/typeb.cib", false);   // not checked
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
    host.onHeaderEditor = [](CHeaderEditor&) { return true; };
    doc.OnEditHeader();
    EXPECT_TRUE(a.m_bModified);
    EXPECT_TRUE(b.m_bModified);
    EXPECT_EQ(Saved(a), savedA);
    EXPECT_EQ(Saved(b), savedB);
    EXPECT_EQ(doc.CheckPointCount(), before + 1);
}

} // namespace
