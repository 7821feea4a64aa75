// The labels of the 2D page, the LCS page and the open dialog's preview over
// every file of the corpus, at the sizes a user sees, in both languages: no
// label is printed over another, none runs into its neighbour, none leaves
// its area, none has a curve or a line drawn through it, and no ring's value
// stands beside an angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "diagrams/DiagramPages.h"
#include "diagrams/FilePreview.h"
#include "diagrams/LabelPlacer.h"
#include "platform/StringTable.h"
#include "platform/Numbers.h"
#include "res/ResourceDiagrams.h"
#include "tests/diagrams/DiagramTestUtil.h"

using namespace diag;

namespace {

// What a recorded text covers: its box without the blanks it is padded with
// (the recording canvas gives every character the same width).
DrawRect InkBox(const RecordedPrimitive& text)
{
    DrawRect box = CRecordingCanvas::TextBox(text);
    const int cw = CRecordingCanvas::CharWidth(text.font.height);
    const std::size_t first = text.text.find_first_not_of(' ');
    if (first == std::string::npos)
        return DrawRect{box.left, box.top, box.left, box.bottom};
    box.left += static_cast<int>(first) * cw;
    box.right -= static_cast<int>(text.text.size() - 1 - text.text.find_last_not_of(' ')) * cw;
    return box;
}

// Two labels overlap, or stand side by side closer than a blank: "-60-50"
// or "GM = 040" read as one label.
bool Clash(const DrawRect& a, const DrawRect& b, int blank)
{
    return a.left < b.right + blank && b.left < a.right + blank && a.top < b.bottom && b.top < a.bottom;
}

// The faults of the labels drawn: labels outside `area`, and pairs that
// overlap or stand side by side without a blank between them.
std::string LabelFaults(const CRecordingCanvas& dc, const DrawRect& area)
{
    std::string faults;
    const auto texts = dc.OfKind(RecordedPrimitive::Text);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DrawRect a = InkBox(*texts[i]);
        const int blank = CRecordingCanvas::CharWidth(texts[i]->font.height);
        if (a.left < area.left || a.top < area.top || a.right > area.right || a.bottom > area.bottom)
            faults += " \"" + texts[i]->text + "\" leaves the area;";
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (Clash(a, InkBox(*texts[j]), blank))
                faults += " \"" + texts[i]->text + "\" runs into \"" + texts[j]->text + "\";";
    }
    return faults;
}

// The rings' values of a polar diagram that stand in a row or column of one
// of its angles' labels near it across the grid's outline: "560" beside
// "60" read as one label. Angles are written "%d " outside the outline (the
// first grey rectangle), values as plain numbers.
std::string ValuesAmongAngles(const CRecordingCanvas& dc)
{
    const auto rects = dc.OfKind(RecordedPrimitive::Rectangle);
    if (rects.empty())
        return "";
    const DrawRect grid = rects.front()->rect;
    auto number = [](const std::string& t, bool blank) {
        if (t.empty() || (t.back() == ' ') != blank)
            return false;
        const std::string digits = blank ? t.substr(0, t.size() - 1) : t;
        return !digits.empty() && digits.find_first_not_of("-0123456789.e+") == std::string::npos;
    };
    std::string faults;
    const auto texts = dc.OfKind(RecordedPrimitive::Text);
    for (const RecordedPrimitive* value : texts) {
        if (!number(value->text, false))
            continue;
        const DrawRect v = InkBox(*value);
        const int gap = std::max(1, v.Height() / 5);
        for (const RecordedPrimitive* angle : texts)
            if (number(angle->text, true) && LabelsInLine(v, InkBox(*angle), grid, gap, 2 * v.Height()))
                faults += " \"" + value->text + "\" beside \"" + angle->text + "\";";
    }
    return faults;
}

// The pack's texts of the diagrams in language `code`.
void UseLanguage(const std::string& code)
{
    auto strings = std::make_shared<CMapStringTable>();
    std::string error;
    ASSERT_TRUE(strings->Parse(ReadFileBytes(std::string(ORVANTA_LANG_DIR) + "/" + code +
                                             "/pack/strings/diagrams.txt"),
                               &error))
        << error;
    strings->Set(res::IDS_COPY_CAPTION, "Orvanta 3.0");
    SetStringTable(strings);
}

struct Size
{
    int width, height;
};

} // namespace

TEST(DiagramLabels, NoneOverlapsOrLeavesItsAreaOverTheCorpus)
{
    const std::vector<std::string> files = CorpusPhotometryFiles();
    if (files.empty())
        GTEST_SKIP() << "corpus not found; ../shared/corpus is needed";
    const Size sizes[] = {{800, 600}, {400, 300}};
    // The panes of the open dialog as it first shows them, too.
    const Size panes[] = {{800, 600}, {400, 300}, {280, 200}};
    int faulty = 0;
    // The other tests keep the texts they started with.
    struct Restore
    {
        std::shared_ptr<const CStringTable> table = GetStringTable();
        ~Restore() { SetStringTable(table); }
    } restore;
    for (const char* language : {"ENG", "ESN"}) {
        UseLanguage(language);
        for (const std::string& path : files) {
            CFilePreview preview;
            preview.Load(path);
            const CFotometria* f = preview.Photometry();
            if (!f)
                continue;   // files that must be refused are another test's
            std::string faults;
            auto check = [&](const CRecordingCanvas& dc, const DrawRect& area, const std::string& what) {
                const std::string found = LabelFaults(dc, area) + StrokesThroughLabels(dc) + ValuesAmongAngles(dc);
                if (!found.empty())
                    faults += "\n  " + what + ":" + found;
            };
            CGraphFotomet graph;
            graph.SetFotometria(f);
            const CLcsFigures lcs = ComputeLCS(*f, 0);
            for (const Size& s : sizes) {
                const DrawRect area{0, 0, s.width, s.height};
                const std::string at = FormatC(" %dx%d", s.width, s.height);
                for (int mode : {0, 1}) {
                    for (CanvasKind kind : {CanvasKind::Screen, CanvasKind::Picture}) {
                        C2DViewOptions options;
                        options.mode = mode;
                        options.ResetAngles(graph);
                        options.show[3] = true;
                        CRecordingCanvas dc(kind);
                        Draw2DView(dc, graph, options, area);
                        check(dc, area,
                              std::string(mode ? "cones" : "planes") +
                                  (kind == CanvasKind::Picture ? " copy" : "") + at);
                    }
                }
                for (int mode : {0, 1, 2}) {
                    CLcsFigures figures = lcs;
                    FormatLCSLines(figures, mode);
                    CRecordingCanvas dc(CanvasKind::Picture);
                    DrawLCSView(dc, true, figures.zones, mode, nullptr, area);
                    check(dc, area, FormatC("LCS mode %d", mode) + at);
                }
            }
            for (const Size& s : panes) {
                const DrawRect pane{0, 0, s.width, s.height};
                const std::string at = FormatC(" %dx%d", s.width, s.height);
                CRecordingCanvas polar;
                preview.DrawPolar(polar, pane);
                check(polar, pane, "preview polar" + at);
                CRecordingCanvas cartesian;
                CFontScope font(cartesian, DiagramFont(s.width));
                preview.DrawCartesian(cartesian, pane);
                check(cartesian, pane, "preview cartesian" + at);
            }
            if (!faults.empty() && ++faulty <= 15)
                ADD_FAILURE() << language << " " << path << faults;
        }
    }
    EXPECT_EQ(faulty, 0) << "files with labels that clash";
}
