// The characteristic sheets printed through the printing system, as the
// print dialog's Print button prints them (GTK's "Print to File" printer,
// PDF), and read back with the text boxes of each word (poppler's
// pdftotext): the frame lies within the paper's margins whatever the
// printer's printable area, every label lands where the screen puts it,
// and no word is printed over another.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <libintl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/gtk/print.h>

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "calc/RoadTables.h"
#include "diagrams/SheetFloodlight.h"
#include "diagrams/SheetInterior.h"
#include "diagrams/SheetRoad.h"
#include "model/Lampara.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "platform/gui/WxText.h"
#include "res/ResourceSheets.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"
#include "tests/gui/GuiHarness.h"
#include "views/sheets/CaractOstelDlg.h"
#include "views/sheets/PdfPrintDriver.h"
#include "views/sheets/SheetPrintout.h"

using namespace gui;
namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPointsPerMm = 72.0 / 25.4;

double Rad(double deg)
{
    return deg * kPi / 180.0;
}

// ---------------------------------------------------------------- photometries

std::unique_ptr<CModelo> Model(const std::string& name, const std::string& luminaire,
                               const std::vector<double>& C, const std::vector<double>& gamma,
                               const std::function<double(double, double)>& value)
{
    auto f = std::make_unique<CModelo>();
    f->m_nFormat = FORMAT_EULUMDAT;
    f->m_strFileName = name;
    f->m_strLuminaire = luminaire;
    f->m_nAreaLength = 600;
    f->m_nAreaWidth = 600;
    auto lamp = std::make_unique<CLampara>();
    lamp->m_nCount = 1;
    lamp->m_dLampFlux = 3000;
    lamp->m_strType = "LED";
    f->m_aLamps.clear();
    f->m_aLamps.push_back(std::move(lamp));
    SetTable(*f, C, gamma, value);
    f->ResetZonalFlux();
    return f;
}

std::unique_ptr<CModelo> Corpus(const char* relative)
{
    const fs::path p(SharedPath(relative));
    if (!fs::exists(p))
        return nullptr;
    CFotometria f;
    f.m_strFileName = p.filename().string();
    if (!f.Load(p.parent_path().string() + "/"))
        return nullptr;
    return std::make_unique<CModelo>(f);
}

// A wide interior downlight: the corpus's worked example of the glare
// tables, or a cosine downlight when the corpus is absent.
std::unique_ptr<CModelo> InteriorDownlight()
{
    if (auto m = Corpus("corpus/123VincentB+eulumdat-ugr/data/input/sample_11.ldt"))
        return m;
    return Model("downlight.ldt", "Downlight", Steps(0, 270, 90), Steps(0, 180, 5),
                 [](double, double g) { return g <= 90 ? 318.3 * std::cos(Rad(g)) : 0.0; });
}

// A narrow cos^60 floodlight.
std::unique_ptr<CModelo> NarrowFloodlight()
{
    return Model("narrow.ldt", "Narrow floodlight", Steps(0, 345, 15), Steps(0, 180, 1), [](double, double g) {
        return g <= 90 ? 20000.0 * std::pow(std::cos(Rad(g)), 60) : 0.0;
    });
}

// An asymmetric floodlight: wide across (H), narrow up and down (V), its
// beam tipped 20 degrees toward C 0.
std::unique_ptr<CModelo> AsymmetricFloodlight()
{
    return Model("asymmetric.ldt", "Asymmetric floodlight", Steps(0, 355, 5), Steps(0, 180, 1),
                 [](double C, double g) {
                     const double V = std::asin(std::sin(Rad(g)) * std::cos(Rad(C)));
                     const double H = std::atan2(std::sin(Rad(g)) * std::sin(Rad(C)), std::cos(Rad(g)));
                     const double dV = V - Rad(20.0);
                     if (std::fabs(H) >= kPi / 2 || std::fabs(dV) >= kPi / 2)
                         return 0.0;
                     return 4000.0 * std::pow(std::cos(H), 3) * std::pow(std::cos(dV), 40);
                 });
}

