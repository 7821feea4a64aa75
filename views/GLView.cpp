#include "views/GLView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/glcanvas.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#if defined(__WXGTK__)
#include <gtk/gtk.h>
#endif

#include "calc/DrawSink.h"
#include "calc/SolidFrames.h"
#include "model/Fotometria.h"
#include "platform/StringTable.h"
#include "platform/gui/WxText.h"
#include "res/Resource3D.h"
#include "views/GLSink.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/WorkspaceTree.h"

namespace {

constexpr int kLists = 10;
constexpr int kGlyphLists = 256;
constexpr int kCGammaFrameList = 3;
constexpr int kVHFrameList = 4;

// The texts of a frame's labels as the 8-bit codes the glyph lists are
// numbered by (the degree mark is 0xBA).
std::string Latin1(const std::string& utf8)
{
    const wxString text = wxString::FromUTF8(utf8.c_str());
    const wxCharBuffer bytes = text.mb_str(wxConvISO8859_1);
    return std::string(bytes.data(), bytes.length());
}

// One OpenGL context for every 3D view of the program. Setting up a
// context of its own costs a view more than all else it does before its
// first picture (the driver prepares its drawing for each context anew), so
// the first view makes it and every later one draws with it. It lives
// until the program's main window goes, not with the views: a workspace
// closed and opened again does not pay it twice. Display lists of views
// destroyed while their canvas was off screen, when the context could not
// be made current for them, are deleted the next time it is.
struct SharedGL
{
    std::shared_ptr<wxGLContext> context;
    bool warmed = false;   // the driver has drawn with it once
    std::vector<std::pair<unsigned, int>> listsToDelete;   // first list, count
};

SharedGL& Shared()
{
    static SharedGL shared;
    return shared;
}

void DeleteLists(unsigned base, int count)
{
    if (base != 0)
        glDeleteLists(base, count);
}

// The lists of views gone, once `current` (made current) is the context
// they were made in.
void DeleteListsLeft(const std::shared_ptr<wxGLContext>& current)
{
    if (Shared().context != current)
        return;
    for (const auto& [base, count] : Shared().listsToDelete)
        DeleteLists(base, count);
    Shared().listsToDelete.clear();
}

} // namespace

const unsigned char CGLView::kSolidColours[kSolids][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

GLViewTestHooks& GetGLViewTestHooks()
{
    static GLViewTestHooks hooks;
    return hooks;
}

void ForgetSharedGLContext()
{
    Shared().context.reset();
    Shared().listsToDelete.clear();
    Shared().warmed = false;
}

bool CGLView::DriverStarted()
{
    return Shared().context != nullptr;
}

std::vector<CFotometria*> CheckedPhotometries(const COrvantaDoc& doc, const CWorkspaceTree& tree,
                                              int max)
{
    std::vector<CFotometria*> found;
    for (TreeItem item = GetFirstCheckedItem(tree); item && static_cast<int>(found.size()) < max;
         item = GetNextCheckedItem(tree, item)) {
        CFotometria* p = doc.FindPhotometry(tree.GetItemData(item));
        if (!p)
            break;
        found.push_back(p);
    }
    return found;
}

// ------------------------------------------------------------ set-up

CGLView::CGLView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pMessage = new wxStaticText(this, wxID_ANY, wxString());
    m_pMessage->Hide();

    const GLViewTestHooks& hooks = GetGLViewTestHooks();
    wxGLAttributes attrs;
    attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    if (hooks.forceFailure == GLFailure::PixelFormat || !wxGLCanvas::IsDisplaySupported(attrs)) {
        Fail(GLFailure::PixelFormat);
    } else {
        m_pCanvas = new wxGLCanvas(this, attrs, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxFULL_REPAINT_ON_RESIZE);
        sizer->Add(m_pCanvas, 1, wxEXPAND);
        // The context is made when the view first draws (MakeCurrent): a
        // view that is never shown, such as the 3D page of a window opened
        // on another page, never loads the OpenGL driver.
        m_pCanvas->Bind(wxEVT_PAINT, &CGLView::OnPaint, this);
        // The whole picture is drawn on every paint: nothing to erase.
        m_pCanvas->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
        m_pCanvas->Bind(wxEVT_SIZE, &CGLView::OnCanvasSize, this);
        m_pCanvas->Bind(wxEVT_LEFT_DOWN, &CGLView::OnMouse, this);
        m_pCanvas->Bind(wxEVT_LEFT_UP, &CGLView::OnMouse, this);
        m_pCanvas->Bind(wxEVT_MOTION, &CGLView::OnMouse, this);
        m_pCanvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CGLView::OnCaptureLost, this);
    }
    sizer->Add(m_pMessage, 1, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
}

