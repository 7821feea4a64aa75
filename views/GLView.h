#pragma once
// The OpenGL view of photometric solids: in a photometry window's 3D page it
// shows that photometry's solid in red; in the 3D comparison it shows the
// solids of up to three checked photometries in red, green and blue. The
// solids and the two reference frames are kept in display lists, built
// again only when what they show changes; each repaint replays them. The
// mouse turns, pans and moves the camera; three orthographic presets look
// along the axes.
//
// Each view owns its own OpenGL context and makes it current before every
// use, so any number of views may be open at once, wherever their windows
// are. Should OpenGL fail to set up (no pixel format, no context, a context
// that cannot be made current, no display lists), the view says so once in
// its own place and stays empty; the program goes on.

#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/panel.h>

#include "calc/Camera.h"
#include "calc/SolidFrames.h"

class wxGLCanvas;
class wxGLContext;
class wxStaticText;
class wxPaintEvent;
class wxSizeEvent;
class wxMouseEvent;
class wxMouseCaptureLostEvent;
class COrvantaDoc;
class CWorkspaceTree;
class CFotometria;

// The steps at which setting up OpenGL can fail.
enum class GLFailure { None, PixelFormat, Context, MakeCurrent, GenLists };

// Test hooks: a failure forced at one step of the set-up, and a limit on
// the size of the copied picture (0: none), as if larger bitmaps could not
// be had.
struct GLViewTestHooks
{
    GLFailure forceFailure = GLFailure::None;
    int maxCopyWidth = 0;
    int maxCopyHeight = 0;
};
GLViewTestHooks& GetGLViewTestHooks();
// For the tests, once every 3D view is gone: the program as it is before
// its first 3D view is shown, with OpenGL not started.
void ForgetSharedGLContext();

// The photometries of the checked top-level tree items, in tree order, at
// most `max`; the walk stops at an item whose id finds no photometry.
std::vector<CFotometria*> CheckedPhotometries(const COrvantaDoc& doc, const CWorkspaceTree& tree,
                                              int max);

class CGLView : public wxPanel
{
public:
    static constexpr int kSolids = 3;
    // The colours of the solids: red, green, blue.
    static const unsigned char kSolidColours[kSolids][3];