// A road luminaire: the corpus's road template, or a forward throw.
std::unique_ptr<CModelo> RoadLuminaire()
{
    if (auto m = Corpus("corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/road_luminaire.ldt"))
        return m;
    return Model("road.ldt", "Road luminaire", Steps(0, 345, 15), Steps(0, 180, 2.5), [](double C, double g) {
        if (g > 90)
            return 0.0;
        const double side = 0.5 + 0.5 * std::cos(Rad(C - 90));
        return 150 + 350 * side * std::exp(-std::pow((g - 65) / 12, 2));
    });
}

std::unique_ptr<CModelo> NoLight()
{
    return Model("dark.ldt", "No light", Steps(0, 270, 90), Steps(0, 180, 5), [](double, double) { return 0.0; });
}

// ---------------------------------------------------------------- PDF text

struct PdfWord
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};

struct PdfPage
{
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

std::string Unescape(std::string s)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, std::string(from).size(), to);
    return s;
}

// The value of attribute `name` in the tag starting at `at`.
double Attribute(const std::string& html, std::size_t at, const char* name)
{
    const std::string key = std::string(name) + "=\"";
    const std::size_t k = html.find(key, at);
    return k == std::string::npos ? 0.0 : std::atof(html.c_str() + k + key.size());
}

// The words of every page with their boxes in points, y downward.
std::vector<PdfPage> PdfWords(const std::string& pdf)
{
    std::vector<PdfPage> pages;
    const std::string command = "pdftotext -bbox '" + pdf + "' - 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return pages;
    std::string html;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        html.append(buffer, n);
    pclose(pipe);
    for (std::size_t at = html.find("<page "); at != std::string::npos; at = html.find("<page ", at + 1)) {
        PdfPage page;
        page.width = Attribute(html, at, "width");
        page.height = Attribute(html, at, "height");
        const std::size_t end = std::min(html.find("</page>", at), html.size());
        for (std::size_t w = html.find("<word ", at); w < end; w = html.find("<word ", w + 1)) {
            const std::size_t open = html.find('>', w), close = html.find("</word>", w);
            if (open == std::string::npos || close == std::string::npos)
                break;
            page.words.push_back({Attribute(html, w, "xMin"), Attribute(html, w, "yMin"),
                                  Attribute(html, w, "xMax"), Attribute(html, w, "yMax"),
                                  Unescape(html.substr(open + 1, close - open - 1))});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

bool HasPdfToText()
{
    static const bool has = std::system("pdftotext -v >/dev/null 2>&1") == 0;
    return has;
}

// Words printed over other words: their boxes overlap by more than half a
// point both ways, each box less a fifth of its height at top and bottom
// (a font's line box is taller than its letters).
std::vector<std::string> Overlaps(const PdfPage& page)
{
    std::vector<std::string> found;
    const auto& w = page.words;
    for (std::size_t i = 0; i < w.size(); ++i)
        for (std::size_t j = i + 1; j < w.size(); ++j) {
            const PdfWord& a = w[i];
            const PdfWord& b = w[j];
            const double sa = 0.2 * (a.y1 - a.y0), sb = 0.2 * (b.y1 - b.y0);
            if (std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 0.5 &&
                std::min(a.y1 - sa, b.y1 - sb) - std::max(a.y0 + sa, b.y0 + sb) > 0.5)
                found.push_back("'" + a.text + "' over '" + b.text + "'");
        }
    return found;
}

// Words outside the frame of 1 cm margins (less 1 mm).
std::vector<std::string> OutsideMargins(const PdfPage& page)
{
    std::vector<std::string> found;
    const double m = 9.0 * kPointsPerMm;
    for (const PdfWord& w : page.words)
        if (w.x0 < m || w.y0 < m || w.x1 > page.width - m || w.y1 > page.height - m)
            found.push_back("'" + w.text + "'");
    return found;
}

// The first run of consecutive words reading `phrase` (words separated by
// single blanks); null when the page has none.
const PdfWord* FindPhrase(const PdfPage& page, const std::string& phrase, PdfWord* box = nullptr)
{
    std::vector<std::string> parts;
    std::istringstream in(phrase);
    for (std::string s; in >> s;)
        parts.push_back(s);
    for (std::size_t i = 0; i + parts.size() <= page.words.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < parts.size() && match; ++k)
            match = page.words[i + k].text == parts[k];
        if (match) {
            if (box) {
                *box = page.words[i];
                box->x1 = page.words[i + parts.size() - 1].x1;
            }
            return &page.words[i];
        }
    }
    return nullptr;
}

// The words of `want` that `got` lacks: none of its words with the same
// text lies within `tolerance` points of it.
std::vector<std::string> Unmatched(const PdfPage& want, const PdfPage& got, double tolerance)
{
    std::vector<std::string> missing;
    for (const PdfWord& w : want.words) {
        const bool found = std::any_of(got.words.begin(), got.words.end(), [&](const PdfWord& g) {
            return g.text == w.text && std::fabs(g.x0 - w.x0) <= tolerance && std::fabs(g.y0 - w.y0) <= tolerance;
        });
        if (!found) {
            std::ostringstream where;
            where << "'" << w.text << "' at " << int(w.x0) << ", " << int(w.y0);
            missing.push_back(where.str());
        }
    }
    return missing;
}

// ---------------------------------------------------------------- printing

std::string OutPath(const std::string& name)
{
    const char* out = std::getenv("ORVANTA_SHEETS_OUT");
    const fs::path folder = out && *out ? fs::path(out) : fs::path(WorkFolder()) / "printed";
    fs::create_directories(folder);
    return (folder / name).string();
}

// GTK, reached through the symbols the toolkit has loaded (the tests are
// built without its headers).
template <class F>
F Gtk(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

struct GList
{
    void* data;
    GList* next;
    GList* prev;
};

// Presses Print in GTK's print dialog once it is up and has chosen its
// printer: the tests' hand on the dialog.
class CPrintDialogAnswer : public wxTimer
{
public:
    CPrintDialogAnswer() { Start(50); }
    bool Answered() const { return m_bAnswered; }

    void Notify() override
    {
        static const auto toplevels = Gtk<GList* (*)()>("gtk_window_list_toplevels");
        static const auto freeList = Gtk<void (*)(GList*)>("g_list_free");
        static const auto typeName = Gtk<const char* (*)(void*)>("g_type_name_from_instance");
        static const auto selected = Gtk<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
        static const auto mapped = Gtk<int (*)(void*)>("gtk_widget_get_mapped");
        static const auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
        if (m_bAnswered || !toplevels || !freeList || !typeName || !selected || !mapped || !respond)
            return;
        // A dialog that has found no printer after 30 s is cancelled, so
        // that the tests go on (and fail).
        const bool late = ++m_nTicks > 600;
        GList* list = toplevels();
        for (GList* w = list; w; w = w->next)
            if (std::string(typeName(w->data)) == "GtkPrintUnixDialog" && mapped(w->data) &&
                (selected(w->data) || late)) {
                m_bAnswered = !late;
                Stop();
                respond(w->data, late ? -6 : -5);   // GTK_RESPONSE_CANCEL, GTK_RESPONSE_OK: Print
                break;
            }
        freeList(list);
    }

private:
    bool m_bAnswered = false;
    int m_nTicks = 0;
};

// GTK's printing to its file printer only: no printing service to wait for.
void UseFilePrinterOnly()
{
    static const auto defaults = Gtk<void* (*)()>("gtk_settings_get_default");
    static const auto setProperty = Gtk<void (*)(void*, const char*, ...)>("g_object_set");
    if (defaults && setProperty)
        setProperty(defaults(), "gtk-print-backends", "file", nullptr);
}

// Prints the job through the print dialog, to the PDF file `path` on
// landscape `paper`: the printer setup names GTK's "Print to File" printer
// and the file, and the dialog's Print button is pressed once it is up.
bool PrintThroughPrinter(CCaractOstel& sheet, SheetPrintMode mode, const std::string& path,
                         wxPaperSize paper = wxPAPER_A4)
{
    static const auto set = Gtk<void (*)(GtkPrintSettings*, const char*, const char*)>("gtk_print_settings_set");
    if (!set)
        return false;
    UseFilePrinterOnly();
    // The file printer is named in the toolkit's language.
    const char* printer = dgettext("gtk30", "Print to File");
    wxPrintData& data = SheetPrintData();
    const wxString ownPrinter = data.GetPrinterName();
    const wxPaperSize ownPaper = data.GetPaperId();
    data.SetPrinterName(wxString::FromUTF8(printer));
    data.SetPaperId(paper);
    data.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    if (!native || !native->GetPrintConfig())
        return false;
    set(native->GetPrintConfig(), "printer", printer);
    set(native->GetPrintConfig(), "output-uri", ("file://" + path).c_str());
    set(native->GetPrintConfig(), "output-file-format", "pdf");
    fs::remove(path);
    CPrintDialogAnswer answer;
    const bool printed = PrintSheet(&Frame(), sheet, mode);
    EXPECT_TRUE(answer.Answered()) << "the print dialog did not come up with its printer";
    // The printer setup as the program had it (in landscape, as every
    // sheet leaves it).
    SheetPrintData().SetPrinterName(ownPrinter);
    SheetPrintData().SetPaperId(ownPaper);
    return printed && fs::exists(path);
}

// The same pages drawn straight into a PDF file of the paper, as the screen
// and the preview draw them: the reference of where each word belongs.
void PrintReference(CCaractOstel& sheet, SheetPrintMode mode, const std::string& path, double paperWmm,
                    double paperHmm)
{
    SheetPageSetup setup;
    setup.dpiX = setup.dpiY = 600;
    setup.drawing = DrawRect{0, 0, int(std::lround(paperWmm / 25.4 * 600)), int(std::lround(paperHmm / 25.4 * 600))};
    setup.paper = setup.drawing;
    CPdfPrintDriver driver(path, setup);
    CSheetPrintJob job(sheet, mode);
    EXPECT_EQ(job.Run(driver, 1, job.MaxPage()), PrintOutcome::Printed) << path;
}

template <class Sheet>
std::unique_ptr<Sheet> Opened(CModelo& model)
{
    auto sheet = std::make_unique<Sheet>();
    sheet->m_logo = LoadPackImage(res::IDB_SHEET_LOGO);
    sheet->SetModel(&model);
    if (auto* road = dynamic_cast<CCaractViario*>(sheet.get()))
        road->SetRoadSurface(kDefaultRoadClass, GetRTableQ0(kDefaultRoadClass));
    stCalcSettings settings;
    settings.m_mRoadTable =
        LoadRTable(std::string(ORVANTA_SAMPLES_DIR) + "/../data/rtables", kDefaultRoadClass);
    sheet->Open(settings);
    return sheet;
}

// A real floodlight of the corpus, or the asymmetric one when the corpus is
// absent.
std::unique_ptr<CModelo> CorpusFloodlight()
{
    if (auto m = Corpus("corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/wiki-flood.ldt"))
        return m;
    return AsymmetricFloodlight();
}

// ---------------------------------------------------------------- ink

// How far the ink of a page keeps from the paper's edges, in millimetres.
struct InkMargins
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
};

// The ink of every page of a PDF file, read from its pages rasterised in
// grey at `dpi` (poppler's pdftoppm): every pixel darker than a light grey,
// so that the grey grids and the coloured curves count and the faint edge
// of a letter's smoothing does not.
std::vector<InkMargins> PdfInk(const std::string& pdf, int dpi = 200)
{
    std::vector<InkMargins> pages;
    const fs::path folder = fs::path(pdf).parent_path() / (fs::path(pdf).stem().string() + "-ink");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -gray '" + pdf + "' '" +
                                (folder / "page").string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return pages;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path());
    // page-1.pgm ... or page-01.pgm ...: the same width of number throughout.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in)
            continue;
        int width = 0, height = 0, max = 0;
        InkMargins ink;
        if (std::fscanf(in, "P5 %d %d %d", &width, &height, &max) == 3 && width > 0 && height > 0) {
            std::fgetc(in);
            std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height));
            if (std::fread(pixels.data(), 1, pixels.size(), in) == pixels.size()) {
                int x0 = width, y0 = height, x1 = -1, y1 = -1;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        if (pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] < 200) {
                            x0 = std::min(x0, x);
                            y0 = std::min(y0, y);
                            x1 = std::max(x1, x);
                            y1 = std::max(y1, y);
                        }
                const double mm = 25.4 / dpi;
                if (x1 >= 0)
                    ink = InkMargins{x0 * mm, y0 * mm, (width - 1 - x1) * mm, (height - 1 - y1) * mm, true};
            }
        }
        std::fclose(in);
        pages.push_back(ink);
    }
    fs::remove_all(folder);
    return pages;
}