CGLView::~CGLView()
{
    if (m_pCanvas && m_pCanvas->HasCapture())
        m_pCanvas->ReleaseMouse();
    // Only what was allocated; the context outlives the view.
    if (m_bInitialised && m_pContext) {
        if (m_pCanvas && m_pCanvas->GetXWindow() != 0 && m_pCanvas->SetCurrent(*m_pContext)) {
            DeleteLists(m_nListBase, kLists);
            DeleteLists(m_nGlyphBase, kGlyphLists);
        } else if (Shared().context == m_pContext) {
            Shared().listsToDelete.emplace_back(m_nListBase, kLists);
            Shared().listsToDelete.emplace_back(m_nGlyphBase, kGlyphLists);
        }
    }
    m_pContext.reset();
}

void CGLView::Fail(GLFailure failure)
{
    if (m_nFailure != GLFailure::None)
        return;
    m_nFailure = failure;
    unsigned reason = res::IDS_GL_NO_PIXEL_FORMAT;
    switch (failure) {
    case GLFailure::Context: reason = res::IDS_GL_NO_CONTEXT; break;
    case GLFailure::MakeCurrent: reason = res::IDS_GL_NOT_CURRENT; break;
    case GLFailure::GenLists: reason = res::IDS_GL_NO_LISTS; break;
    default: break;
    }
    std::string text = FormatResString(res::IDS_GL_NOT_AVAILABLE, LoadResString(reason));
    if (text.empty())
        text = "3D view not available";
    m_strFailure = ToWx(text);
    if (m_pCanvas) {
        if (m_pCanvas->HasCapture())
            m_pCanvas->ReleaseMouse();
        m_pCanvas->Hide();
    }
    m_pMessage->SetLabel(m_strFailure);
    m_pMessage->Show();
    Layout();
}

bool CGLView::MakeCurrent()
{
    if (!IsAvailable() || !m_pCanvas || !m_pCanvas->IsShownOnScreen() || !MakeContext())
        return false;
    const bool current = GetGLViewTestHooks().forceFailure != GLFailure::MakeCurrent &&
                         m_pCanvas->SetCurrent(*m_pContext);
    if (!current) {
        // Once the view has drawn, a passing failure only skips a picture.
        if (!m_bInitialised)
            Fail(GLFailure::MakeCurrent);
        return false;
    }
    return SetUpCurrent();
}

bool CGLView::SetUpCurrent()
{
    DeleteListsLeft(m_pContext);
    if (!m_bInitialised) {
        InitGL();
        if (!IsAvailable())
            return false;
    }
    if (m_bSolidsDirty)
        BuildSolids();
    return true;
}

bool CGLView::MakeContext()
{
    if (m_pContext)
        return true;
    if (GetGLViewTestHooks().forceFailure == GLFailure::Context) {
        Fail(GLFailure::Context);
        return false;
    }
    SharedGL& shared = Shared();
    if (!shared.context) {
        auto context = std::make_shared<wxGLContext>(m_pCanvas);
        if (!context->IsOK()) {
            Fail(GLFailure::Context);
            return false;
        }
        // Let go with the main window, while the display is still there.
        wxWindow* top = wxGetTopLevelParent(m_pCanvas);
        if (!top) {
            m_pContext = context;   // no window to outlive: this view's own
            return true;
        }
        shared.context = context;
        top->Bind(wxEVT_DESTROY, [top](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetEventObject() == top) {
                Shared().context.reset();
                Shared().listsToDelete.clear();
                Shared().warmed = false;
            }
        });
    }
    m_pContext = shared.context;
    return true;
}

