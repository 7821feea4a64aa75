#pragma once
// The workspace: every open photometry, the ids that bind each to its window
// and its tree item, the snapshot undo, and the commands that open, save and
// close photometries. The document knows the windows only through
// CWorkspaceHost and CPhotometryWindow, so all of this runs without a display.

#include <functional>
#include <memory>
#include <string>
#include <utility>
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

struct BatchEditSettings;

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
    // Reads the files in order; those already open only have their window
    // activated. Those that cannot be read are left out and reported in one
    // message at the end, each with the reason its reader gave. Records one
    // checkpoint. Returns how many were added.
    int OpenFiles(const std::vector<std::string>& paths);
    // One file from the command line, a dropped file or the recent list:
    // true when it was added (with a checkpoint of its own); when it cannot
    // be read, the message says why.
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
    // Save from a photometry's own window (Ctrl+S there): that photometry
    // alone, in place when its file may be written, else through Save As,
    // after which its tree item takes the new name and keeps its check box.
    // One checkpoint.
    void OnSavePhotometry(int id);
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

    // After a command that failed half-way (an exception escaped it): the
    // photometries, their windows and the tree as the last checkpoint
    // recorded them, the check boxes as the user left them. True when
    // anything had to be put back.
    bool RecoverFromFault();

    // ---- table tools, tree and workspace commands (workspace/DocTools.cpp)
    // Commands over the checked photometries check each first: one that
    // cannot be processed is left as it is and named in one message at the
    // end. Each photometry changed gets its modified flag and its pages
    // refilled; one checkpoint follows when anything changed.

    // Adds a photometry made from another (a copy, a symmetry, a new grid):
    // it gets the name "Fotomet" + id + the extension of its format in the
    // folder it carries, its window and an unchecked tree item, and starts
    // modified. No checkpoint.
    CFotometria& AddDerivedPhotometry(std::unique_ptr<CFotometria> photometry);
    // Photometries of the checked tree items, in tree order; items whose id
    // finds none are passed over.
    std::vector<CFotometria*> CheckedPhotometries() const;
    // Whether the commands on checked photometries are enabled: some
    // photometry is open and some tree item is checked.
    bool CanRunOnChecked() const;

    // File New: a blank CIBSE TM14 photometry; one checkpoint.
    void OnFileNew();
    // The selected tree item's check box, window and copy; every item's
    // check box. The check-box commands and activating record nothing.
    void OnToggleCheck();
    void OnActivateSelected();
    void OnCheckAll();
    void OnUncheckAll();
    void OnDuplicateSelected();
    void OnDuplicateChecked();
    // Tables that end at gamma 90 get angles up to 180 with zero values.
    void OnExtendTo180();

    // Shows the largest value of each checked table; changes nothing.
    void OnGoToMaximum();
    // Deletes the gamma angles (columns) / C-planes (rows) selected in each
    // checked photometry's own table page.
    void OnDeleteColumns();
    void OnDeleteRows();
    // Inserts gamma angle / C-plane `angle` into every checked table, its
    // values looked up there (`interpolate`) or copied from the angle
    // before it. A table that holds the angle already is left as it is.
    // An angle outside the range of some checked table (CheckInsertAngle)
    // is refused with the message and nothing changes.
    void OnInsertGammaAngle(double angle, bool interpolate);
    void OnInsertCPlane(double angle, bool interpolate);
    // Sets every value at or beyond gamma `angle` to 0; an angle outside
    // 0 to 180 is refused with the message.
    void OnCutOff(double angle);
    // Empty when every checked table takes `angle` as a gamma angle (a
    // C-plane); else the message that names the field and its range.
    std::string CheckInsertAngle(double angle, bool gammaAngle) const;
    std::string CheckCutOffAngle(double angle) const;
    // Adds for every checked photometry a copy reduced to symmetry `isym`
    // (0 to 4), optionally averaged (workspace/TableOps.h).
    void OnSymmetry(int isym, bool average);
    // Batch edit (workspace/BatchEdit.h): true when photometries changed.
    // A divisor of 0 is refused with a message. `beforeFirstChange` runs
    // once, before the first photometry is changed.
    bool OnBatchApply(const BatchEditSettings& settings,
                      const std::function<void()>& beforeFirstChange = nullptr);
    // Every checked table scaled so that its flux is `targetLOR` x 1000 lm
    // per 1000 lm of lamp flux; a table without flux is left as it is.
    bool OnBatchRescale(double targetLOR,
                        const std::function<void()>& beforeFirstChange = nullptr);

    // ---- transforms: orientation, subtraction, new grids, conversion
    //      (workspace/DocTransforms.cpp; the work itself in workspace/Transforms.h)
    // Each command walks the checked photometries (subtraction takes two
    // by id), adds a new photometry per source and records one checkpoint
    // after the walk; the sources stay as they are. Photometries a command
    // cannot handle are named in one message and the others go on.

    // Adds a photometry made from another: named by the workspace's rule
    // when it has no name, given another name when its own would stand for
    // a file that exists or for another open photometry (so that saving it
    // never replaces a file unasked), marked modified. No checkpoint.
    CFotometria& AddDerivedCopy(std::unique_ptr<CFotometria> copy);
    // A copy of `source` turned by `angles`; null (and nothing added) when
    // the source's angles leave no grid for it. No checkpoint.
    CFotometria* AddRotatedCopy(const struct OrientationAngles& angles, const CFotometria& source);
    void OrientChecked(const struct OrientationAngles& angles);
    // New angle grids; a type-B grid is refused for EULUMDAT photometries,
    // whose files hold type-C tables only.
    void RegridChecked(const struct AngleGrid& grid);
    // The photometry `idA` minus `idB` on idA's grid; false when either is
    // not open (nothing is then added or recorded).
    bool SubtractPhotometries(int idA, int idB);
    // Conversion into target 0..6 (see ConversionFormat); `reorient` turns
    // IES copies by -90 degrees about the vertical axis.
    void ConvertChecked(int target, bool reorient);

    // ---- header editing (workspace/DocHeaders.cpp)
    // Every checked photometry found has the format of the first one found;
    // false when nothing is checked. Changes nothing.
    bool AllCheckedSameFormat() const;
    // Header editing is possible: photometries are checked and share one
    // format.
    bool CanEditHeaders() const;
    // Edits the header of the checked photometries in the editor of their
    // format (one photometry or many). Photometries that lack a header line
    // or lamp set the editor reads are left out, with a message, before
    // anything is written. After OK every photometry edited is marked
    // modified and one checkpoint is recorded.
    void OnEditHeader();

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
    // The comparison table: the labels of its rows and the columns of the
    // photometries, computed on copies so that the workspace does not
    // change. Each row of figures (watts, intensities, angles) is written
    // with one number of decimals: its field's, or more where a figure of
    // the row needs them to be shown as it was given.
    static constexpr int kComparisonRows = 25;
    static std::vector<std::string> ComparisonLabels();
    static std::vector<std::vector<std::string>> ComparisonColumns(
        const std::vector<const CFotometria*>& photometries);
    // The column of one photometry compared with no other.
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
    // A window for the photometry at the next cascade place, at the size
    // its pages need (no less than 600 x 400 inside); a window rebuilt from
    // a snapshot too, which at the least size would hide the 3D page's view
    // presets and Copy button.
    CPhotometryWindow* CreateWindowFor(CFotometria& photometry);
    // One step back (or forward with `redo`); a step whose snapshot does not
    // read back is reported. The windows show the state reached.
    void UndoStep(bool redo);
    // The ids of the photometries read from a snapshot whose records equal
    // those of the open photometries with the same ids.
    std::vector<int> UnchangedPhotometries(const CPhotometryArray& loaded) const;
    // Reads one file into a new photometry and adds it with its entry in the
    // recent files; false, with the reader's reason, when it cannot be read.
    // No checkpoint.
    bool AddFromFile(const std::string& path, std::string& reason);
    struct OpenFailure
    {
        std::string path;
        std::string reason;
    };
    // One message listing every file of an open command that could not be read.
    void ReportOpenFailures(const std::vector<OpenFailure>& failures);
    // Marks a photometry whose file has gone as modified.
    void MarkIfFileMissing(CFotometria& photometry);
    // Deletes the photometry at `index` with its window.
    void DeletePhotometryAt(int index);
    // Writes the photometry in place; reports a failure with its reason.
    bool SaveInPlace(CFotometria& photometry);
    // The Save command on a photometry whose file may be written: in place,
    // under the wait cursor, and its caption shows the result.
    void SaveOverOwnFile(CFotometria& photometry);
    // Writes the photometry to `path`; only a successful write changes its
    // folder and name. Reports a failure with its reason.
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

    // The photometries a command left as they were, by reason; each reason
    // becomes one message naming them, one a line, once the command is done
    // (workspace/DocTools.cpp).
    class CSkipList
    {
    public:
        void Add(unsigned reason, const std::string& name);
        void Report(CWorkspaceHost& host) const;

    private:
        std::vector<std::pair<unsigned, std::string>> m_reasons;
    };
    // The walk of the table tools over the checked photometries: a table
    // that does not match its angles is left out and named; `edit` runs on
    // each other one, adds to the list those it leaves as they were and
    // returns whether it changed anything. One checkpoint follows when
    // anything changed, then the messages. True when anything changed.
    bool EditCheckedTables(const std::function<bool(CFotometria&, CSkipList&)>& edit);

    CWorkspaceHost& m_host;
    std::string m_strTitle;
    int m_nBusy = 0;
    std::vector<int> m_aDeferredCloses;
};