bool HasPdfToPpm()
{
    static const bool has = std::system("pdftoppm -v >/dev/null 2>&1") == 0;
    return has;
}

// Every page of `sheet` (its sheet pages and its table page) printed through
// the printer: no word over another, none outside the margins.
void ExpectReadablePages(CCaractOstel& sheet, const std::string& name)
{
    for (SheetPrintMode mode : {SheetPrintMode::Sheet, SheetPrintMode::Table}) {
        const std::string file = name + (mode == SheetPrintMode::Table ? "-table" : "") + ".pdf";
        const std::string path = OutPath(file);
        ASSERT_TRUE(PrintThroughPrinter(sheet, mode, path)) << file;
        const auto pages = PdfWords(path);
        EXPECT_EQ(int(pages.size()), CSheetPrintJob(sheet, mode).MaxPage()) << file;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(file + " page " + std::to_string(p + 1));
            EXPECT_EQ(Overlaps(pages[p]), std::vector<std::string>());
            EXPECT_EQ(OutsideMargins(pages[p]), std::vector<std::string>());
        }
    }
}

} // namespace

// ---------------------------------------------------------------- frame

// GTK's printer pages start at the printable area, inside the paper's own
// margins: the sheets used to take that origin for the paper's corner and
// printed 7.9 mm right of centre, their right edge 2.1 mm from the paper's.
TEST(PrintedSheet, FrameKeepsTheMarginsOfTheSettingsFromThePapersEdges)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext absent (poppler-utils): the printed pages cannot be read back";
    auto model = InteriorDownlight();
    auto sheet = Opened<CCaractInterior>(*model);
    const struct
    {
        wxPaperSize paper;
        const char* name;
    } papers[] = {{wxPAPER_A4, "a4"}, {wxPAPER_LETTER, "letter"}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        const std::string path = OutPath(std::string("frame-") + paper.name + ".pdf");
        ASSERT_TRUE(PrintThroughPrinter(*sheet, SheetPrintMode::Sheet, path, paper.paper));
        const auto pages = PdfWords(path);
        ASSERT_EQ(pages.size(), 2u);
        // Page 2: the UGR table's title starts at the frame's left edge and
        // the right scale of the luminaire-count chart ends at its right edge.
        const PdfPage& p = pages[1];
        EXPECT_GT(p.width, p.height);   // landscape
        double left = p.width, right = 0;
        for (const PdfWord& w : p.words) {
            left = std::min(left, w.x0);
            right = std::max(right, w.x1);
        }
        const double margin = 10.0 * kPointsPerMm;
        EXPECT_NEAR(left, margin, 1.5 * kPointsPerMm);
        EXPECT_NEAR(p.width - right, margin, 1.5 * kPointsPerMm);
    }
}