void CGLView::InitGL()
{
    m_nListBase = GetGLViewTestHooks().forceFailure == GLFailure::GenLists ? 0 : glGenLists(kLists);
    if (m_nListBase == 0) {
        Fail(GLFailure::GenLists);
        return;
    }
    m_bInitialised = true;

    // The light is set while the modelview is the identity, so it stays
    // with the viewer: whatever faces the eye is lit.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat ambient[] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat position[] = {10.0f, 10.0f, 1000.0f, 0.0f};
    const GLfloat modelAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    // Each solid keeps its own colour under the light.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // See-through solids, so that up to three can be compared; no depth
    // test, which would hide a solid inside another.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    BuildGlyphs();
    BuildFrameList(m_nListBase + kCGammaFrameList, true);
    BuildFrameList(m_nListBase + kVHFrameList, false);
    for (int k = 0; k < kSolids; ++k) {
        glNewList(m_nListBase + static_cast<unsigned>(k), GL_COMPILE);
        glEndList();
    }
}

void CGLView::BuildGlyphs()
{
    // The characters the labels use, each a bitmap of the program's own
    // rendering of a sans-serif font, in the list of its 8-bit code.
    std::string needed;
    for (const ReferenceFrame& frame : {CGammaFrame(), VHFrame()})
        for (const FrameLabel& label : frame.labels)
            needed += Latin1(label.text);
    std::sort(needed.begin(), needed.end());
    needed.erase(std::unique(needed.begin(), needed.end()), needed.end());

    m_nGlyphBase = glGenLists(kGlyphLists);
    if (m_nGlyphBase == 0)
        return;   // the view goes on without labels
    std::fill(std::begin(m_anGlyphWidth), std::end(m_anGlyphWidth), 0);
    const wxFont font(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
    for (char c : needed) {
        const unsigned char code = static_cast<unsigned char>(c);
        const wxString text(wxUniChar(static_cast<unsigned>(code)));
        wxBitmap bitmap(1, 1, 24);
        wxMemoryDC dc(bitmap);
        dc.SetFont(font);
        wxCoord w = 0, h = 0, descent = 0;
        dc.GetTextExtent(text, &w, &h, &descent);
        if (w <= 0 || h <= 0)
            continue;
        dc.SelectObject(wxNullBitmap);
        bitmap = wxBitmap(w, h, 24);
        dc.SelectObject(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(text, 0, 0);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        // OpenGL's bitmaps run bottom row first, eight pixels a byte.
        const int stride = (w + 7) / 8;
        std::vector<GLubyte> bits(static_cast<size_t>(stride * h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (image.GetRed(x, y) > 127)
                    bits[static_cast<size_t>((h - 1 - y) * stride + x / 8)] |=
                        static_cast<GLubyte>(0x80 >> (x % 8));
        glNewList(m_nGlyphBase + code, GL_COMPILE);
        glBitmap(w, h, 0.0f, static_cast<GLfloat>(descent), static_cast<GLfloat>(w), 0.0f, bits.data());
        glEndList();
        m_anGlyphWidth[code] = w;
        m_nGlyphHeight = std::max(m_nGlyphHeight, static_cast<int>(h - descent));
    }
}

void CGLView::BuildFrameList(unsigned list, bool cGamma)
{
    const ReferenceFrame frame = cGamma ? CGammaFrame() : VHFrame();
    glNewList(list, GL_COMPILE);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_LIST_BIT);
    // The frame keeps its plain colours whatever the light.
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    for (const FramePolyline& line : frame.lines) {
        glColor3ub(ColourRed(line.colour), ColourGreen(line.colour), ColourBlue(line.colour));
        if (line.stippled) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0xFF00);
        } else {
            glDisable(GL_LINE_STIPPLE);
        }
        glBegin(line.closed ? GL_LINE_LOOP : GL_LINE_STRIP);
        for (const CPunto3D& p : line.points)
            glVertex3d(p.m_dX, p.m_dY, p.m_dZ);
        glEnd();
    }
    // The labels are placed anew for every picture (DrawFrameLabels): where
    // they stand depends on the view.
    glPopAttrib();
    glEndList();
}

std::vector<PlacedFrameLabel> CGLView::FrameLabelPlaces(int width, int height) const
{
    const ReferenceFrame frame = m_bCGammaFrame ? CGammaFrame() : VHFrame();
    std::vector<LabelSize> sizes;
    for (const FrameLabel& label : frame.labels) {
        int w = 0;
        for (char c : Latin1(label.text))
            w += m_anGlyphWidth[static_cast<unsigned char>(c)];
        sizes.push_back(LabelSize{w, m_nGlyphHeight});
    }
    return PlaceFrameLabels(frame, sizes, m_Camera.Projection(), m_Camera.Modelview(), width, height);
}

void CGLView::DrawFrameLabels(int width, int height)
{
    if (!m_nGlyphBase)
        return;
    const ReferenceFrame frame = m_bCGammaFrame ? CGammaFrame() : VHFrame();
    const std::vector<PlacedFrameLabel> places = FrameLabelPlaces(width, height);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIST_BIT);
    glDisable(GL_LIGHTING);
    glColor3ub(0, 0, 0);
    glListBase(m_nGlyphBase);
    for (std::size_t i = 0; i < frame.labels.size() && i < places.size(); ++i) {
        const PlacedFrameLabel& place = places[i];
        if (!place.visible)
            continue;
        const FrameLabel& label = frame.labels[i];
        const std::string codes = Latin1(label.text);
        int w = 0;
        for (char c : codes)
            w += m_anGlyphWidth[static_cast<unsigned char>(c)];
        glRasterPos3d(label.anchor.m_dX, label.anchor.m_dY, label.anchor.m_dZ);
        // From the anchor to the text's start: an empty bitmap that only
        // moves the raster position.
        static const GLubyte kNothing = 0;
        glBitmap(1, 1, 0.0f, 0.0f, static_cast<GLfloat>(place.x - place.anchorX - w / 2.0),
                 static_cast<GLfloat>(place.y - place.anchorY - m_nGlyphHeight / 2.0), &kNothing);
        glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
    }
    glPopAttrib();
}

