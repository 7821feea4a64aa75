// The 3D view as a person sees it, rendered by OpenGL (Mesa's software
// renderer under Xvfb) and read back pixel by pixel: the 3D page of a
// photometry, several windows at once, the copy to the clipboard, the 3D
// comparison in three colours, and a view whose OpenGL fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdlib>
#include <functional>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/glcanvas.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/dialogs/Compara3DDlg.h"
#include "model/Fotometria.h"
#include "platform/gui/WxText.h"
#include "res/Resource3D.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "views/3DViewDlg.h"
#include "views/FotometDlg.h"
#include "views/GLView.h"

using namespace gui;

namespace {

// Adds a rotationally symmetric photometry of I0 cos(gamma) cd/klm below the
// horizontal (a Lambertian emitter): its solid is a sphere of diameter
// I0 / 1000 resting on the origin from below. Returns its id.
int AddLambertian(const std::string& name, double I0, bool upward = false)
{
    auto p = std::make_unique<CFotometria>();
    SetTable(*p, {0}, Steps(0, 180, 5), [I0, upward](double, double g) {
        const double c = I0 * std::cos(g * M_PI / 180);
        return upward ? std::max(-c, 0.0) : std::max(c, 0.0);
    });
    p->m_bHasData = true;
    p->m_nFormat = FORMAT_TM14;
    p->m_strFolder = WorkFolder() + "/";
    p->m_strFileName = name;
    return Doc().AddPhotometry(std::move(p)).m_nId;
}

C3DViewDlg* PageOf(int id)
{
    CFotometDlg* w = WindowOf(id);
    return w ? dynamic_cast<C3DViewDlg*>(w->Tabs()->Page(1)) : nullptr;
}

// Shows the 3D page of the photometry and waits until its view has painted
// on screen.
C3DViewDlg* Show3DPage(int id)
{
    CFotometDlg* w = WindowOf(id);
    if (!w)
        return nullptr;
    w->Show();
    w->Raise();
    w->Tabs()->SetSelection(1);
    C3DViewDlg* page = PageOf(id);
    for (int i = 0; i < 200 && page; ++i) {
        Pump();
        CGLView& view = *page->View();
        if (!view.IsAvailable() || view.PaintedSize() == view.PictureSize())
            break;
        wxMilliSleep(10);
    }
    return page;
}

bool WaitOnScreen(CGLView& view)
{
    // Once the window has its size on screen and the view has painted at
    // it: the pictures read are then drawn at that size.
    for (int i = 0; i < 200; ++i) {
        Pump();
        if (view.Canvas() && view.Canvas()->IsShownOnScreen() && view.PaintedSize() == view.PictureSize())
            return true;
        wxMilliSleep(10);
    }
    return false;
}

// With ORVANTA_SCREENSHOTS set, the pictures read are saved there as PNG
// files, to be looked at.
void Keep(const wxImage& image, const char* name)
{
    const char* folder = std::getenv("ORVANTA_SCREENSHOTS");
    if (folder && *folder && image.IsOk())
        image.SaveFile(wxString::Format("%s/view3d-%s.png", folder, name), wxBITMAP_TYPE_PNG);
}

wxImage Picture(CGLView& view, const char* name = nullptr)
{
    const wxSize size = view.PictureSize();
    wxImage image = view.ReadPicture(size.x, size.y);
    if (name)
        Keep(image, name);
    return image;
}

// Where point (x, y, z) of the scene lands in the view's picture.
wxPoint ProjectScene(CGLView& view, const wxImage& image, double x, double y, double z)
{
    const GLMatrix m = view.ViewCamera().Modelview();
    const GLMatrix p = view.ViewCamera().Projection();
    double eye[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
    double clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
    const double nx = clip[0] / clip[3];
    const double ny = clip[1] / clip[3];
    return wxPoint(static_cast<int>((nx + 1) / 2 * image.GetWidth()),
                   static_cast<int>((1 - ny) / 2 * image.GetHeight()));
}

// Where point (x, y, z) of a solid, in its own units of 1000 cd/klm, lands
// in the picture: the view draws the solids to the scale that brings the
// farthest point onto the frame's circle.
wxPoint Project(CGLView& view, const wxImage& image, double x, double y, double z)
{
    const double k = view.SolidScale();
    return ProjectScene(view, image, x * k, y * k, z * k);
}

struct Rgb
{
    int r, g, b;
};
Rgb At(const wxImage& image, wxPoint p)
{
    return {image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)};
}

// One channel clearly above the other two.
enum Hue { Red, Green, Blue, Other };
Hue HueOf(Rgb c)
{
    if (c.r > c.g + 30 && c.r > c.b + 30)
        return Red;
    if (c.g > c.r + 30 && c.g > c.b + 30)
        return Green;
    if (c.b > c.r + 30 && c.b > c.g + 30)
        return Blue;
    return Other;
}

int CountHue(const wxImage& image, Hue hue)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += HueOf(At(image, wxPoint(x, y))) == hue;
    return n;
}

