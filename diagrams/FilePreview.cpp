/*
 * Reads one selected file into a photometry owned by the preview, records why no diagram can be
 * shown, builds the header figures and draws the two preview panes. Load always starts from Clear,
 * so a failed or oversized file never leaves the previous photometry attached to m_graph. The
 * drawer is pointed at the new photometry only after a successful read. Parts splits the figures
 * so that Figures can join them in full and FittedFigures can shorten the names and lamps first.
 */
#include "diagrams/FilePreview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "diagrams/DiagramPages.h"
#include "diagrams/TextFit.h"
#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "platform/SystemErrors.h"
#include "res/ResourceDiagrams.h"
#include "res/ResourceMessages.h"
#include "platform/Numbers.h"

namespace fs = std::filesystem;

std::string FormatDisplayName(int format)
{
    switch (format) {
    case FORMAT_OSTELUX: return "OSTELUX";
    case FORMAT_TM14: return "CIBSE TM14";
    case FORMAT_EULUMDAT: return "EULUMDAT";
    case FORMAT_IES: return "IES LM-63";
    case FORMAT_IES91: return "IES LM-63-1991";
    case FORMAT_IES95: return "IES LM-63-1995";
    case FORMAT_IES2002: return "IES LM-63-2002";
    case FORMAT_PHILLUM: return "PHILLUM";
    default: return "?";
    }
}

// Example: 999 bytes gives "999 bytes", 1500 gives "1.5 kB", and 5242880 gives "5.2 MB".
std::string FileSizeText(std::uintmax_t bytes)
{
    // The chooser counts in thousands, as the desktop does.
    const double b = static_cast<double>(bytes);
    if (b < 1e3)
        return FormatC("%.0f bytes", b);
    if (b < 1e6)
        return FormatC("%.1f kB", b / 1e3);
    if (b < 1e9)
        return FormatC("%.1f MB", b / 1e6);
    return FormatC("%.1f GB", b / 1e9);
}

CFilePreview::CFilePreview() = default;
CFilePreview::~CFilePreview() = default;

void CFilePreview::Clear()
{
    m_state = State::Empty;
    m_strPath.clear();
    m_strMessage.clear();
    // The drawer is detached before the photometry it points to is destroyed.
    m_graph.SetFotometria(nullptr);
    m_pFotometria.reset();
}

void CFilePreview::ShowSeveral()
{
    Clear();
    m_state = State::Several;
    m_strMessage = LoadResString(res::IDS_PREVIEW_SEVERAL);
}

void CFilePreview::Load(const std::string& path)
{
    Clear();
    m_strPath = path;
    // Every failure path goes through this lambda, leaving State::Failed, a message and no
    // photometry.
    auto fail = [&](const std::string& why) {
        m_state = State::Failed;
        // A reason may quote a line of the file: raw bytes are not shown.
        m_strMessage = FormatResString(res::IDS_PREVIEW_FAILED, PrintableText(why));
        m_graph.SetFotometria(nullptr);
        m_pFotometria.reset();
    };
    std::error_code ec;
    const fs::path p = fs::u8path(path);
    if (!fs::is_regular_file(p, ec)) {
        // A path that is not a regular file gets the not-a-file message unless the status check
        // reported a system error, whose text is shown instead.
        fail(ec ? SystemErrorText(ec.value())
                : ResMessage(res::IDS_FILE_NOT_FILE, PathInMessage(GetFileNamePart(path))));
        return;
    }
    // The size can still fail to be read after the type check, for example if the file vanished in
    // between.
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec) {
        fail(SystemErrorText(ec.value()));
        return;
    }
    // An oversized file is not parsed and is reported as TooLarge rather than Failed; the path
    // stays recorded.
    if (size > kMaxBytes) {
        m_state = State::TooLarge;
        m_strMessage = FormatResString(res::IDS_PREVIEW_TOO_LARGE, FileSizeText(size));
        return;
    }
    try {
        // The photometry is read into a local object and adopted only on success, so a partial
        // read never reaches the drawer.
        auto f = std::make_unique<CFotometria>();
        // Load is given only the directory, so the file name must be set on the object before the
        // call.
        f->m_strFileName = GetFileNamePart(path);
        std::string error;
        if (!f->Load(GetDirectoryPart(path), &error)) {
            // An empty reason becomes "?" so the message is never blank.
            fail(error.empty() ? std::string("?") : error);
            return;
        }
        m_pFotometria = std::move(f);
        // SetFotometria also computes the peak and its directions, which Parts and both draw
        // methods read.
        m_graph.SetFotometria(m_pFotometria.get());
        m_state = State::Loaded;
    } catch (const std::exception& e) {
        fail(ResMessage(res::IDS_MSG_UNFORESEEN, e.what()));
    } catch (...) {
        fail("?");
    }
}

const CFotometria* CFilePreview::Photometry() const
{
    return m_state == State::Loaded ? m_pFotometria.get() : nullptr;
}