void CGLView::BuildSolids()
{
    m_bSolidsDirty = false;
    ++m_nSolidBuilds;
    std::vector<CFotometria*> shown;
    if (m_bCompare) {
        if (m_pDoc && m_pTree)
            shown = CheckedPhotometries(*m_pDoc, *m_pTree, kSolids);
    } else if (m_pDoc) {
        if (CFotometria* p = m_pDoc->FindPhotometry(m_nFotometId))
            shown.push_back(p);
        m_bShow[0] = true;
    }
    // The solids are drawn to one scale that brings the farthest point of
    // any of them onto the reference frame's circle, whatever their
    // intensities (OpenGL's floats would not hold 1e300 cd/klm either).
    // The scene is then the sphere about the lamp point that holds the
    // solids and the frame with its labels: fitted to it, the camera shows
    // every side of it whole as it turns about the lamp point.
    CExtentSink extent;
    for (const CFotometria* p : shown)
        p->DrawSolid(extent, 0);
    const double farthest = extent.Farthest();
    const double scale = farthest > 0.0 && std::isfinite(farthest) ? kFrameRadius / farthest : 1.0;
    m_dSolidScale = scale;
    SceneSphere scene;
    scene.radius = kFrameRadius;
    for (const ReferenceFrame& frame : {CGammaFrame(), VHFrame()}) {
        for (const FramePolyline& line : frame.lines)
            for (const CPunto3D& p : line.points)
                scene.radius = std::max(scene.radius, std::hypot(p.m_dX, p.m_dY, p.m_dZ));
        for (const FrameLabel& label : frame.labels)
            scene.radius = std::max(scene.radius,
                                    std::hypot(label.anchor.m_dX, label.anchor.m_dY, label.anchor.m_dZ));
    }
    m_Camera.SetScene(scene);
    for (int k = 0; k < kSolids; ++k) {
        const bool filled = k < static_cast<int>(shown.size());
        glNewList(m_nListBase + static_cast<unsigned>(k), GL_COMPILE);
        if (filled) {
            const unsigned char* c = kSolidColours[k];
            CGLSink sink(scale);
            shown[static_cast<size_t>(k)]->DrawSolid(sink, MakeColour(c[0], c[1], c[2]));
            sink.Flush();
        }
        glEndList();
        m_anListIds[k] = filled ? shown[static_cast<size_t>(k)]->m_nId : 0;
        // A position the photometries no longer reach is empty and hidden:
        // a solid that was closed or unchecked never shows again.
        if (!filled)
            m_bShow[k] = false;
    }
}

