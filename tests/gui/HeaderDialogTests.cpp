// The header editors in the running program: Edit > Header on checked
// photometries of each format opens its editor; OK without an edit leaves
// the saved file as it was, an edited field is saved and read back, and
// Cancel closes the editor even while a field holds no valid value.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/html/helpdata.h>
#include <wx/textctrl.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/dialogs/HeaderDlg.h"
#include "model/Fotometria.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/Help.h"
#include "platform/gui/WxText.h"
#include "res/ResourceHeaders.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "workspace/HeaderEditors.h"

using namespace gui;
namespace hdr = res::headers;

namespace {

CHeaderDlg* OpenHeaderDlg()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<CHeaderDlg*>(w); dlg && dlg->IsModal())
            return dlg;
    return nullptr;
}

// Types into an edit as a person would: the control reports the change.
void TypeInto(wxWindow& dlg, int id, const std::string& text)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetValue(ToWx(text));
}

// Types into cell (row, col) of a grid the way its editor hands the text
// over: the grid's own events decide whether it is taken.
void TypeIntoGridCell(wxGrid& grid, int row, int col, const wxString& text)
{
    grid.SetGridCursor(row, col);
    grid.EnableCellEditControl();
    ASSERT_TRUE(grid.IsCellEditControlShown());
    wxGridCellEditor* editor = grid.GetCellEditor(row, col);
    auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    ASSERT_NE(control, nullptr);
    control->SetValue(text);
    grid.DisableCellEditControl();   // as Enter does
    Pump();
}

// Runs Edit > Header; `act` works the editor's dialog while it is shown and
// must close it.
void EditHeader(const std::function<void(CHeaderDlg&)>& act)
{
    bool ran = false;
    wxTheApp->CallAfter([&] {
        CHeaderDlg* dlg = OpenHeaderDlg();
        ASSERT_NE(dlg, nullptr) << "no header editor is open";
        ran = true;
        act(*dlg);
        if (dlg->IsModal()) {
            ADD_FAILURE() << "the header editor is still open";
            dlg->EndModal(wxID_CANCEL);
        }
    });
    ASSERT_TRUE(IsEnabled(res::ID_EDIT_HEADER));
    Command(res::ID_EDIT_HEADER);
    Pump();
    EXPECT_TRUE(ran);
}

// The first file below the corpus folder with that extension which opens
// and has what its header editor needs; empty when the corpus is absent.
std::string CorpusFile(const std::string& extension)
{
    const std::string root = SharedPath("corpus");
    if (root.empty() || !std::filesystem::is_directory(root))
        return {};
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        CFotometria p;
        if (p.LoadFromBytes(std::filesystem::path(file).filename().string(), ReadFileBytes(file)) &&
            CanEditHeader(p))
            return file;
    }
    return {};
}

struct FormatCase
{
    const char* name;
    std::string source;       // the file the photometries are copies of
    int field;                // edited and read back
    const char* typed;
    std::function<bool(const CFotometria&)> readBack;
    int numberField;          // given a text that is no number
};

std::vector<FormatCase> Cases()
{
    // The corpus holds no TM14 or PHILLUM file: those two open the project's
    // own fixtures.
    return {
        {"tm14", FixturePath("tm14/typec.cib"), hdr::IDC_TM14_TILT, "12.5",
         [](const CFotometria& p) { return p.m_dTilt == 12.5; }, hdr::IDC_HEIGHT},
        {"ldt", CorpusFile(".ldt"), hdr::IDC_LOR, "81.5",
         [](const CFotometria& p) { return p.m_dLOR == 81.5; }, hdr::IDC_MC},
        {"ies", CorpusFile(".ies"), hdr::IDC_BALLAST_FACTOR, "0.85",
         [](const CFotometria& p) { return p.m_dBallastFactor == 0.85; }, hdr::IDC_LAMP_COUNT},
        {"phl", FixturePath("phillum/linea.phl"), hdr::IDC_PHL_INPUT_WATTS, "64.5",
         [](const CFotometria& p) { return p.m_aLamps.at(0)->m_dInputWatts == 64.5; },
         hdr::IDC_PHL_LAMP_COUNT},
    };
}