// Pixels close to black (the labels) within `box`.
int CountDark(const wxImage& image, wxRect box)
{
    box.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    int n = 0;
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x) {
            const Rgb c = At(image, wxPoint(x, y));
            n += c.r < 90 && c.g < 90 && c.b < 90;
        }
    return n;
}

Rgb Background()
{
    const wxColour w = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    return {static_cast<int>(0.8 * w.Red()), static_cast<int>(0.8 * w.Green()),
            static_cast<int>(0.8 * w.Blue())};
}

void ExpectBackground(const wxImage& image, wxPoint p, const char* what)
{
    const Rgb c = At(image, p);
    const Rgb bg = Background();
    EXPECT_NEAR(c.r, bg.r, 2) << what;
    EXPECT_NEAR(c.g, bg.g, 2) << what;
    EXPECT_NEAR(c.b, bg.b, 2) << what;
}

void SetChecked(int id, bool checked)
{
    CViewTree& tree = Frame().ClassView().Tree();
    for (TreeItem item = tree.GetFirstChild(nullptr); item; item = tree.GetNextSibling(item))
        if (tree.GetItemData(item) == id)
            tree.SetCheck(item, checked);
}

wxRadioButton* Radio(wxWindow& host, int id)
{
    return dynamic_cast<wxRadioButton*>(host.FindWindow(id));
}

class View3DTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetWorkspace();
        GetGLViewTestHooks() = GLViewTestHooks();
    }
    void TearDown() override
    {
        GetGLViewTestHooks() = GLViewTestHooks();
        ResetWorkspace();
    }
};

// Runs `check` on the comparison dialog once it is on screen, then closes it.
void WithComparison(const std::function<void(CCompara3DDlg&)>& check)
{
    bool ran = false;
    wxTheApp->CallAfter([&] {
        CCompara3DDlg* dlg = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CCompara3DDlg*>(w); d && d->IsModal())
                dlg = d;
        ASSERT_NE(dlg, nullptr);
        ran = true;
        if (dlg->View() && WaitOnScreen(*dlg->View()))
            check(*dlg);
        else
            ADD_FAILURE() << "the comparison's view never came on screen";
        dlg->EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(IsEnabled(res::ID_COMPARE_3D));
    Command(res::ID_COMPARE_3D);
    EXPECT_TRUE(ran);
}

// The label of the group box that holds control `id` of `host`.
wxString GroupLabelOf(wxWindow& host, int id)
{
    wxWindow* control = host.FindWindow(id);
    if (!control)
        return "(no control " + wxString::Format("%d", id) + ")";
    const wxRect where = control->GetScreenRect();
    std::function<wxString(wxWindow&)> find = [&](wxWindow& w) -> wxString {
        for (wxWindow* child : w.GetChildren()) {
            if (auto* box = dynamic_cast<wxStaticBox*>(child);
                box && (control->GetParent() == box || box->GetScreenRect().Contains(where)))
                return box->GetLabel();
            if (wxString label = find(*child); !label.empty())
                return label;
        }
        return wxString();
    };
    return find(host);
}

} // namespace

