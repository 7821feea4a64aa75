// The pages of typical photometries as a user sees them, in both
// languages, before and after an edit: an absolute IES file, a narrow
// spot, an uplight, a linear luminaire and an asymmetric road luminaire.
// With ORVANTA_SCREENSHOTS naming a folder, every page, its copies (PNG and
// SVG) and the open dialog's preview panel are kept there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "model/Fotometria.h"
#include "platform/gui/LanguagePack.h"
#include "platform/Numbers.h"
#include "res/Resource.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "views/2DViewDlg.h"
#include "views/3DViewDlg.h"
#include "views/DiagramArea.h"
#include "views/FotometDlg.h"
#include "views/FotometFileDlg.h"
#include "views/GLView.h"
#include "views/GridDlg.h"
#include "views/LCSDlg.h"

using namespace gui;

namespace {

struct Sample
{
    const char* name;
    const char* corpus;
};

const Sample kSamples[] = {
    {"absolute", "corpus/echowuzangye+CU-calculations-based-on-IES-file/ies/3.IES"},
    {"spot", "corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/4058075580664_FL_MAX_LUM_1200W_757_SYM_10_WAL.ldt"},
    {"uplight", "corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/floor_uplight.ldt"},
    {"linear", "corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/fluorescent_luminaire.ldt"},
    {"road", "corpus/holg+eulumdat-rs/tests/files/OutdoorRoadway IES OS 8988-2022 03 AM01 60W 4000K.ies"},
};

const char* Folder()
{
    const char* folder = std::getenv("ORVANTA_SCREENSHOTS");
    return folder && *folder ? folder : nullptr;
}

void Keep(const wxBitmap& bitmap, const std::string& name)
{
    if (const char* folder = Folder())
        bitmap.SaveFile(wxString::Format("%s/%s.png", folder, name.c_str()), wxBITMAP_TYPE_PNG);
}

void KeepText(const std::string& text, const std::string& name)
{
    if (const char* folder = Folder())
        WriteFileBytes(std::string(folder) + "/" + name, text);
}

void KeepImage(const wxImage& image, const std::string& name)
{
    if (const char* folder = Folder(); folder && image.IsOk())
        image.SaveFile(wxString::Format("%s/%s.png", folder, name.c_str()), wxBITMAP_TYPE_PNG);
}

// The screen as the X server shows it (the toolkit's own screen capture
// gives back a stale picture under Xvfb).
void KeepScreen(const std::string& name)
{
    if (const char* folder = Folder())
        wxExecute(wxString::Format("import -window root %s/%s.png", folder, name.c_str()), wxEXEC_SYNC);
}

// Time for the toolkit to lay out and paint what changed.
void Settle(wxWindow& wnd)
{
    for (int i = 0; i < 8; ++i) {
        Pump();
        wxMilliSleep(40);
    }
    wnd.Refresh();
    wnd.Update();
    Pump();
}

// Every page of the window in turn, on the screen and as its copies.
void LookAtPages(CFotometDlg& wnd, const std::string& prefix)
{
    for (int page = 0; page < CTalmTabCtrl::kPages; ++page) {
        wnd.Tabs()->SetSelection(static_cast<size_t>(page));
        Settle(wnd);
        KeepScreen(prefix + "-page" + std::to_string(page));
    }
    auto* page2d = dynamic_cast<C2DViewDlg*>(wnd.Tabs()->Page(2));
    auto* lcs = dynamic_cast<CLCSDlg*>(wnd.Tabs()->Page(3));
    auto* page3d = dynamic_cast<C3DViewDlg*>(wnd.Tabs()->Page(1));
    ASSERT_TRUE(page2d && lcs && page3d);
    Keep(page2d->Area()->RenderBitmap(CanvasKind::Picture), prefix + "-2d-copy");
    KeepText(page2d->Area()->RenderSvg(), prefix + "-2d-copy.svg");
    Keep(lcs->Area()->RenderBitmap(CanvasKind::Picture), prefix + "-lcs-copy");
    KeepText(lcs->Area()->RenderSvg(), prefix + "-lcs-copy.svg");
    wnd.Tabs()->SetSelection(1);
    Pump();
    KeepImage(page3d->View()->CopyPicture(), prefix + "-3d-copy");
}

} // namespace

TEST(PagesLook, TypicalPhotometriesBeforeAndAfterAnEditInBothLanguages)
{
    // A look for a person: nothing here that the other tests do not check.
    if (!Folder())
        GTEST_SKIP() << "set ORVANTA_SCREENSHOTS to a folder to keep the pictures to look at";
    for (const char* code : {"ESN", "ENG"}) {
        if (wxGetApp().LanguagePack().Code() != code) {
            ASSERT_TRUE(wxGetApp().SwitchLanguage(COrvantaApp::ResourceFolder() + "/" +
                                                  CLanguagePack::FileName(code)));
            Pump();
        }
        for (const Sample& sample : kSamples) {
            SCOPED_TRACE(std::string(code) + " " + sample.name);
            const std::string path = SharedPath(sample.corpus);
            if (path.empty() || !std::filesystem::exists(std::filesystem::u8path(path)))
                GTEST_SKIP() << "corpus not found; ../shared/corpus is needed";
            const std::string prefix = std::string(code) + "-" + sample.name;

            // The open dialog's preview panel, as it shows the file.
            {
                wxFrame frame(&Frame(), wxID_ANY, "preview");
                auto* panel = new CFotometPreviewPanel(&frame);
                auto* sizer = new wxBoxSizer(wxVERTICAL);
                sizer->Add(panel, 1, wxEXPAND);
                frame.SetSizerAndFit(sizer);
                frame.Show();
                panel->ShowFile(path);
                Settle(frame);
                EXPECT_EQ(panel->Preview().GetState(), CFilePreview::State::Loaded);
                KeepScreen(prefix + "-preview");
                frame.Hide();
            }

            FileOpen({path});
            ASSERT_FALSE(Doc().m_aPhotometries.empty());
            CFotometria* p = Doc().m_aPhotometries.back().get();
            CFotometDlg* wnd = WindowOf(p->m_nId);
            ASSERT_NE(wnd, nullptr);
            wnd->Activate();
            LookAtPages(*wnd, prefix + "-before");
            auto* page2d = dynamic_cast<C2DViewDlg*>(wnd->Tabs()->Page(2));
            const wxImage before = page2d->Area()->RenderBitmap(CanvasKind::Screen).ConvertToImage();

            // A new maximum, three times the old, in the last plane.
            CGraphFotomet graph;
            graph.SetFotometria(p);
            wnd->Tabs()->SetSelection(0);
            wnd->GridPage()->SetPerKlm(true);
            ASSERT_TRUE(wnd->GridPage()->EditCell(p->m_mI.Rows() - 1, p->m_mI.Cols() / 3,
                                                  FormatC("%.1f", 3 * graph.m_dIMax)));
            LookAtPages(*wnd, prefix + "-after");
            const wxImage after = page2d->Area()->RenderBitmap(CanvasKind::Screen).ConvertToImage();
            // The diagram follows the edit.
            EXPECT_NE(std::string(reinterpret_cast<const char*>(before.GetData()), before.GetWidth() * before.GetHeight() * 3),
                      std::string(reinterpret_cast<const char*>(after.GetData()), after.GetWidth() * after.GetHeight() * 3));
            // Closed unsaved, in the language of this round.
            Answers().messages.push_back(wxNO);
            Command(res::ID_CLOSE_ALL);
            Pump();
        }
    }
}