class HeaderDialogs : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ResetWorkspace();
        c = Cases()[static_cast<std::size_t>(GetParam())];
        if (c.source.empty())
            GTEST_SKIP() << "../shared/corpus is absent: no " << c.name << " file to edit";
    }
    void TearDown() override { ResetWorkspace(); }

    // Opens `count` copies of the source, checked, and saves each once so
    // that the files are as the program writes them.
    std::vector<CFotometria*> OpenCopies(int count)
    {
        std::vector<std::string> paths;
        const std::string ext = std::filesystem::path(c.source).extension().string();
        for (int i = 0; i < count; ++i) {
            paths.push_back(WorkFolder() + "/" + c.name + std::to_string(i) + ext);
            WriteFileBytes(paths.back(), ReadFileBytes(c.source));
        }
        EXPECT_EQ(Doc().OpenFiles(paths), count);
        Pump();
        std::vector<CFotometria*> opened;
        for (const auto& p : Doc().m_aPhotometries) {
            opened.push_back(p.get());
            EXPECT_TRUE(p->Save());
            Tree().SetCheck(FindTreeItem(*Frame().GetTree(), p->m_nId), true);
        }
        return opened;
    }

    static std::string FileOf(const CFotometria& p)
    {
        return ReadFileBytes(p.m_strFolder + p.m_strFileName);
    }

    void CheckEditor(int count)
    {
        std::vector<CFotometria*> photometries = OpenCopies(count);
        std::vector<std::string> before;
        for (CFotometria* p : photometries)
            before.push_back(FileOf(*p));

        // OK without an edit.
        EditHeader([&](CHeaderDlg& dlg) {
            EXPECT_EQ(dlg.Editor().IsMany(), count > 1);
            EXPECT_TRUE(dlg.IsLoaded());
            Click(dlg, res::IDOK);
        });
        for (std::size_t i = 0; i < photometries.size(); ++i) {
            EXPECT_TRUE(photometries[i]->m_bModified);
            ASSERT_TRUE(photometries[i]->Save());
            EXPECT_EQ(FileOf(*photometries[i]), before[i]) << c.name << " " << i;
        }

        // A field that holds no number: OK is refused, Cancel closes.
        EditHeader([&](CHeaderDlg& dlg) {
            TypeInto(dlg, c.numberField, "abc");
            Answers().messages = {wxOK};
            Click(dlg, res::IDOK);
            EXPECT_TRUE(dlg.IsModal());
            EXPECT_EQ(Answers().shownMessages.size(), 1u);
            Click(dlg, res::IDCANCEL);
            EXPECT_FALSE(dlg.IsModal());
        });
        Answers() = Script();
        for (std::size_t i = 0; i < photometries.size(); ++i) {
            EXPECT_FALSE(photometries[i]->m_bModified);
            EXPECT_EQ(FileOf(*photometries[i]), before[i]);
        }

        // One field edited: saved and read back from the file.
        EditHeader([&](CHeaderDlg& dlg) {
            TypeInto(dlg, c.field, c.typed);
            if (count > 1) {
                const CHeaderField* field = dlg.Editor().Find(c.field);
                auto* box = dynamic_cast<wxCheckBox*>(dlg.FindWindow(field->box));
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->GetValue());
            }
            Click(dlg, res::IDOK);
        });
        for (CFotometria* p : photometries) {
            ASSERT_TRUE(p->Save());
            CFotometria back;
            ASSERT_TRUE(back.LoadFromBytes(p->m_strFileName, FileOf(*p)));
            EXPECT_TRUE(c.readBack(back)) << c.name;
        }
    }

    FormatCase c;
};

TEST_P(HeaderDialogs, OneEditorPerPhotometry)
{
    CheckEditor(1);
}

TEST_P(HeaderDialogs, OneEditorForMany)
{
    CheckEditor(2);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, HeaderDialogs, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Cases()[static_cast<std::size_t>(info.param)].name);
                         });

TEST(LampSetGrid, TakesTheLanguagesDecimalSeparatorAndThePointAndNothingElse)
{
    ResetWorkspace();   // in Spanish
    const std::string path = WorkFolder() + "/lamps.ldt";
    WriteFileBytes(path, ReadFileBytes(FixturePath("ldt/downlight.ldt")));
    ASSERT_EQ(Doc().OpenFiles({path}), 1);
    Pump();
    auto checkOnly = [] {
        CFotometria& p = *Doc().m_aPhotometries.back();
        Tree().SetCheck(FindTreeItem(*Frame().GetTree(), p.m_nId), true);
        return &p;
    };
    CFotometria* p = checkOnly();
    const wxString spanish = ResString(hdr::IDP_PARSE_REAL);
    EXPECT_NE(spanish.find("(,)"), wxNOT_FOUND);
    EXPECT_NE(spanish.find("(.)"), wxNOT_FOUND);
    EditHeader([&](CHeaderDlg& dlg) {
        auto* grid = dynamic_cast<wxGrid*>(dlg.FindWindow(hdr::IDC_LAMP_SETS));
        ASSERT_NE(grid, nullptr);
        TypeIntoGridCell(*grid, 0, 2, "1500,75");
        TypeIntoGridCell(*grid, 0, 5, "0,8");
        EXPECT_EQ(grid->GetCellValue(0, 2), "1500.75");
        EXPECT_EQ(grid->GetCellValue(0, 5), "0.8");
        // Digits grouped as in 1.500,75 are no number: refused with the
        // message that says which separators the entry takes.
        Answers().messages = {wxOK};
        TypeIntoGridCell(*grid, 0, 2, "1.500,75");
        ASSERT_EQ(Answers().shownMessages.size(), 1u);
        EXPECT_EQ(Answers().shownMessages[0], spanish);
        EXPECT_EQ(grid->GetCellValue(0, 2), "1500.75");
        SaveDialogImage(dlg, "lamp-grid-esn");
        Click(dlg, res::IDOK);
    });
    Answers() = Script();
    EXPECT_EQ(p->m_aLamps.at(0)->m_dLampFlux, 1500.75);
    EXPECT_EQ(p->m_aLamps.at(0)->m_dInputWatts, 0.8);
    ASSERT_TRUE(p->Save());
    CFotometria back;
    ASSERT_TRUE(back.LoadFromBytes("lamps.ldt", ReadFileBytes(path)));
    EXPECT_EQ(back.m_aLamps.at(0)->m_dLampFlux, 1500.75);

    // In English the comma is refused, with the same message in English.
    ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                          CLanguagePack::FileName("ENG")));
    Pump();
    p = checkOnly();
    const wxString english = ResString(hdr::IDP_PARSE_REAL);
    EXPECT_NE(english, spanish);
    EXPECT_NE(english.find("(.)"), wxNOT_FOUND);
    EditHeader([&](CHeaderDlg& dlg) {
        auto* grid = dynamic_cast<wxGrid*>(dlg.FindWindow(hdr::IDC_LAMP_SETS));
        ASSERT_NE(grid, nullptr);
        Answers().messages = {wxOK};
        TypeIntoGridCell(*grid, 0, 2, "1500,75");
        ASSERT_EQ(Answers().shownMessages.size(), 1u);
        EXPECT_EQ(Answers().shownMessages[0], english);
        EXPECT_EQ(grid->GetCellValue(0, 2), "1500.75");
        TypeIntoGridCell(*grid, 0, 2, "1250.5");
        EXPECT_EQ(grid->GetCellValue(0, 2), "1250.5");
        SaveDialogImage(dlg, "lamp-grid-eng");
        Click(dlg, res::IDOK);
    });
    Answers() = Script();
    EXPECT_EQ(p->m_aLamps.at(0)->m_dLampFlux, 1250.5);
    ResetWorkspace();
}