// A Lambertian solid seen from the default camera: lit where it stands,
// shaded towards its rim, the background everywhere else, and the frame's
// labels readable beside the circle.
TEST_F(View3DTest, PageShowsTheLitSolidOfItsPhotometry)
{
    const int id = AddLambertian("lambert.cib", 1000);
    C3DViewDlg* page = Show3DPage(id);
    ASSERT_NE(page, nullptr);
    CGLView& view = *page->View();
    ASSERT_TRUE(view.IsAvailable()) << FromWx(view.FailureText());

    // A new page: filled, C-gamma frame, free view.
    EXPECT_TRUE(Radio(*page, res::IDC_3D_FILLED)->GetValue());
    EXPECT_TRUE(Radio(*page, res::IDC_3D_FRAME_CGAMMA)->GetValue());
    EXPECT_TRUE(Radio(*page, res::IDC_3D_FREE)->GetValue());

    const wxImage image = Picture(view, "page");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), view.PictureSize());
    EXPECT_EQ(view.ListPhotometryId(0), id);

    // The sphere's centre (0, 0, -0.5) and a point inside it near the
    // bottom are red; above the origin and in the corners only the
    // background shows.
    const Rgb centre = At(image, Project(view, image, 0, 0, -0.5));
    EXPECT_EQ(HueOf(centre), Red) << centre.r << "," << centre.g << "," << centre.b;
    // Lit from the eye: the face turned to the viewer is brighter than the
    // rim that turns away (a few pixels inside the outline, on the right).
    wxPoint edge = Project(view, image, 0, 0, -0.5);
    while (edge.x + 1 < image.GetWidth() && HueOf(At(image, wxPoint(edge.x + 1, edge.y))) == Red)
        ++edge.x;
    const Rgb rim = At(image, wxPoint(edge.x - 3, edge.y));
    EXPECT_EQ(HueOf(rim), Red);
    EXPECT_GT(centre.r, rim.r + 20);
    ExpectBackground(image, Project(view, image, 0, 0, 0.3), "above the origin");
    ExpectBackground(image, wxPoint(2, 2), "corner");
    ExpectBackground(image, wxPoint(image.GetWidth() - 3, image.GetHeight() - 3), "corner");

    // The label of C 90 stands beside the circle on +x, in black.
    ASSERT_TRUE(view.HasLabels());
    const wxPoint c90 = ProjectScene(view, image, 0.85, 0, 0);
    EXPECT_GT(CountDark(image, wxRect(c90.x - 20, c90.y - 10, 40, 20)), 10);

    // From above the sphere is a disc about the centre; the top view is
    // orthographic, 1 x 1 scaled to the window.
    Radio(*page, res::IDC_3D_TOP)->SetValue(true);
    wxCommandEvent top(wxEVT_RADIOBUTTON, res::IDC_3D_TOP);
    page->ProcessWindowEvent(top);
    EXPECT_EQ(view.GetPreset(), CViewCamera::Top);
    const wxImage above = Picture(view, "top");
    // (The label of gamma 0 stands on the centre itself.)
    EXPECT_EQ(HueOf(At(above, Project(view, above, 0.1, -0.1, -0.5))), Red);
    EXPECT_EQ(HueOf(At(above, Project(view, above, 0.3, 0.3, -0.5))), Red);
    ExpectBackground(above, Project(view, above, 0.4, 0.4, -0.5), "outside the disc");

    // Reset from a preset selects the free view again.
    wxCommandEvent reset(wxEVT_BUTTON, res::IDC_3D_RESET);
    page->ProcessWindowEvent(reset);
    EXPECT_EQ(view.GetPreset(), CViewCamera::Free);
    EXPECT_TRUE(Radio(*page, res::IDC_3D_FREE)->GetValue());
    EXPECT_EQ(page->m_nPreset, 0);

    // Lines: the centre of the sphere shows through between the lines.
    Radio(*page, res::IDC_3D_LINES)->SetValue(true);
    wxCommandEvent lines(wxEVT_RADIOBUTTON, res::IDC_3D_LINES);
    page->ProcessWindowEvent(lines);
    const wxImage wire = Picture(view, "lines");
    EXPECT_LT(CountHue(wire, Red), CountHue(image, Red) / 2);
}