// Every page of the three sheets, for real luminaires, in both languages
// and on A4 and Letter: its ink centred across the paper, with at least
// the 10 mm of the margins on every side. The sheets laid their pages out
// from the frame's top-left corner: the ink lay 9.9 mm from the paper's
// left edge and 10.2 to 23.3 mm from its right one (the floodlight sheet
// 23.3), the title 8.5 mm from its top.
TEST(PrintedSheet, EveryPageIsCentredWithinTheMargins)
{
    if (!HasPdfToPpm() || !HasPdfToText())
        GTEST_SKIP() << "pdftoppm or pdftotext absent (poppler-utils): the printed pages cannot be read back";
    auto interior = InteriorDownlight();
    auto flood = CorpusFloodlight();
    auto road = RoadLuminaire();
    const struct
    {
        wxPaperSize paper;
        const char* name;
    } papers[] = {{wxPAPER_A4, "a4"}, {wxPAPER_LETTER, "letter"}};
    for (const char* code : {"ESN", "ENG"})
        InLanguage(code, [&] {
            std::unique_ptr<CCaractOstel> sheets[] = {Opened<CCaractInterior>(*interior),
                                                      Opened<CCaractProyeccion>(*flood),
                                                      Opened<CCaractViario>(*road)};
            const char* names[] = {"interior", "flood", "road"};
            for (int k = 0; k < 3; ++k)
                for (const auto& paper : papers)
                    for (SheetPrintMode mode : {SheetPrintMode::Sheet, SheetPrintMode::Table}) {
                        const std::string file = std::string("centred-") + names[k] + "-" + paper.name + "-" + code +
                                                 (mode == SheetPrintMode::Table ? "-table" : "") + ".pdf";
                        SCOPED_TRACE(file);
                        const std::string path = OutPath(file);
                        ASSERT_TRUE(PrintThroughPrinter(*sheets[k], mode, path, paper.paper));
                        const auto pages = PdfInk(path);
                        EXPECT_EQ(int(pages.size()), CSheetPrintJob(*sheets[k], mode).MaxPage());
                        for (std::size_t p = 0; p < pages.size(); ++p) {
                            SCOPED_TRACE("page " + std::to_string(p + 1));
                            const InkMargins& ink = pages[p];
                            ASSERT_TRUE(ink.any);
                            // A pixel of 0.127 mm either way.
                            EXPECT_GE(ink.left, 9.85);
                            EXPECT_GE(ink.right, 9.85);
                            EXPECT_GE(ink.top, 9.85);
                            EXPECT_GE(ink.bottom, 9.85);
                            EXPECT_NEAR(ink.left, ink.right, 3.0);
                        }
                        for (const PdfPage& page : PdfWords(path))
                            EXPECT_EQ(Overlaps(page), std::vector<std::string>());
                    }
        });
}

