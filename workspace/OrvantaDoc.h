#pragma once
// The workspace: every open photometry, the ids that bind each to its window
// and its tree item, the snapshot undo, and the commands that open, save and
// close photometries. The document knows the windows only through
// CWorkspaceHost and CPhotometryWindow, so all of this runs without a display.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "workspace/Undo.h"
#include "workspace/WorkspaceHost.h"
#include "model/Array.h"
#include "model/Fotometria.h"
#include "calc/Orientacion.h"

class CModelo;

// Tree image of a photometry by its format family.
int FormatImage(int format);
// The extension a file of the format is written with ("cib", "ldt", "ies",
// "phl"); empty for OSTELUX, which is only read.
std::string FormatExtension(int format);
// "Fotomet" + id + the extension of the format (none for OSTELUX).
std::string DefaultPhotometryName(int id, int format);
// The path a photometry is written to: its folder with a separator, then its
// file name.
std::string PhotometryPath(const CFotometria& photometry);
// True when the file exists and may be opened for reading and writing.
bool IsWritableFile(const std::string& path);

class COrvantaDoc : public CUndo
{
public:
    explicit COrvantaDoc(CWorkspaceHost& host);
    ~COrvantaDoc() override;

    // ---- lookups
    CFotometria* FindPhotometry(int id) const;
    int FindPhotometryIndex(int id) const;
    virtual int GetNextPhotometryId();
    // The open photometry whose path equals `path` exactly; null when none.
    CFotometria* FindOpenPhotometry(const std::string& path) const;

    // Gives the photometry an id, a window at the next cascade position and
    // a tree item; takes ownership. Neither the modified flag nor a
    // checkpoint.
    CFotometria& AddPhotometry(std::unique_ptr<CFotometria> photometry);

    // ---- opening
    // File Open: asks for files, reads each, one checkpoint.
    void OnFileOpen();
    // Reads the files in order; those that cannot be read are dropped without
    // a message, those already open only have their window activated.
    // Records one checkpoint. Returns how many were added.
    int OpenFiles(const std::vector<std::string>& paths);
    // One file from the command line, a dropped file or the recent list:
    // true when it was added (with a checkpoint of its own).
    bool OnOpenDocument(const std::string& path);
    enum class OpenResult { Opened, AlreadyOpen, Failed };
    // Opening by path: an already open path only activates its window.
    // `path` is made absolute and normalised first.
    OpenResult OpenDocumentFile(const std::string& path);

    // ---- undo
    void OnEditUndo();
    void OnEditRedo();

    // ---- saving and closing
    bool SaveModifiedPhotometry(CFotometria* photometry);
    void OnFileSave();
    void OnFileSaveAs();
    void OnSaveToFolder();
    void OnFileClose();        // the checked photometries
    void OnCloseAll();
    // Closes every photometry when the main frame closes; false when the
    // user cancelled (the program keeps running) or the workspace is busy.
    bool OnCloseDocument();
    // A photometry window asked to be closed.
    void ClosePhotometry(int id);
    // Photometry windows may ask while files are being opened: those
    // requests wait until the workspace is idle again.
    void RequestClosePhotometry(int id);

    // ---- state for the user interface
    bool IsBusy() const { return m_nBusy > 0; }
    bool AnyPhotometry() const { return !m_aPhotometries.empty(); }
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

    // Refreshes the pages of every photometry window.
    void RefreshAllWindows();

    // Builds every photometry window and the tree anew from a snapshot,
    // once the windows' resources have changed (a language switch): records
    // two checkpoints, lets the host replace its tree (`rebuildTree`), takes
    // every window away and undoes once, so that the snapshot recreates each
    // photometry with its id, name, modified flag and check state in a new
    // window; Redo then restores the same state. Should the snapshot not
    // read back, the photometries are kept, given new windows and their tree
    // items, the failure is reported, and the result is false.
    bool RebuildFromSnapshot(const std::function<void()>& rebuildTree);

