#pragma once
// The open dialog of File Open: the system's file chooser with a preview
// panel below its file list. Whenever the selection comes to rest on one
// file, the panel reads that file into a photometry of its own and draws a
// polar and a cartesian diagram of it with its header figures; several
// files, a file too large, or one that cannot be read show a message
// instead. The dialog never touches the workspace: the command reads the
// chosen paths afterwards and opens them itself.

#include <string>

#include <wx/filedlg.h>
#include <wx/panel.h>

#include "diagrams/FilePreview.h"

class wxStaticText;
class CDiagramArea;

// The panel the chooser hosts below its file list.
class CFotometPreviewPanel : public wxPanel
{
public:
    explicit CFotometPreviewPanel(wxWindow* parent);

    // Shows `path` (read at once); an empty path clears the panes.
    void ShowFile(const std::string& path);
    void ShowSeveral();
    const CFilePreview& Preview() const { return m_preview; }
    CDiagramArea* PolarArea() const { return m_wndPolar; }
    CDiagramArea* CartesianArea() const { return m_wndCartesian; }
    wxString InfoText() const;
    // Number of files read so far (several selection changes in a row are
    // read once, for the last).
    int LoadCount() const { return m_nLoads; }

private:
    // The chooser's selection changed: read the file it rests on once the
    // events queued meanwhile have been handled.
    void OnSelectionMaybeChanged(wxUpdateUIEvent& event);
    void LoadPending();
    void Shown();
    // The height the header figures have above the Help button; 0 before
    // the panel is laid out.
    int InfoRoom() const;
    wxFileDialog* Dialog() const;

    CFilePreview m_preview;
    CDiagramArea* m_wndPolar = nullptr;
    CDiagramArea* m_wndCartesian = nullptr;
    wxStaticText* m_txtInfo = nullptr;
    std::string m_strSelection;   // what the chooser last reported
    std::string m_strPending;     // the file to read next
    bool m_bLoadQueued = false;
    int m_nLoads = 0;
};

class CFotometFileDlg : public wxFileDialog
{
public:
    // An open dialog for several files, with the filter list of the
    // language pack, starting in `folder` (the last one used).
    CFotometFileDlg(wxWindow* parent, const wxString& folder);

    // The preview panel while the dialog is shown; null before.
    CFotometPreviewPanel* PreviewPanel() const;

    // The filter list of the language pack, as the dialog takes it: one
    // text of "description|pattern|" pairs, however long.
    static wxString Filter();
};