// In the orthographic presets an axis is seen end-on, and the labels of
// its two ends (C 0 and C 180 from the front, C 90 and C 270 from the side,
// the nadir and the zenith from above) were drawn on one spot. Every label
// of either frame now stands apart from the others, beside its point.
TEST_F(View3DTest, FrameLabelsOfThePresetsStandApart)
{
    const int id = AddLambertian("lambert.cib", 1000);
    C3DViewDlg* page = Show3DPage(id);
    ASSERT_NE(page, nullptr);
    CGLView& view = *page->View();
    ASSERT_TRUE(view.IsAvailable()) << FromWx(view.FailureText());
    ASSERT_TRUE(Picture(view).IsOk());
    ASSERT_TRUE(view.HasLabels());
    const struct
    {
        int control, preset;
        const char* name;
    } presets[] = {{res::IDC_3D_TOP, CViewCamera::Top, "top"},
                   {res::IDC_3D_FRONT, CViewCamera::Front, "front"},
                   {res::IDC_3D_SIDE, CViewCamera::Side, "side"}};
    for (const auto& preset : presets)
        for (bool cGamma : {true, false}) {
            SCOPED_TRACE(std::string(preset.name) + (cGamma ? " C-gamma" : " V/H"));
            Radio(*page, preset.control)->SetValue(true);
            wxCommandEvent choose(wxEVT_RADIOBUTTON, preset.control);
            page->ProcessWindowEvent(choose);
            const int frame = cGamma ? res::IDC_3D_FRAME_CGAMMA : res::IDC_3D_FRAME_VH;
            Radio(*page, frame)->SetValue(true);
            wxCommandEvent frameEvent(wxEVT_RADIOBUTTON, frame);
            page->ProcessWindowEvent(frameEvent);
            ASSERT_EQ(view.GetPreset(), preset.preset);
            const wxImage image = Picture(view, (std::string("labels-") + preset.name + (cGamma ? "" : "-vh")).c_str());
            ASSERT_TRUE(image.IsOk());
            const auto places = view.FrameLabelPlaces(image.GetWidth(), image.GetHeight());
            ASSERT_FALSE(places.empty());
            for (std::size_t i = 0; i < places.size(); ++i) {
                const PlacedFrameLabel& a = places[i];
                ASSERT_TRUE(a.visible);
                EXPECT_GT(a.width, 0);
                for (std::size_t j = i + 1; j < places.size(); ++j) {
                    const PlacedFrameLabel& b = places[j];
                    const bool apart = std::fabs(a.x - b.x) >= (a.width + b.width) / 2.0 ||
                                       std::fabs(a.y - b.y) >= (a.height + b.height) / 2.0;
                    EXPECT_TRUE(apart) << "labels " << i << " and " << j << " on one spot";
                }
            }
        }
}

// Where the solid's red reaches in a picture: its box, empty without red.
wxRect RedBox(const wxImage& image)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (HueOf(At(image, wxPoint(x, y))) == Red) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// A narrow spot of 3116 cd/klm, three times as long as the solid a
// default camera was made for: it fits the view when the page opens, on
// each preset, while the camera turns and after Reset, and it fills a good
// part of it.
TEST_F(View3DTest, ANarrowSpotFitsTheViewFromEverySide)
{
    auto spot = std::make_unique<CFotometria>();
    SetTable(*spot, Steps(0, 345, 15), Steps(0, 180, 2.5), [](double, double g) {
        return g < 90 ? 3116 * std::pow(std::cos(g * M_PI / 180), 40) : 0.0;
    });
    spot->m_bHasData = true;
    spot->m_nFormat = FORMAT_TM14;
    spot->m_strFolder = WorkFolder() + "/";
    spot->m_strFileName = "spot.cib";
    const int id = Doc().AddPhotometry(std::move(spot)).m_nId;
    C3DViewDlg* page = Show3DPage(id);
    ASSERT_NE(page, nullptr);
    CGLView& view = *page->View();
    ASSERT_TRUE(view.IsAvailable()) << FromWx(view.FailureText());
    auto expectWhole = [&](const char* what) {
        const wxImage image = Picture(view, what);
        ASSERT_TRUE(image.IsOk());
        const wxRect red = RedBox(image);
        ASSERT_FALSE(red.IsEmpty()) << what;
        EXPECT_GT(red.x, 1) << what;
        EXPECT_GT(red.y, 1) << what;
        EXPECT_LT(red.GetRight(), image.GetWidth() - 2) << what;
        EXPECT_LT(red.GetBottom(), image.GetHeight() - 2) << what;
        EXPECT_GT(std::max(red.width, red.height), std::min(image.GetWidth(), image.GetHeight()) / 4) << what;
    };
    expectWhole("spot-opened");
    const int presets[] = {res::IDC_3D_TOP, res::IDC_3D_FRONT, res::IDC_3D_SIDE};
    for (int preset : presets) {
        Radio(*page, preset)->SetValue(true);
        wxCommandEvent choose(wxEVT_RADIOBUTTON, preset);
        page->ProcessWindowEvent(choose);
        expectWhole("spot-preset");
    }
    Radio(*page, res::IDC_3D_FREE)->SetValue(true);
    wxCommandEvent free(wxEVT_RADIOBUTTON, res::IDC_3D_FREE);
    page->ProcessWindowEvent(free);
    // Turned by dragging across the view, a quarter at a time.
    const wxSize size = view.Canvas()->GetClientSize();
    CViewCamera& camera = view.ViewCamera();
    camera.ButtonDown(0, 0);
    for (int step = 1; step <= 4; ++step) {
        camera.Drag(step * size.x / 4, step * size.y / 5, true, false, false);
        expectWhole("spot-turned");
    }
    camera.ButtonUp();
    wxCommandEvent reset(wxEVT_BUTTON, res::IDC_3D_RESET);
    page->ProcessWindowEvent(reset);
    expectWhole("spot-reset");
}

