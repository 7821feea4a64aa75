#include "diagrams/FilePreview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "diagrams/DiagramPages.h"
#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "res/ResourceDiagrams.h"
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

namespace {

// Length of the UTF-8 sequence starting with byte c (1 for a stray byte).
std::size_t SequenceLength(unsigned char c)
{
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

// One line wrapped: words as long as they fit, a word alone too wide cut
// between its characters.
void WrapLine(const std::string& line, int width, const std::function<int(const std::string&)>& measure,
              std::string& out)
{
    std::string current;
    auto flush = [&] {
        out += current;
        out += '\n';
        current.clear();
    };
    std::size_t i = 0;
    while (i < line.size()) {
        // The next word with the blanks before it.
        std::size_t end = line.find_first_not_of(' ', i);
        end = end == std::string::npos ? line.size() : line.find(' ', end);
        if (end == std::string::npos)
            end = line.size();
        const std::string piece = line.substr(i, end - i);
        i = end;
        if (measure(current + piece) <= width) {
            current += piece;
            continue;
        }
        if (!current.empty())
            flush();
        const std::string word = piece.substr(std::min(piece.find_first_not_of(' '), piece.size()));
        for (std::size_t k = 0; k < word.size();) {
            const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(word[k])), word.size() - k);
            const std::string ch = word.substr(k, n);
            if (!current.empty() && measure(current + ch) > width)
                flush();
            current += ch;
            k += n;
        }
    }
    out += current;
}

} // namespace

std::string WrapText(const std::string& text, int width,
                     const std::function<int(const std::string&)>& measure)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        WrapLine(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), width,
                 measure, out);
        if (nl == std::string::npos)
            break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

std::string KeepLines(const std::string& text, std::size_t most, int width,
                      const std::function<int(const std::string&)>& measure)
{
    std::size_t end = 0;
    for (std::size_t kept = 0; kept < std::max<std::size_t>(most, 1); ++kept) {
        end = text.find('\n', end);
        if (end == std::string::npos)
            return text;
        ++end;
    }
    if (end == text.size())
        return text;
    // The last line kept ends in an ellipsis, within the width.
    std::string out = text.substr(0, end - 1);
    const std::size_t lineStart = out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1;
    const std::string ellipsis = "\xE2\x80\xA6";
    while (out.size() > lineStart && measure(out.substr(lineStart) + ellipsis) > width) {
        std::size_t cut = out.size() - 1;
        while (cut > lineStart && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;   // a whole UTF-8 character at a time
        out.erase(cut);
    }
    return out + ellipsis;
}

CFilePreview::CFilePreview() = default;
CFilePreview::~CFilePreview() = default;

void CFilePreview::Clear()
{
    m_state = State::Empty;
    m_strPath.clear();
    m_strMessage.clear();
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
        fail(ec ? ec.message() : std::string("not a file"));
        return;
    }
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec) {
        fail(ec.message());
        return;
    }
    if (size > kMaxBytes) {
        m_state = State::TooLarge;
        m_strMessage = FormatResString(res::IDS_PREVIEW_TOO_LARGE, FileSizeText(size));
        return;
    }
    try {
        auto f = std::make_unique<CFotometria>();
        f->m_strFileName = GetFileNamePart(path);
        std::string error;
        if (!f->Load(GetDirectoryPart(path), &error)) {
            fail(error.empty() ? std::string("?") : error);
            return;
        }
        m_pFotometria = std::move(f);
        m_graph.SetFotometria(m_pFotometria.get());
        m_state = State::Loaded;
    } catch (const std::exception& e) {
        fail(e.what());
    } catch (...) {
        fail("?");
    }
}

const CFotometria* CFilePreview::Photometry() const
{
    return m_state == State::Loaded ? m_pFotometria.get() : nullptr;
}

std::string CFilePreview::Figures() const
{
    const CFotometria* f = Photometry();
    if (!f)
        return std::string();
    std::string text;
    if (!f->m_strLuminaire.empty())
        text += f->m_strLuminaire + "\n";
    if (!f->m_strManufacturer.empty())
        text += f->m_strManufacturer + "\n";
    text += FormatC("%s \xC2\xB7 %d %s \xC3\x97 %d %s", FormatDisplayName(f->m_nFormat).c_str(),
                    f->m_vC.Size(), f->m_bTypeB ? "B" : "C", f->m_vGamma.Size(),
                    f->m_bTypeB ? "\xCE\xB2" : "\xCE\xB3");
    // Per 1000 lm also for an absolute photometry: the reader has scaled
    // its candelas to its luminaire flux.
    // Beyond ten million, four significant digits: a peak of 1e300 cd/klm
    // would otherwise fill the panel with its 301 digits.
    const double peak = m_graph.m_dIMax;
    text += FormatC(std::fabs(peak) < 1e7 ? "\nImax = %.1f cd/klm" : "\nImax = %.4g cd/klm", peak);
    // The flux likewise: a 1e300 table's would be 301 digits.
    const std::string lamps = f->GetLampListText();
    const double flux = SumLampFlux(f->m_aLamps);
    if (!lamps.empty())
        text += "\n" + lamps + FormatC(std::fabs(flux) < 1e7 ? " \xC2\xB7 %.0f lm" : " \xC2\xB7 %.4g lm", flux);
    return text;
}

void CFilePreview::DrawPolar(CCanvas& dc, const DrawRect& pane)
{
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
        m_graph.DrawCartesianCurve(dc, false, grid.left, grid.top, grid.right, grid.bottom);
    }
    CPenScope pen(dc, DrawPen{PenStyle::Solid, 1, {255, 0, 0}});
    m_graph.DrawCartesianCurve(dc, true, grid.left, grid.top, grid.right, grid.bottom);
}