    CGLView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0);
    ~CGLView() override;

    // ---- what is drawn; the host sets these, then calls OnInitialUpdate
    COrvantaDoc* m_pDoc = nullptr;
    // Comparison mode: the checked photometries of the tree (m_pTree);
    // otherwise the photometry with id m_nFotometId in m_pDoc, looked up
    // again whenever the solids are built.
    bool m_bCompare = true;
    CWorkspaceTree* m_pTree = nullptr;
    int m_nFotometId = 0;
    bool m_bShow[kSolids] = {false, false, false};
    // The reference frame: C-gamma (true) or V/H (false).
    bool m_bCGammaFrame = true;

    // Default camera, free view, filled polygons; the solids are built.
    void OnInitialUpdate();
    // The photometries changed: the solids are built again and redrawn.
    void OnUpdate();
    // The solids (and the frame) are built again before the next picture.
    void BuildSolidLists();

    void ZoomIn();
    void ZoomOut();
    void ResetView();
    void SetFreeView();
    void SetTopView();
    void SetFrontView();
    void SetSideView();
    // 0: filled polygons; any other value: polygons as lines.
    void SetSolidMode(int mode);
    int GetPreset() const { return m_Camera.GetPreset(); }
    // The show flags changed: redrawn without building anything again.
    void Redraw();

    // ---- failure
    bool IsAvailable() const { return m_nFailure == GLFailure::None; }
    GLFailure Failure() const { return m_nFailure; }
    // "3D view not available: ..." once it failed; empty otherwise.
    const wxString& FailureText() const { return m_strFailure; }

    // ---- the picture
    // Renders a frame of `width` x `height` pixels (the whole view scaled
    // into it) and reads it back; invalid when the view cannot render (not
    // on screen yet, or OpenGL failed). The screen is left as it was.
    wxImage ReadPicture(int width, int height);
    // The view's size in pixels.
    wxSize PictureSize() const;
    // Draws a picture now and shows it, waiting until it is done; false
    // when the view cannot render.
    bool DrawNow();
    // Sets OpenGL up and builds the solids of a view that has never drawn
    // while it is not shown yet (its window made but off screen), so that
    // showing it only draws; the program's first view also lets the driver
    // prepare its drawing. False when there was nothing to do or it cannot
    // be done off screen.
    bool PrepareOffScreen();
    // The picture for the clipboard: the view's size, or half of it as often
    // as a bitmap that large cannot be had, with the caption of the pack
    // (string 57126) at its top-left corner. Invalid when there is none.
    wxImage CopyPicture();
    // Puts CopyPicture on the clipboard as a bitmap; false when there is no
    // picture or the clipboard cannot be opened (nothing is reported).
    bool CopyToClipboard();

    // Whether OpenGL has been started: the context the views share made,
    // which the first view shown does.
    static bool DriverStarted();

    // ---- for the host and the tests
    CViewCamera& ViewCamera() { return m_Camera; }
    wxGLCanvas* Canvas() const { return m_pCanvas; }
    // Whether the OpenGL context has been made (at the view's first picture).
    bool HasContext() const { return m_pContext != nullptr; }
    // How often the solids were built.
    int SolidBuilds() const { return m_nSolidBuilds; }
    // The id of the photometry in solid list k at the last build, 0 when the
    // list is empty.
    int ListPhotometryId(int k) const { return m_anListIds[k]; }
    // The size of the picture last painted on screen (empty before the
    // first paint).
    wxSize PaintedSize() const { return m_szPainted; }
    // Whether labels could be made (a font and display lists for them).
    bool HasLabels() const { return m_nGlyphBase != 0; }
    // Where the labels of the frame shown stand in a picture of that size,
    // as the view draws them.
    std::vector<PlacedFrameLabel> FrameLabelPlaces(int width, int height) const;
    // Units of the scene per unit of the solids (1000 cd/klm) at the last
    // build.
    double SolidScale() const { return m_dSolidScale; }

private:
    void Fail(GLFailure failure);
    // Makes the context current, setting OpenGL up the first time and
    // building what is out of date; false when nothing can be drawn.
    bool MakeCurrent();
    // With the context current: sets OpenGL up the first time and builds
    // what is out of date; false when nothing can be drawn.
    bool SetUpCurrent();
    // Makes the OpenGL context the first time; false (and the view failed)
    // when the driver gives none.
    bool MakeContext();
    void InitGL();
    void BuildGlyphs();
    void BuildFrameList(unsigned list, bool cGamma);
    void DrawFrameLabels(int width, int height);
    void BuildSolids();
    // Draws one frame into the back buffer.
    void Render(int width, int height);
    // Some drivers (Mesa's software renderer among them) size their buffers
    // to a new window size only at a buffer swap: after a resize one picture
    // is swapped first, so that the next is drawn whole.
    void TakeWindowSize();
    void OnPaint(wxPaintEvent& event);
    void OnCanvasSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxGLCanvas* m_pCanvas = nullptr;
    // The program's one context, shared by every view (see MakeContext).
    std::shared_ptr<wxGLContext> m_pContext;
    wxStaticText* m_pMessage = nullptr;
    CViewCamera m_Camera;

    GLFailure m_nFailure = GLFailure::None;
    wxString m_strFailure;
    bool m_bInitialised = false;   // lists allocated, state set
    bool m_bSolidsDirty = true;
    bool m_bFill = true;
    unsigned m_nListBase = 0;      // 10 lists: 0-2 solids, 3 C-gamma frame, 4 V/H frame
    unsigned m_nGlyphBase = 0;     // 256 lists, one per 8-bit character code
    int m_anGlyphWidth[256] = {};  // advance of each glyph made, pixels
    int m_nGlyphHeight = 0;        // height above the baseline, pixels
    int m_nSolidBuilds = 0;
    wxSize m_szSwapped;            // the view's size at the last buffer swap
    wxSize m_szPainted;
    int m_anListIds[kSolids] = {0, 0, 0};
    double m_dSolidScale = 1.0;
};