// Each window draws its own photometry in its own context, whichever was
// drawn last, and an edit of one photometry reaches its page.
TEST_F(View3DTest, SeveralWindowsEachDrawTheirOwnSolid)
{
    const int down = AddLambertian("down.cib", 1000);
    const int up = AddLambertian("up.cib", 400, true);
    C3DViewDlg* a = Show3DPage(down);
    C3DViewDlg* b = Show3DPage(up);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->View()->IsAvailable() && b->View()->IsAvailable());
    // Each sphere, drawn to its own view's scale, below or above the lamp.
    for (int round = 0; round < 2; ++round) {
        for (C3DViewDlg* page : {a, b, a}) {
            CGLView& view = *page->View();
            const wxImage image = Picture(view);
            ASSERT_TRUE(image.IsOk());
            const double d = page == a ? -0.5 : 0.2;
            EXPECT_EQ(HueOf(At(image, Project(view, image, 0, 0, d))), Red) << "round " << round;
            EXPECT_EQ(HueOf(At(image, Project(view, image, 0, 0, -d))), Other) << "round " << round;
        }
    }
    // The upward photometry turns down: its page shows the solid below.
    CFotometria* p = Doc().FindPhotometry(up);
    const int n = p->m_mI.Cols();
    for (int c = 0; c < n / 2; ++c)
        std::swap(p->m_mI.Element(0, c), p->m_mI.Element(0, n - 1 - c));
    WindowOf(up)->RefreshPages();
    const wxImage turned = Picture(*b->View());
    EXPECT_EQ(HueOf(At(turned, Project(*b->View(), turned, 0, 0, -0.2))), Red);
    EXPECT_EQ(HueOf(At(turned, Project(*b->View(), turned, 0, 0, 0.2))), Other);
}

TEST_F(View3DTest, CopyPutsTheWholePictureOnTheClipboard)
{
    const int id = AddLambertian("copy.cib", 1000);
    C3DViewDlg* page = Show3DPage(id);
    ASSERT_NE(page, nullptr);
    CGLView& view = *page->View();
    ASSERT_TRUE(view.IsAvailable());
    const wxSize size = view.PictureSize();

    wxCommandEvent copy(wxEVT_BUTTON, res::IDC_3D_COPY);
    page->ProcessWindowEvent(copy);
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    wxBitmapDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    const wxImage copied = data.GetBitmap().ConvertToImage();
    ASSERT_TRUE(copied.IsOk());
    Keep(copied, "copy");
    EXPECT_EQ(copied.GetSize(), size);
    EXPECT_EQ(HueOf(At(copied, Project(view, copied, 0, 0, -0.5))), Red);
    // The caption "Orvanta 3.0" at the top-left corner.
    EXPECT_GT(CountDark(copied, wxRect(0, 0, 120, 16)), 15);

    // Half the size at most: the picture is drawn into the half-size bitmap
    // whole, not cut to its lower-left quarter.
    GetGLViewTestHooks().maxCopyWidth = size.x - 1;
    const wxImage half = view.CopyPicture();
    ASSERT_TRUE(half.IsOk());
    Keep(half, "copy-half");
    EXPECT_EQ(half.GetSize(), wxSize(size.x / 2, size.y / 2));
    EXPECT_EQ(HueOf(At(half, Project(view, half, 0, 0, -0.5))), Red);
    ExpectBackground(half, Project(view, half, 0, 0, 0.3), "above the origin, half size");
    // The screen is drawn at its own size again afterwards.
    const wxImage again = Picture(view);
    EXPECT_EQ(again.GetSize(), size);
    EXPECT_EQ(HueOf(At(again, Project(view, again, 0, 0, -0.5))), Red);
}