// ------------------------------------------------------------ operations

void CGLView::OnInitialUpdate()
{
    m_Camera.Camera().m_nMode = 1;
    m_Camera.SetDefaultCamera();
    m_bFill = true;
    if (m_Camera.IsPreset())
        m_Camera.SetFreeView();
    OnUpdate();
}

void CGLView::OnUpdate()
{
    BuildSolidLists();
}

void CGLView::BuildSolidLists()
{
    m_bSolidsDirty = true;
    Redraw();
}

void CGLView::Redraw()
{
    if (m_pCanvas && IsAvailable())
        m_pCanvas->Refresh(false);
}

void CGLView::ZoomIn()
{
    m_Camera.ZoomIn();
    Redraw();
}

void CGLView::ZoomOut()
{
    m_Camera.ZoomOut();
    Redraw();
}

void CGLView::ResetView()
{
    m_Camera.ResetView();
    Redraw();
}

void CGLView::SetFreeView()
{
    m_Camera.SetFreeView();
    Redraw();
}

void CGLView::SetTopView()
{
    m_Camera.SetPreset(CViewCamera::Top);
    Redraw();
}

void CGLView::SetFrontView()
{
    m_Camera.SetPreset(CViewCamera::Front);
    Redraw();
}

void CGLView::SetSideView()
{
    m_Camera.SetPreset(CViewCamera::Side);
    Redraw();
}

void CGLView::SetSolidMode(int mode)
{
    // The polygon mode is set for every picture; the lists stay as they are.
    m_bFill = mode == 0;
    Redraw();
}

// ------------------------------------------------------------ drawing

void CGLView::Render(int width, int height)
{
    glViewport(0, 0, width, height);
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    glClearColor(0.8f * window.Red() / 255.0f, 0.8f * window.Green() / 255.0f,
                 0.8f * window.Blue() / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(m_Camera.Projection().data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m_Camera.Modelview().data());
    glDrawBuffer(GL_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, m_bFill ? GL_FILL : GL_LINE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
    glCallList(m_nListBase + (m_bCGammaFrame ? kCGammaFrameList : kVHFrameList));
    DrawFrameLabels(width, height);
    for (int k = 0; k < kSolids; ++k)
        if (m_bShow[k])
            glCallList(m_nListBase + static_cast<unsigned>(k));
}

wxSize CGLView::PictureSize() const
{
    if (!m_pCanvas)
        return wxSize();
    const wxSize size = m_pCanvas->GetClientSize();
    const double scale = m_pCanvas->GetContentScaleFactor();
    return wxSize(static_cast<int>(size.x * scale), static_cast<int>(size.y * scale));
}

void CGLView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(m_pCanvas);
    if (!MakeCurrent())
        return;
    TakeWindowSize();
    const wxSize size = PictureSize();
    Render(size.x, size.y);
    m_pCanvas->SwapBuffers();
    m_szPainted = size;
}

void CGLView::TakeWindowSize()
{
    const wxSize size = PictureSize();
    if (size == m_szSwapped)
        return;
    Render(size.x, size.y);
    m_pCanvas->SwapBuffers();
    m_szSwapped = size;
}

bool CGLView::PrepareOffScreen()
{
    // Only a view that has not been set up: one that has redraws a changed
    // photometry when it is shown, instead of at every edit.
    if (m_bInitialised || !IsAvailable() || !m_pCanvas || m_pCanvas->IsShownOnScreen() ||
        GetGLViewTestHooks().forceFailure != GLFailure::None)
        return false;
#if defined(__WXGTK__)
    // A page not shown yet has no window of the display's; it may have one
    // without showing it.
    if (m_pCanvas->GetXWindow() == 0 && m_pCanvas->GetHandle())
        gtk_widget_realize(m_pCanvas->GetHandle());
#endif
    if (m_pCanvas->GetXWindow() == 0 || !MakeContext() || !m_pCanvas->SetCurrent(*m_pContext) ||
        !SetUpCurrent())
        return false;
    // The buffers sized to the page as it will show (nothing of it shows
    // off screen), and the driver's drawing prepared by the first view.
    TakeWindowSize();
    if (!Shared().warmed) {
        glFinish();
        Shared().warmed = Shared().context == m_pContext;
    }
    return true;
}

bool CGLView::DrawNow()
{
    if (!MakeCurrent())
        return false;
    TakeWindowSize();
    const wxSize size = PictureSize();
    Render(size.x, size.y);
    m_pCanvas->SwapBuffers();
    glFinish();
    return true;
}

void CGLView::OnCanvasSize(wxSizeEvent& event)
{
    const wxSize size = m_pCanvas->GetClientSize();
    m_Camera.Resize(size.x, size.y);
    m_pCanvas->Refresh(false);
    event.Skip();
}

wxImage CGLView::ReadPicture(int width, int height)
{
    const wxSize full = PictureSize();
    if (width <= 0 || height <= 0 || width > full.x || height > full.y || !MakeCurrent())
        return wxImage();
    wxImage image;
    if (!image.Create(width, height, false))
        return wxImage();
    std::vector<unsigned char> pixels;
    try {
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    } catch (const std::bad_alloc&) {
        return wxImage();
    }
    TakeWindowSize();
    Render(width, height);
    glFinish();
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom up.
    unsigned char* out = image.GetData();
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    out + static_cast<size_t>(y) * row);
    // The back buffer now holds this picture; the screen gets its own again.
    m_pCanvas->Refresh(false);
    return image;
}