// ---------------------------------------------------------------- labels

// Printed through the printer, every word lies where the screen's drawing
// of the same page puts it: the polar diagrams' "GM = 0" and "C = 0", which
// were drawn on an opaque background, used to vanish, and on the road sheet
// of a photometry without light "C = 0" went to the page's corner.
TEST(PrintedSheet, EveryLabelPrintsWhereTheScreenDrawsIt)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext absent (poppler-utils): the printed pages cannot be read back";
    auto interior = InteriorDownlight();
    auto road = RoadLuminaire();
    auto dark = NoLight();
    auto s1 = Opened<CCaractInterior>(*interior);
    auto s2 = Opened<CCaractViario>(*road);
    auto s3 = Opened<CCaractViario>(*dark);
    const struct
    {
        CCaractOstel* sheet;
        const char* name;
        std::vector<std::pair<int, std::string>> labels;   // page, phrase
    } cases[] = {{s1.get(), "labels-interior", {{1, "GM = 0"}}},
                 {s2.get(), "labels-road", {{1, "GM = 0"}, {1, "C = 0"}}},
                 {s3.get(), "labels-dark-road", {{1, "C = 0"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string printed = OutPath(std::string(c.name) + ".pdf");
        const std::string drawn = OutPath(std::string(c.name) + "-reference.pdf");
        ASSERT_TRUE(PrintThroughPrinter(*c.sheet, SheetPrintMode::Sheet, printed));
        const auto pp = PdfWords(printed);
        ASSERT_FALSE(pp.empty());
        PrintReference(*c.sheet, SheetPrintMode::Sheet, drawn, pp[0].width / kPointsPerMm,
                       pp[0].height / kPointsPerMm);
        const auto rp = PdfWords(drawn);
        ASSERT_EQ(pp.size(), rp.size());
        for (const auto& [page, phrase] : c.labels) {
            PdfWord got, want;
            ASSERT_NE(FindPhrase(rp[page - 1], phrase, &want), nullptr) << phrase << " on the screen's page";
            ASSERT_NE(FindPhrase(pp[page - 1], phrase, &got), nullptr) << phrase << " printed";
            EXPECT_NEAR(got.x0, want.x0, 2.0) << phrase;
            EXPECT_NEAR(got.y0, want.y0, 2.0) << phrase;
        }
        // And every other word of each page, printed with its text near
        // where the screen's drawing has it: the printer measures text a
        // little differently, and the columns of a table laid out in
        // average character widths move by up to 13 points; a label gone
        // to the page's corner, or a page moved by the printer's margin
        // (22 points), would not pass.
        // Only a scale's figures may differ: the label placer leaves one out,
        // or moves it beside its place, where the printer's wider text no
        // longer keeps a blank to its neighbour; a word, or many figures
        // astray, still fail.
        for (std::size_t p = 0; p < pp.size(); ++p) {
            const std::vector<std::string> astray = Unmatched(rp[p], pp[p], 16.0);
            const auto figures = std::count_if(astray.begin(), astray.end(), [](const std::string& w) {
                return w.find_first_not_of("'-0123456789", 1) > w.find('\'', 1);
            });
            EXPECT_TRUE(figures == static_cast<long>(astray.size()) && figures <= 2)
                << "page " << p + 1 << ": " << ::testing::PrintToString(astray);
        }
    }
}

// ---------------------------------------------------------------- every page

// Every page of the three sheets, in both languages, for an interior
// downlight, a narrow and an asymmetric floodlight, a road luminaire and a
// photometry without light: no word printed over another, none outside
// the margins.
TEST(PrintedSheet, InteriorPagesHaveNoWordOverAnother)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext absent (poppler-utils): the printed pages cannot be read back";
    auto downlight = InteriorDownlight();
    auto dark = NoLight();
    for (const char* code : {"ESN", "ENG"})
        InLanguage(code, [&] {
            ExpectReadablePages(*Opened<CCaractInterior>(*downlight), std::string("interior-") + code);
            ExpectReadablePages(*Opened<CCaractInterior>(*dark), std::string("interior-dark-") + code);
        });
}

TEST(PrintedSheet, FloodlightPagesHaveNoWordOverAnother)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext absent (poppler-utils): the printed pages cannot be read back";
    auto narrow = NarrowFloodlight();
    auto asymmetric = AsymmetricFloodlight();
    auto dark = NoLight();
    for (const char* code : {"ESN", "ENG"})
        InLanguage(code, [&] {
            ExpectReadablePages(*Opened<CCaractProyeccion>(*narrow), std::string("flood-narrow-") + code);
            ExpectReadablePages(*Opened<CCaractProyeccion>(*asymmetric), std::string("flood-asymmetric-") + code);
            ExpectReadablePages(*Opened<CCaractProyeccion>(*dark), std::string("flood-dark-") + code);
        });
}