// Three checked photometries in red, green and blue, labelled with their
// names; a fourth is left out; unticking a solid hides it at once; a
// position the walk no longer reaches is emptied and hidden.
TEST_F(View3DTest, ComparisonShowsThreeCheckedPhotometriesInThreeColours)
{
    const int ids[] = {AddLambertian("one.cib", 1000), AddLambertian("two.cib", 700),
                       AddLambertian("three.cib", 400), AddLambertian("four.cib", 200)};
    for (int id : ids)
        SetChecked(id, true);
    const bool couldUndo = IsEnabled(res::ID_EDIT_UNDO);

    WithComparison([&](CCompara3DDlg& dlg) {
        CGLView& view = *dlg.View();
        ASSERT_TRUE(view.IsAvailable());
        const char* names[] = {"one.cib", "two.cib", "three.cib"};
        const wxColour colours[] = {wxColour(128, 0, 0), wxColour(0, 128, 0), wxColour(0, 0, 128)};
        for (int k = 0; k < 3; ++k) {
            auto* name = dynamic_cast<wxStaticText*>(dlg.FindWindow(res::IDC_3D_NAME1 + k));
            auto* box = dynamic_cast<wxCheckBox*>(dlg.FindWindow(res::IDC_3D_SHOW1 + k));
            ASSERT_TRUE(name && box);
            EXPECT_EQ(FromWx(name->GetLabel()), names[k]);
            EXPECT_EQ(name->GetForegroundColour(), colours[k]);
            EXPECT_TRUE(name->IsShown() && box->IsShown() && box->GetValue());
            EXPECT_EQ(view.ListPhotometryId(k), ids[k]);
        }
        const wxImage image = Picture(view, "comparison");
        ASSERT_TRUE(image.IsOk());
        // Nested spheres: a red ring, a green ring inside it, blue within.
        EXPECT_EQ(HueOf(At(image, Project(view, image, 0, 0, -0.9))), Red);
        EXPECT_EQ(HueOf(At(image, Project(view, image, 0, 0, -0.55))), Green);
        EXPECT_EQ(HueOf(At(image, Project(view, image, 0, 0, -0.2))), Blue);
        for (Hue hue : {Red, Green, Blue})
            EXPECT_GT(CountHue(image, hue), 200) << hue;

        // Unticking the second hides the green solid without a new build.
        const int builds = view.SolidBuilds();
        auto* box2 = dynamic_cast<wxCheckBox*>(dlg.FindWindow(res::IDC_3D_SHOW1 + 1));
        box2->SetValue(false);
        wxCommandEvent untick(wxEVT_CHECKBOX, res::IDC_3D_SHOW1 + 1);
        dlg.ProcessWindowEvent(untick);
        EXPECT_FALSE(dlg.m_bShow2);
        const wxImage without = Picture(view, "comparison-without-green");
        EXPECT_EQ(view.SolidBuilds(), builds);
        // Only the green arc of the frame is left.
        EXPECT_LT(CountHue(without, Green), CountHue(image, Green) / 4);
        EXPECT_NE(HueOf(At(without, Project(view, without, 0, 0, -0.55))), Green);
        // The blue solid shows through the red one, without green between.
        const Rgb inner = At(without, Project(view, without, 0, 0, -0.2));
        EXPECT_GT(inner.b, inner.g + 30) << inner.r << "," << inner.g << "," << inner.b;

        // The third photometry is unchecked and the lists are built again
        // (a change of frame): the blue solid is gone though its box is
        // still ticked.
        SetChecked(ids[2], false);
        SetChecked(ids[3], false);
        Radio(dlg, res::IDC_3D_FRAME_VH)->SetValue(true);
        wxCommandEvent frame(wxEVT_RADIOBUTTON, res::IDC_3D_FRAME_VH);
        dlg.ProcessWindowEvent(frame);
        const wxImage fewer = Picture(view, "comparison-two");
        EXPECT_EQ(view.SolidBuilds(), builds + 1);
        EXPECT_EQ(view.ListPhotometryId(2), 0);
        EXPECT_FALSE(view.m_bShow[2]);
        EXPECT_LT(CountHue(fewer, Blue), 20);
        EXPECT_GT(CountHue(fewer, Red), 200);
    });
    // Nothing in the workspace changed: no checkpoint either.
    EXPECT_EQ(IsEnabled(res::ID_EDIT_UNDO), couldUndo);
    EXPECT_EQ(Doc().m_aPhotometries.size(), 4u);
}