    // ---- table tools, tree and workspace commands (workspace/DocTools.cpp)

    // ---- transforms: orientation, subtraction, new grids, conversion
    //      (workspace/DocTransforms.cpp)

    // ---- header editing (workspace/DocHeaders.cpp)

    // ---- comparisons and characteristic sheets (workspace/DocSheets.cpp)
    // The characteristics command: enabled while the workspace holds a
    // photometry and exactly one tree item is checked.
    bool CanShowCharacteristics() const;
    // The sheet a choice of the sheet dialog stands for: 0 interior, 1
    // floodlight, any other value road.
    enum class SheetKind { Interior, Floodlight, Road };
    static SheetKind SheetKindFromChoice(int choice);
    // A model of the first checked photometry (a copy, factors 1), which the
    // sheet documents; null when no item is checked or its id finds no
    // photometry. The photometry itself is only read.
    std::unique_ptr<CModelo> MakeCheckedModel() const;
    // The settings of the sheet calculations. With `roadTable`, the
    // road-surface table of the document's class is loaded from `folder`
    // first when it is not loaded yet; a table that cannot be read is
    // reported (message 65106) and stays all zeros.
    stCalcSettings GetCalcSettings(bool roadTable, const std::string& folder);
    // Loads the table of m_nRoadClass and its Q0; false (with the message
    // to show) when it cannot be read.
    bool LoadRoadTable(const std::string& folder, std::string* message);
    // The photometries of the checked items, in tree order (the first
    // photometry with each item's id).
    std::vector<CFotometria*> GetCheckedPhotometries() const;
    // The comparison table: the labels of its rows and the column of one
    // photometry, computed on a copy so that the workspace does not change.
    static constexpr int kComparisonRows = 25;
    static std::vector<std::string> ComparisonLabels();
    static std::vector<std::string> ComparisonColumn(const CFotometria& photometry);

    // ---- snapshot
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;

    CPhotometryArray m_aPhotometries;   // in the order added
    int m_nLastId = 0;
    // Windows kept while a snapshot is read, until each finds its photometry.
    std::vector<FotometWndPtr<CPhotometryWindow>> m_aParkedDlgs;
    // Road surface of the luminance calculations (class C2).
    int m_nRoadClass = 9;
    double m_dRoadQ0 = 0.07;
    Matrix m_mRoadTable;

private:
    CPhotometryWindow* CreateWindowFor(CFotometria& photometry, bool sizeToCascade);
    // Reads one file into a new photometry and adds it with its entry in the
    // recent files; false when it cannot be read. No checkpoint.
    bool AddFromFile(const std::string& path);
    // Marks a photometry whose file has gone as modified.
    void MarkIfFileMissing(CFotometria& photometry);
    // Deletes the photometry at `index` with its window.
    void DeletePhotometryAt(int index);
    // Writes the photometry in place; reports a failure.
    bool SaveInPlace(CFotometria& photometry);
    // Writes the photometry to `path`; only a successful write changes its
    // folder and name. Reports a failure.
    bool SaveTo(CFotometria& photometry, const std::string& path);
    // Save As through the dialog; false when cancelled or the write failed.
    bool SaveAsWithDialog(CFotometria& photometry, const std::string& initialFolder,
                          const std::string& initialName);
    // Save As for the photometry of the checked tree item `item`. Once it is
    // written under its new name it joins the recent files, and `item` is
    // replaced by a new checked item in its place.
    void SaveCheckedItemAs(TreeItem& item, CFotometria& photometry,
                           const std::string& initialFolder, const std::string& initialName);
    void RunDeferredCloses();
    // Closes every photometry, the last first, asking to save each modified
    // one (with the wait cursor, when asked). False when the user cancelled:
    // those closed so far stay closed, their tree items go too, and a
    // checkpoint records the state.
    bool CloseEverything(bool waitCursor);

    CWorkspaceHost& m_host;
    std::string m_strTitle;
    int m_nBusy = 0;
    std::vector<int> m_aDeferredCloses;
};