wxImage CGLView::CopyPicture()
{
    const GLViewTestHooks& hooks = GetGLViewTestHooks();
    wxSize size = PictureSize();
    if (!MakeCurrent())
        return wxImage();
    // Half the size, as often as a picture that large cannot be had; the
    // picture drawn is always the size obtained, so nothing is cut off.
    wxImage image;
    while (size.x >= 1 && size.y >= 1) {
        const bool allowed = (hooks.maxCopyWidth <= 0 || size.x <= hooks.maxCopyWidth) &&
                             (hooks.maxCopyHeight <= 0 || size.y <= hooks.maxCopyHeight);
        if (allowed) {
            image = ReadPicture(size.x, size.y);
            if (image.IsOk())
                break;
        }
        if (size.x == 1 || size.y == 1)
            return wxImage();
        size = wxSize(size.x / 2, size.y / 2);
    }
    if (!image.IsOk())
        return image;

    const std::string caption = LoadResString(res::IDS_VIEW3D_CAPTION);
    if (!caption.empty()) {
        wxBitmap bitmap(image);
        wxMemoryDC dc(bitmap);
        const int height = static_cast<int>(std::min(image.GetWidth() / 30, 20) * 0.8);
        if (height > 0) {
            dc.SetFont(wxFont(wxFontInfo(wxSize(0, height)).Family(wxFONTFAMILY_SWISS)));
            dc.SetTextForeground(*wxBLACK);
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            dc.DrawText(ToWx(caption), 0, 0);
        }
        dc.SelectObject(wxNullBitmap);
        image = bitmap.ConvertToImage();
    }
    return image;
}

bool CGLView::CopyToClipboard()
{
    const wxImage image = CopyPicture();
    if (!image.IsOk())
        return false;
    if (!wxTheClipboard->Open())
        return false;
    wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
    wxTheClipboard->Close();
    return true;
}

// ------------------------------------------------------------ mouse

void CGLView::OnMouse(wxMouseEvent& event)
{
    const wxPoint p = event.GetPosition();
    if (event.LeftDown()) {
        m_pCanvas->SetFocus();
        m_Camera.ButtonDown(p.x, p.y);
        if (m_Camera.IsDragging() && !m_pCanvas->HasCapture())
            m_pCanvas->CaptureMouse();
    } else if (event.LeftUp()) {
        m_Camera.ButtonUp();
        if (m_pCanvas->HasCapture())
            m_pCanvas->ReleaseMouse();
    } else if (event.Dragging() || event.Moving()) {
        if (m_Camera.Drag(p.x, p.y, event.LeftIsDown(), event.RightIsDown(), event.ControlDown()))
            Redraw();
    }
    event.Skip();
}

void CGLView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_Camera.ButtonUp();
}
