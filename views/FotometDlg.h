#pragma once
// The window of one photometry: a frame inside the main view, cascaded over
// it with the others, with a tab control of four pages (the intensity table,
// the 3D view, the 2D diagrams, the LCS diagram). Its caption is the file
// name, with "*" while the photometry is modified. Closing it only asks the
// main view to close the photometry.

#include <wx/notebook.h>

#include <functional>
#include <vector>

#include "platform/gui/InnerFrame.h"

class COrvantaDoc;

// Sent (queued) by a photometry window to the main frame when it is closed;
// the int is the photometry id.
wxDECLARE_EVENT(ORV_EVT_CLOSE_PHOTOMETRY, wxCommandEvent);
class CPhotometryWindow;
class CGridDlg;
class CFotometria;

// The tab control with its pages, one per slot. A page may be given as the
// way to build it: its tab then holds an empty panel until the page is first
// shown or asked for, and the page is built inside that panel, filling it.
class CTalmTabCtrl : public wxNotebook
{
public:
    static constexpr int kPages = 4;
    using PageBuilder = std::function<wxWindow*(wxWindow* parent)>;

    CTalmTabCtrl(wxWindow* parent, wxWindowID id);
    // The page slots: exactly four.
    void Init();
    // Puts a page into slot `index` and its tab; false for a slot outside
    // the four. A page already in the slot is destroyed.
    bool AddPage(wxWindow* page, const wxString& caption, int index);
    // The same for a page built by `build` when it is first needed.
    bool AddPage(PageBuilder build, const wxString& caption, int index);
    using wxNotebook::AddPage;
    // Called with each page built later, once it stands in its tab.
    void OnPageBuilt(std::function<void(wxWindow* page)> built) { m_onBuilt = std::move(built); }
    // Shows page 0.
    void ShowFirst();
    // The page of slot `index`, built now if it was not yet.
    wxWindow* Page(int index);
    // The page of slot `index` when it has been built, else null.
    wxWindow* BuiltPage(int index) const;
    // Whether slot `index` holds a page waiting to be built.
    bool CanBuild(int index) const;
    // Builds every page not built yet.
    void BuildAll();

protected:
    int DoSetSelection(size_t page, int flags) override;

private:
    bool MayLeave(int page);
    void OnPageChanging(wxBookCtrlEvent& event);
    // Builds the page whose tab is at `position`, if it waits to be built:
    // its tab is about to show.
    void BuildAt(int position);
    // The slot whose tab is at `position`, or -1.
    int SlotAt(int position) const;

    wxWindow* m_apPages[kPages] = {};
    // The panels in the tabs of pages built later, and how to build them.
    wxWindow* m_apHosts[kPages] = {};
    PageBuilder m_builders[kPages];
    std::function<void(wxWindow* page)> m_onBuilt;
};

// What the user has set in a photometry window (views/FotometWndState.h).
struct CFotometWndState;

class CFotometDlg : public CInnerFrame
{
public:
    // Builds the window from its layout (431) and its pages, hidden, inside
    // `parent` (the main view).
    CFotometDlg(COrvantaDoc& doc, int id, wxWindow* parent);
    ~CFotometDlg() override;

    // Builds one page not built yet, or else prepares the 3D view off
    // screen; true while more waits to be done.
    bool BuildNextPage();
    // Whether the pages of the window in front are built at idle time
    // (from the program's first picture on; on unless a test turns it off).
    static void BuildPagesWhenIdle(bool build);
    // Whether the window has been drawn on screen since it was made.
    bool IsDrawn() const { return m_bDrawn; }

    // Caption: the file name, "*" appended while modified.
    void UpdateTitle();
    // Refills every page from the photometry.
    void RefreshPages();
    // The photometry was replaced by a copy holding the same record: the
    // pages follow it without drawing anything again.
    void RebindPhotometry();
    // The table page changed the photometry itself (a cell typed, a paste,
    // a cut): every other page and figure follows it.
    void TableEdited();
    // The help topic of the page shown.
    int HelpContext() const;
    // The smallest client area, in pixels at 96 dpi: every control of every
    // page shows whole in it, in either language, and a window of that size
    // fits the view of a main window of 800 x 600.
    static wxSize LeastClientSize() { return wxSize(570, 430); }

    // What the user has set in the window, and the same set again.
    CFotometWndState SaveState();
    void RestoreState(const CFotometWndState& state);

    int GetFotometId() const { return m_nFotometId; }
    CTalmTabCtrl* Tabs() const { return m_wndTab; }
    CGridDlg* GridPage() const { return m_pGrid; }
    COrvantaDoc& Doc() const { return m_doc; }
    // The photometry with this window's id, looked up again on every use.
    CFotometria* Photometry() const;

    // The object the document owns for this window, which is built inside
    // `parent`, or inside the main view when that is null. Destroying the
    // object hides the window and leaves it to be deleted once the events
    // being handled are done, so that a window may be taken away from
    // inside its own handlers.
    static CPhotometryWindow* Create(COrvantaDoc& doc, int id, wxWindow* parent = nullptr);
    // Name of the window that photometry windows are built inside.
    static constexpr const char* kViewName = "OrvantaView";

    // The clipboard and undo commands of the window: while a table cell is
    // being typed into they act on its text, otherwise on the table's cells
    // and the workspace. Also reached from the main frame's Edit menu.
    void OnEditCommand(wxCommandEvent& event);
    void OnUpdateEditCommand(wxUpdateUIEvent& event);
    void OnUndoRedo(wxCommandEvent& event);
    void OnUpdateUndoRedo(wxUpdateUIEvent& event);
    // Ctrl+S: saves this window's photometry.
    void OnSave(wxCommandEvent& event);

private:
    void OnClose(wxCloseEvent& event);
    void OnCloseKey(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnHelpKey(wxHelpEvent& event);
    // The client size the window opens with: every control of every page
    // must show whole.
    wxSize OpeningClientSize(wxWindow* content);

    COrvantaDoc& m_doc;
    int m_nFotometId;
    CTalmTabCtrl* m_wndTab = nullptr;
    CGridDlg* m_pGrid = nullptr;
    bool m_bDrawn = false;

    wxDECLARE_EVENT_TABLE();
};

// Keeps what the user has set in each photometry window inside `view`
// while the windows are made anew from another language's layouts, and
// gives it back to the new window of the same photometry when it goes.
class CKeepPhotometryWindows
{
public:
    explicit CKeepPhotometryWindows(wxWindow& view);
    ~CKeepPhotometryWindows();
    CKeepPhotometryWindows(const CKeepPhotometryWindows&) = delete;
    CKeepPhotometryWindows& operator=(const CKeepPhotometryWindows&) = delete;

private:
    wxWindow& m_view;
    std::vector<CFotometWndState> m_states;
};
