#pragma once
// The preview of the open dialog without its window: the file selected is
// read into a photometry of the preview's own, and drawn as a polar diagram
// (the plane of the maximum, C 0 and C 90) and a cartesian diagram (the two
// type-B lines through the maximum), with its header figures. A file too
// large to read at once, one that cannot be read, or several files selected
// give a message in place of the diagrams.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "diagrams/Canvas.h"
#include "diagrams/GraphFotomet.h"
#include "diagrams/TextFit.h"

class CFotometria;

class CFilePreview
{
public:
    enum class State
    {
        Empty,      // nothing selected
        Loaded,     // a photometry to draw
        Several,    // more than one file selected
        TooLarge,   // above kMaxBytes
        Failed      // the file cannot be read
    };
    // Files above this size are not read for a preview: reading them would
    // hold up the dialog.
    static constexpr std::uintmax_t kMaxBytes = 4u * 1024u * 1024u;

    CFilePreview();
    ~CFilePreview();
    CFilePreview(const CFilePreview&) = delete;
    CFilePreview& operator=(const CFilePreview&) = delete;

    // Reads `path` for the preview. Every failure ends in State::Failed
    // with its reason in Message(); nothing is thrown.
    void Load(const std::string& path);
    void ShowSeveral();
    void Clear();

    State GetState() const { return m_state; }
    const std::string& Path() const { return m_strPath; }
    // Why there is no diagram (empty while one is shown or nothing is
    // selected).
    const std::string& Message() const { return m_strMessage; }
    // The header figures of the photometry read: name, maker, format, grid,
    // largest intensity and lamps, one per line.
    std::string Figures() const;
    // The figures wrapped within `width` in at most `most` lines: when
    // they need more, the name, the maker and the lamps are shortened (with
    // an ellipsis) before the grid, Imax or the flux is left out.
    std::string FittedFigures(int width, std::size_t most, const TextMeasure& measure) const;
    // The photometry read; null unless State::Loaded.
    const CFotometria* Photometry() const;

    // Both panes, each filled white first; the diagrams only while a
    // photometry is loaded.
    void DrawPolar(CCanvas& dc, const DrawRect& pane);
    void DrawCartesian(CCanvas& dc, const DrawRect& pane);

private:
    // The figures one by one, empty where the file has none.
    struct FigureParts
    {
        std::string luminaire;
        std::string manufacturer;
        std::string grid;    // format and grid
        std::string peak;    // Imax
        std::string lamps;
        std::string flux;    // after the lamps, with its separator
    };
    FigureParts Parts() const;

    State m_state = State::Empty;
    std::string m_strPath;
    std::string m_strMessage;
    std::unique_ptr<CFotometria> m_pFotometria;
    CGraphFotomet m_graph;
};

// Name of a format id as users know it.
std::string FormatDisplayName(int format);

// A file size as the file chooser shows it: decimal units, one decimal.
std::string FileSizeText(std::uintmax_t bytes);