TEST(PrintedSheet, RoadPagesHaveNoWordOverAnother)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext absent (poppler-utils): the printed pages cannot be read back";
    auto road = RoadLuminaire();
    auto dark = NoLight();
    for (const char* code : {"ESN", "ENG"})
        InLanguage(code, [&] {
            ExpectReadablePages(*Opened<CCaractViario>(*road), std::string("road-") + code);
            ExpectReadablePages(*Opened<CCaractViario>(*dark), std::string("road-dark-") + code);
        });
}

// A real roadway luminaire whose [LUMCAT] of 240 characters and [LAMPCAT]
// of 230 wrap to four lines each in the identification block (and with a
// shorter lamp text, to four and three): every page of the three sheets, on
// A4 and on Letter, in both languages, printed with the printer's fonts,
// has no word over another and none outside the margins. The interior
// sheet printed its polar heading across the zonal flux diagram's angles.
TEST(PrintedSheet, LongIdentificationBlocksLeaveNoWordOverAnother)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext absent (poppler-utils): the printed pages cannot be read back";
    auto road = Corpus("corpus/holg+eulumdat-rs/tests/files/OutdoorRoadway IES OS 8988-2022 03 AM01 60W 4000K.ies");
    if (!road)
        road = RoadLuminaire();
    const struct
    {
        const char* name;
        double width, height;
    } papers[] = {{"a4", 297.0, 210.0}, {"letter", 279.4, 215.9}};
    ASSERT_FALSE(road->m_aLamps.empty());
    road->m_strLuminaire = kLongLuminaire;
    for (bool wholeLamp : {true, false}) {
        road->m_aLamps[0]->m_strType = wholeLamp ? kLongLamp : kLongLamp.substr(0, kLongLamp.find(", flujo"));
        for (const char* code : {"ESN", "ENG"})
            InLanguage(code, [&] {
                std::unique_ptr<CCaractOstel> sheets[] = {Opened<CCaractInterior>(*road),
                                                          Opened<CCaractProyeccion>(*road),
                                                          Opened<CCaractViario>(*road)};
                const char* names[] = {"interior", "flood", "road"};
                for (int k = 0; k < 3; ++k)
                    for (const auto& paper : papers)
                        for (SheetPrintMode mode : {SheetPrintMode::Sheet, SheetPrintMode::Table}) {
                            const std::string file = std::string("long-") + names[k] + (wholeLamp ? "-" : "-short-") +
                                                     paper.name + "-" + code +
                                                     (mode == SheetPrintMode::Table ? "-table" : "") + ".pdf";
                            const std::string path = OutPath(file);
                            PrintReference(*sheets[k], mode, path, paper.width, paper.height);
                            const auto pages = PdfWords(path);
                            ASSERT_EQ(int(pages.size()), CSheetPrintJob(*sheets[k], mode).MaxPage()) << file;
                            for (std::size_t p = 0; p < pages.size(); ++p) {
                                SCOPED_TRACE(file + " page " + std::to_string(p + 1));
                                EXPECT_EQ(Overlaps(pages[p]), std::vector<std::string>());
                                EXPECT_EQ(OutsideMargins(pages[p]), std::vector<std::string>());
                            }
                        }
            });
    }
}

// ---------------------------------------------------------------- File > Print

// The workspace has no page of its own: File > Print says how to print a
// characteristic sheet instead of sending a blank sheet of paper to the
// printer, also when a printer is chosen and the dialog would not show.
TEST(Printing, FilePrintSaysHowToPrintASheetInsteadOfABlankPage)
{
    ResetWorkspace();
    UseFilePrinterOnly();
    wxPrintData& data = wxGetApp().PrintData();
    const wxString printer = data.GetPrinterName();
    data.SetPrinterName("Orvanta test printer");
    Answers().messages.push_back(wxOK);
    Command(res::ID_FILE_PRINT_DIRECT);
    Pump();
    data.SetPrinterName(printer);
    ASSERT_EQ(Answers().shownMessages.size(), 1u);
    EXPECT_EQ(Answers().shownMessages[0], ResString(res::IDS_PRINT_NOTHING));
    Answers().messages.push_back(wxOK);
    Command(res::ID_FILE_PRINT);
    Pump();
    ASSERT_EQ(Answers().shownMessages.size(), 2u);
    EXPECT_EQ(Answers().shownMessages[1], ResString(res::IDS_PRINT_NOTHING));
}