CFilePreview::FigureParts CFilePreview::Parts() const
{
    FigureParts parts;
    const CFotometria* f = Photometry();
    if (!f)
        return parts;
    parts.luminaire = f->m_strLuminaire;
    parts.manufacturer = f->m_strManufacturer;
    // The format name, then the counts of the two angle axes, with letters chosen by the B or C
    // type.
    parts.grid = FormatC("%s \xC2\xB7 %d %s \xC3\x97 %d %s", FormatDisplayName(f->m_nFormat).c_str(),
                         f->m_vC.Size(), f->m_bTypeB ? "B" : "C", f->m_vGamma.Size(),
                         f->m_bTypeB ? "\xCE\xB2" : "\xCE\xB3");
    // Per 1000 lm also for an absolute photometry: the reader has scaled
    // its candelas to its luminaire flux.
    const double peak = m_graph.m_dIMax;
    parts.peak = "Imax = " + FormatShown(peak, 1) + " cd/klm";
    parts.lamps = f->GetLampListText();
    const double flux = SumLampFlux(f->m_aLamps);
    // The flux carries its own separator and appears only together with the lamp text.
    if (!parts.lamps.empty())
        parts.flux = " \xC2\xB7 " + FormatShown(flux, 0) + " lm";
    return parts;
}

std::string CFilePreview::Figures() const
{
    if (!Photometry())
        return std::string();
    const FigureParts parts = Parts();
    std::string text;
    // Name and maker take a line each only when present; the grid and peak lines always follow.
    if (!parts.luminaire.empty())
        text += parts.luminaire + "\n";
    if (!parts.manufacturer.empty())
        text += parts.manufacturer + "\n";
    text += parts.grid + "\n" + parts.peak;
    if (!parts.lamps.empty())
        text += "\n" + parts.lamps + parts.flux;
    return text;
}

namespace {

std::size_t LineCount(const std::string& text)
{
    // Counts the newlines plus one, so even an empty text counts as one line.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void AddLines(std::string& text, const std::string& lines)
{
    // The newline is added only between parts, never before the first.
    if (!text.empty())
        text += '\n';
    text += lines;
}

} // namespace

std::string CFilePreview::FittedFigures(int width, std::size_t most, const TextMeasure& measure) const
{
    const std::string all = WrapText(Figures(), width, measure);
    if (!Photometry() || LineCount(all) <= most)
        return all;
    // Too many lines: the names and the lamps give up their ends, and then
    // their lines, before a figure does; the grid, Imax and the flux show.
    const FigureParts parts = Parts();
    // The grid and peak lines are always kept, wrapped to the width.
    std::string figures = WrapText(parts.grid, width, measure) + "\n" + WrapText(parts.peak, width, measure);
    if (!parts.lamps.empty())
        AddLines(figures, WrapText(ShortenedToWidth(parts.lamps, width - measure(parts.flux), measure) + parts.flux,
                                   width, measure));
    const std::size_t used = LineCount(figures);
    // Room is zero when the kept figures alone already fill `most`.
    std::size_t room = most > used ? most - used : 0;
    std::string names;
    const bool maker = !parts.manufacturer.empty();
    if (!parts.luminaire.empty() && room > 0) {
        // The name first, one line left for the maker when there is room.
        const std::size_t lines = maker && room > 1 ? room - 1 : room;
        const std::vector<std::string> fitted = FitLines(parts.luminaire, width, lines, measure);
        for (const std::string& line : fitted)
            AddLines(names, line);
        // Subtracts the lines actually fitted, which may be fewer than offered.
        room -= fitted.size();
    }
    if (maker && room > 0)
        for (const std::string& line : FitLines(parts.manufacturer, width, room, measure))
            AddLines(names, line);
    AddLines(names, figures);
    // A `most` of 0 is treated as 1; KeepLines still limits text whose figures alone wrap beyond
    // `most`.
    return KeepLines(names, std::max<std::size_t>(most, 1), width, measure);
}

void CFilePreview::DrawPolar(CCanvas& dc, const DrawRect& pane)
{
    // The font follows the polar pane's width; DrawCartesian sets none of its own.
    CFontScope font(dc, DiagramFont(pane.Width()));
    dc.FillRect(pane, kWhite);
    if (!Photometry())
        return;
    DrawRect inner = pane;
    m_graph.DrawPolarGrid(dc, inner, true);
    const struct
    {
        double C;
        Rgb colour;
    } curves[] = {{m_graph.m_dCMax, {0, 0, 255}}, {0.0, {255, 0, 0}}, {90.0, {0, 128, 0}}};
    for (const auto& c : curves) {
        CPenScope pen(dc, DrawPen{PenStyle::Solid, 1, c.colour});
        m_graph.DrawPlaneCurve(dc, inner.left, inner.top, inner.right, inner.bottom, c.C);
    }
    m_graph.DrawGridLabels(dc);
}

void CFilePreview::DrawCartesian(CCanvas& dc, const DrawRect& pane)
{
    // Both panes share the font of the polar pane's width; the caller sets
    // it (DiagramFont) when the panes differ.
    dc.FillRect(pane, kWhite);
    if (!Photometry())
        return;
    DrawRect grid = pane;
    m_graph.DrawCartesianGrid(dc, grid);
    {
        CPenScope pen(dc, DrawPen{PenStyle::Solid, 1, kBlack});
        // The horizontal line through the maximum in black, then the vertical line in red, each
        // inside the frame the grid narrowed `grid` to.
        m_graph.DrawCartesianCurve(dc, false, grid.left, grid.top, grid.right, grid.bottom);
    }
    {
        CPenScope pen(dc, DrawPen{PenStyle::Solid, 1, {255, 0, 0}});
        m_graph.DrawCartesianCurve(dc, true, grid.left, grid.top, grid.right, grid.bottom);
    }
    m_graph.DrawGridLabels(dc);
}