TEST_F(View3DTest, ComparisonOfOnePhotometryShowsOnlyTheFirstSlot)
{
    const int id = AddLambertian("only.cib", 1000);
    EXPECT_FALSE(IsEnabled(res::ID_COMPARE_3D));   // nothing checked
    SetChecked(id, true);
    WithComparison([&](CCompara3DDlg& dlg) {
        EXPECT_TRUE(dlg.FindWindow(res::IDC_3D_NAME1)->IsShown());
        EXPECT_TRUE(dlg.FindWindow(res::IDC_3D_SHOW1)->IsShown());
        for (int k = 1; k < 3; ++k) {
            EXPECT_FALSE(dlg.FindWindow(res::IDC_3D_NAME1 + k)->IsShown());
            EXPECT_FALSE(dlg.FindWindow(res::IDC_3D_SHOW1 + k)->IsShown());
        }
        CGLView& view = *dlg.View();
        const wxImage image = Picture(view, "comparison-one");
        EXPECT_EQ(HueOf(At(image, Project(view, image, 0, 0, -0.5))), Red);
        EXPECT_LT(CountHue(image, Blue), 20);

        // Reset after the top view: the free camera and radio 1004.
        Radio(dlg, res::IDC_3D_TOP)->SetValue(true);
        wxCommandEvent top(wxEVT_RADIOBUTTON, res::IDC_3D_TOP);
        dlg.ProcessWindowEvent(top);
        wxCommandEvent reset(wxEVT_BUTTON, res::IDC_3D_RESET);
        dlg.ProcessWindowEvent(reset);
        EXPECT_EQ(view.GetPreset(), CViewCamera::Free);
        EXPECT_TRUE(Radio(dlg, res::IDC_3D_FREE)->GetValue());
    });
}

// A window opens on its table; while the program is idle, the window in
// front gets its 3D view ready off screen (the OpenGL context made, the
// solid built), so that showing the page only draws. OpenGL itself is
// started by the first 3D view shown, not by idle work.
TEST_F(View3DTest, TheWindowInFrontPreparesItsViewWhileIdleOnceOpenGLIsStarted)
{
    ForgetSharedGLContext();
    const int first = AddLambertian("first.cib", 1000);
    CFotometDlg* w1 = WindowOf(first);
    ASSERT_NE(w1, nullptr);
    w1->Show();
    w1->Raise();
    ASSERT_TRUE(PumpUntil([&] { return w1->Tabs()->BuiltPage(3) != nullptr; }))
        << "the pages were not built while the program was idle";
    for (int i = 0; i < 20; ++i) {
        Pump();
        wxMilliSleep(5);
    }
    auto* unstarted = dynamic_cast<C3DViewDlg*>(w1->Tabs()->BuiltPage(1));
    ASSERT_NE(unstarted, nullptr);
    EXPECT_FALSE(unstarted->View()->HasContext());
    EXPECT_FALSE(CGLView::DriverStarted());
    ASSERT_EQ(Show3DPage(first), unstarted);
    EXPECT_TRUE(Picture(*unstarted->View()).IsOk());
    EXPECT_TRUE(CGLView::DriverStarted());

    const int id = AddLambertian("later.cib", 1000);
    CFotometDlg* w = WindowOf(id);
    ASSERT_NE(w, nullptr);
    w->Show();
    w->Raise();
    w->RefreshPages();
    C3DViewDlg* page = nullptr;
    for (int i = 0; i < 200 && !page; ++i) {
        Pump();
        auto* built = dynamic_cast<C3DViewDlg*>(w->Tabs()->BuiltPage(1));
        if (built && built->View()->SolidBuilds() > 0)
            page = built;
        else
            wxMilliSleep(10);
    }
    ASSERT_EQ(w->Tabs()->GetSelection(), 0);
    ASSERT_NE(page, nullptr) << "the 3D view was not prepared while the program was idle";
    EXPECT_TRUE(page->View()->HasContext());
    EXPECT_TRUE(page->View()->IsAvailable());
    EXPECT_FALSE(page->View()->ReadPicture(10, 10).IsOk()) << "off screen, there is no picture to read";
    const int builds = page->View()->SolidBuilds();

    ASSERT_EQ(Show3DPage(id), page);
    ASSERT_TRUE(page->View()->IsAvailable()) << FromWx(page->View()->FailureText());
    EXPECT_EQ(page->View()->SolidBuilds(), builds) << "the solid was built again when shown";
    EXPECT_TRUE(Picture(*page->View()).IsOk());
}