TEST(HeaderHelp, EveryEditorOpensItsTopicInEveryLanguage)
{
    for (const char* code : {"ESN", "ENG"}) {
        SCOPED_TRACE(code);
        wxHtmlHelpData data;
        ASSERT_TRUE(data.AddBook(ToWx(HelpBookOf(code))));
        const std::set<int> ids = ContentsTopics(data);
        for (int format : {FORMAT_TM14, FORMAT_EULUMDAT, FORMAT_IES, FORMAT_PHILLUM})
            for (bool many : {false, true})
                EXPECT_TRUE(ids.count(MakeHeaderEditor(format, many)->HelpContext())) << format;
    }
}

} // namespace

// "Lumens per lamp" is the lamp flux over the lamp count: it may take every
// digit the field shows (15 significant ones). The editor for one PHILLUM
// photometry and the one for many showed 776.0698183 cut, in both
// languages.
TEST(PhillumEditorLayout, LumensPerLampShowWhole)
{
    struct Case
    {
        const char* flux;
        const char* count;
        const char* shown;
    };
    const Case cases[] = {{"1552.1396366", "2", "776.0698183"}, {"5200.00", "3", "1733.33333333333"}};
    const std::string fixture = ReadFileBytes(FixturePath("phillum/linea.phl"));
    for (const char* code : {"ESN", "ENG"})
        for (const Case& c : cases)
            for (int copies : {1, 2}) {
                SCOPED_TRACE(std::string(code) + " " + c.shown + " x" + std::to_string(copies));
                ResetWorkspace();
                ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                                      CLanguagePack::FileName(code)));
                Pump();
                std::string text = fixture;
                auto replaceLine = [&text](const std::string& key, const std::string& value) {
                    const std::size_t at = text.find("\n" + key + "=");
                    ASSERT_NE(at, std::string::npos) << key;
                    const std::size_t end = text.find_first_of("\r\n", at + 1);
                    text.replace(at + 1, end - at - 1, key + "=" + value);
                };
                replaceLine("LAFLUX", c.flux);
                replaceLine("NLPS", c.count);
                std::vector<std::string> paths;
                for (int i = 0; i < copies; ++i) {
                    paths.push_back(WorkFolder() + "/lumens" + std::to_string(i) + ".phl");
                    WriteFileBytes(paths.back(), text);
                }
                ASSERT_EQ(Doc().OpenFiles(paths), copies);
                Pump();
                for (const auto& p : Doc().m_aPhotometries)
                    Tree().SetCheck(FindTreeItem(*Frame().GetTree(), p->m_nId), true);
                EditHeader([&](CHeaderDlg& dlg) {
                    auto* edit = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(hdr::IDC_PHL_LUMENS_PER_LAMP));
                    if (edit) {
                        EXPECT_EQ(edit->GetValue(), c.shown);
                        const wxSize needed = edit->GetSizeFromTextSize(edit->GetTextExtent(edit->GetValue()));
                        EXPECT_GE(edit->GetSize().x, needed.x);
                    } else {
                        ADD_FAILURE() << "no lumens per lamp field";
                    }
                    const std::string name = std::string("phl-lumens-") + code + "-" + std::to_string(copies);
                    SaveDialogImage(dlg, name.c_str());
                    Click(dlg, res::IDCANCEL);
                });
            }
    ResetWorkspace();
}