// Whichever step of setting OpenGL up fails, the page says so in its own
// place, stays empty, and the window and the program go on.
TEST_F(View3DTest, AFailingOpenGLLeavesTheWindowUsableWithItsMessage)
{
    for (GLFailure failure :
         {GLFailure::PixelFormat, GLFailure::Context, GLFailure::MakeCurrent, GLFailure::GenLists}) {
        SCOPED_TRACE(static_cast<int>(failure));
        GetGLViewTestHooks().forceFailure = failure;
        const int id = AddLambertian("nogl.cib", 1000);
        C3DViewDlg* page = Show3DPage(id);
        ASSERT_NE(page, nullptr);
        CGLView& view = *page->View();
        EXPECT_FALSE(view.IsAvailable());
        EXPECT_EQ(view.Failure(), failure);
        const std::string text = FromWx(view.FailureText());
        EXPECT_EQ(text.rfind("Vista 3D no disponible: ", 0), 0u) << text;
        EXPECT_GT(text.size(), std::string("Vista 3D no disponible: ").size());
        // The message is in the page, shown once, where the view would be.
        int shown = 0;
        for (wxWindow* child : view.GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->IsShown())
                shown += label->GetLabel() == view.FailureText();
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(!view.Canvas() || !view.Canvas()->IsShown());
        EXPECT_FALSE(view.ReadPicture(10, 10).IsOk());
        EXPECT_FALSE(page->OnCopy());

        // The window goes on: the table, a refresh, the other pages.
        CFotometDlg* w = WindowOf(id);
        w->RefreshPages();
        w->Tabs()->SetSelection(0);
        Pump();
        w->Tabs()->SetSelection(1);
        Pump();
        EXPECT_EQ(w->HelpContext(), res::HELP_3D);
        GetGLViewTestHooks() = GLViewTestHooks();
        ResetWorkspace();
        EXPECT_TRUE(Doc().m_aPhotometries.empty());
    }
    // A window made afterwards draws as usual.
    const int id = AddLambertian("gl.cib", 1000);
    C3DViewDlg* page = Show3DPage(id);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->View()->IsAvailable());
    EXPECT_TRUE(Picture(*page->View()).IsOk());
}

// A pack's texts are already in its language: the Spanish pack calls the
// zoom group "Zoom", and that is what shows, not the toolkit's own Spanish
// for the English word.
TEST_F(View3DTest, TheZoomGroupShowsThePacksOwnLabel)
{
    ASSERT_EQ(wxGetApp().LanguagePack().Code(), "ESN");
    const int id = AddLambertian("lambert.cib", 1000);
    C3DViewDlg* page = Show3DPage(id);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(FromWx(GroupLabelOf(*page, res::IDC_3D_ZOOM_IN)), "Zoom");
    EXPECT_EQ(FromWx(GroupLabelOf(*page, res::IDC_3D_FREE)), "Vista");
    SetChecked(id, true);
    WithComparison([](CCompara3DDlg& dlg) {
        EXPECT_EQ(FromWx(GroupLabelOf(dlg, res::IDC_3D_ZOOM_IN)), "Zoom");
    });
}
