// The open dialog's preview without its window: what it reads, what it
// refuses, and what it draws.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "diagrams/FilePreview.h"
#include "diagrams/RecordingCanvas.h"
#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Encoding.h"
#include "platform/Numbers.h"
#include "tests/core/TestUtil.h"

namespace {

// A text measure of one unit a character.
int CharacterWidth(const std::string& line)
{
    return static_cast<int>(CountCharacters(line));
}

const char* const kCorpusIes = "corpus/holg+eulumdat-rs/tests/files/Floodlight_12W 3000K 54\xC2\xB0.ies";

int CountKind(const CRecordingCanvas& dc, RecordedPrimitive::Kind kind)
{
    return static_cast<int>(dc.OfKind(kind).size());
}

} // namespace

TEST(FilePreview, ReadsAFileAndDrawsBothDiagrams)
{
    const std::string path = SharedPath(kCorpusIes);
    if (path.empty() || !std::filesystem::exists(std::filesystem::u8path(path)))
        GTEST_SKIP() << "corpus not found; ../shared/corpus is needed";
    CFilePreview preview;
    preview.Load(path);
    ASSERT_EQ(preview.GetState(), CFilePreview::State::Loaded) << preview.Message();
    ASSERT_NE(preview.Photometry(), nullptr);
    EXPECT_TRUE(preview.Message().empty());
    const std::string figures = preview.Figures();
    EXPECT_NE(figures.find("IES LM-63"), std::string::npos) << figures;
    EXPECT_NE(figures.find("Imax = "), std::string::npos) << figures;

    CRecordingCanvas dc;
    preview.DrawPolar(dc, {0, 0, 450, 300});
    EXPECT_EQ(dc.Primitives()[0].font.height, 15);
    // The maximum's plane in blue, C 0 in red, C 90 in green.
    auto curves = dc.OfKind(RecordedPrimitive::Polyline);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0]->pen.colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(curves[1]->pen.colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(curves[2]->pen.colour, (Rgb{0, 128, 0}));
    dc.Clear();
    preview.DrawCartesian(dc, {0, 0, 450, 300});
    curves = dc.OfKind(RecordedPrimitive::Polyline);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0]->pen.colour, kBlack);
    EXPECT_EQ(curves[1]->pen.colour, (Rgb{255, 0, 0}));
}

TEST(FilePreview, RefusesWhatItCannotShowAndSaysWhy)
{
    TempDir dir;
    WriteFileBytes(dir.Path("broken.ldt"), "not a photometry\nat all\n");
    WriteFileBytes(dir.Path("empty.ies"), "");
    // A pipe would keep a reader waiting for ever.
    ASSERT_EQ(mkfifo(dir.Path("pipe.ies").c_str(), 0644), 0);
    // Above the size cap: refused without being read, its size told in
    // the file chooser's own units (thousands).
    WriteFileBytes(dir.Path("big.ies"), "IESNA:LM-63-2002\n");
    std::filesystem::resize_file(dir.Path("big.ies"), 5700000);
    struct Case
    {
        std::string path;
        CFilePreview::State state;
        std::string message;
    } cases[] = {
        {dir.Path("broken.ldt"), CFilePreview::State::Failed, "Cannot read: "},
        {dir.Path("empty.ies"), CFilePreview::State::Failed, "Cannot read: "},
        {dir.Path("missing.ies"), CFilePreview::State::Failed, "Cannot read: "},
        {dir.Path("pipe.ies"), CFilePreview::State::Failed, "Cannot read: "},
        {dir.path, CFilePreview::State::Failed, "Cannot read: "},
        {dir.Path("big.ies"), CFilePreview::State::TooLarge, "Too large for a preview (5.7 MB)."},
    };
    CFilePreview preview;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        preview.Load(c.path);
        EXPECT_EQ(preview.GetState(), c.state);
        EXPECT_EQ(preview.Photometry(), nullptr);
        EXPECT_EQ(preview.Message().substr(0, c.message.size()), c.message);
        if (c.state == CFilePreview::State::Failed) {
            EXPECT_GT(preview.Message().size(), c.message.size()) << "no reason given";
        }
        EXPECT_TRUE(preview.Figures().empty());
        // Only the white panes.
        CRecordingCanvas dc;
        preview.DrawPolar(dc, {0, 0, 300, 200});
        preview.DrawCartesian(dc, {0, 200, 300, 400});
        EXPECT_EQ(CountKind(dc, RecordedPrimitive::Fill), 2);
        EXPECT_EQ(dc.Primitives().size(), 2u);
    }
    preview.ShowSeveral();
    EXPECT_EQ(preview.GetState(), CFilePreview::State::Several);
    EXPECT_EQ(preview.Message(), "Several files.");
}

TEST(FilePreview, AnAbsoluteFileShowsItsPeakInTheUnitOfTheTable)
{
    // An absolute IES file whose peak is 12718.04 cd: the table, and so the
    // figure shown, is per 1000 lm of its luminaire flux.
    const std::string path =
        SharedPath("corpus/echowuzangye+CU-calculations-based-on-IES-file/ies/flood/2.2.ies");
    if (path.empty() || !std::filesystem::exists(path))
        GTEST_SKIP() << "corpus not found; ../shared/corpus is needed";
    CFilePreview preview;
    preview.Load(path);
    ASSERT_EQ(preview.GetState(), CFilePreview::State::Loaded) << preview.Message();
    const CFotometria& f = *preview.Photometry();
    ASSERT_TRUE(f.m_bAbsolute);
    const double perKlm = 12718.04 / (SumLampFlux(f.m_aLamps) / 1000.0);
    const std::string figures = preview.Figures();
    EXPECT_NE(figures.find(FormatC("Imax = %.1f cd/klm", perKlm)), std::string::npos) << figures;
}

TEST(FilePreview, APeakOfAnySizeIsToldInAFewDigits)
{
    // IES files of 1000 lm whose peaks run from an ordinary downlight's
    // to 1e300 cd: the figure keeps its decimal while it is short, and
    // beyond ten million takes four significant digits.
    const struct
    {
        const char* peak;
        const char* shown;
    } cases[] = {{"1220.44", "Imax = 1220.4 cd/klm"},
                 {"9999999", "Imax = 9999999.0 cd/klm"},
                 {"2e9", "Imax = 2e+09 cd/klm"},
                 {"1.23456e15", "Imax = 1.235e+15 cd/klm"},
                 {"1e300", "Imax = 1e+300 cd/klm"}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peak);
        const std::string path = dir.Path("peak.ies");
        WriteFileBytes(path, std::string("IESNA:LM-63-2002\r\n[TEST] peak\r\nTILT=NONE\r\n"
                                         "1 1000 1 3 1 1 2 0.2 0.2 0\r\n1 1 50\r\n0 45 90\r\n0\r\n") +
                                 c.peak + " 1 0\r\n");
        CFilePreview preview;
        preview.Load(path);
        ASSERT_EQ(preview.GetState(), CFilePreview::State::Loaded) << preview.Message();
        const std::string figures = preview.Figures();
        EXPECT_NE(figures.find(std::string("\n") + c.shown + "\n"), std::string::npos) << figures;
    }
}

TEST(FilePreview, ALampFluxOfAnySizeIsToldInAFewDigits)
{
    // A 1e300 table: an absolute file's flux is its integral, a relative
    // one's the lumens of its lamps; the preview wrote either with every
    // one of its 300 digits.
    const struct
    {
        const char* lumens;
        const char* peak;
        const char* shown;
    } cases[] = {{"1000", "1220.44", " lm"}, {"1e300", "1e300", "1e+300 lm"}, {"-1", "1e300", "e+300 lm"},
                 {"9999999", "50", "9999999 lm"}, {"2e7", "50", "2e+07 lm"}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lumens) + " " + c.peak);
        const std::string path = dir.Path("flux.ies");
        WriteFileBytes(path, std::string("IESNA:LM-63-2002\r\n[TEST] flux\r\nTILT=NONE\r\n1 ") + c.lumens +
                                 " 1 3 1 1 2 0.2 0.2 0\r\n1 1 50\r\n0 45 90\r\n0\r\n" + c.peak + " " +
                                 c.peak + " 0\r\n");
        CFilePreview preview;
        preview.Load(path);
        ASSERT_EQ(preview.GetState(), CFilePreview::State::Loaded) << preview.Message();
        const std::string figures = preview.Figures();
        const std::string last = figures.substr(figures.rfind('\n') + 1);
        EXPECT_EQ(last.substr(last.size() - std::string(c.shown).size()), c.shown) << last;
        EXPECT_LT(last.size(), 40u) << last;
    }
}

TEST(FilePreview, KeepLinesLeavesOutWhatDoesNotFitAndSaysSo)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(KeepLines("a\nb\nc", 3, 10, CharacterWidth), "a\nb\nc");
    EXPECT_EQ(KeepLines("a\nb\nc", 5, 10, CharacterWidth), "a\nb\nc");
    EXPECT_EQ(KeepLines("a\nb\nc", 2, 10, CharacterWidth), "a\nb" + ellipsis);
    EXPECT_EQ(KeepLines("a\nb\nc", 0, 10, CharacterWidth), "a" + ellipsis);   // one line at least
    // A full line gives up its last characters to the ellipsis, whole.
    EXPECT_EQ(KeepLines("0123456789\nñandúñandú\nx", 2, 10, CharacterWidth),
              "0123456789\nñandúñand" + ellipsis);
    EXPECT_EQ(KeepLines("", 1, 10, CharacterWidth), "");
}

// Long names took every line the panel had, and the grid, Imax and the
// flux were left out below them. However few the lines, the figures show;
// the texts give up their ends first.
TEST(FilePreview, LongNamesGiveWayToTheFigures)
{
    std::string words;
    for (int i = 0; i < 12; ++i)
        words += "Proyector" + std::to_string(i) + " ";
    TempDir dir;
    const std::string path = dir.Path("long.ies");
    WriteFileBytes(path, "IESNA:LM-63-2002\r\n[LUMINAIRE] " + words + "\r\n[MANUFAC] " + words +
                             "\r\n[LAMP] " + words + "\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0.2 0.2 0\r\n"
                             "1 1 50\r\n0 45 90\r\n0\r\n100 50 0\r\n");
    CFilePreview preview;
    preview.Load(path);
    ASSERT_EQ(preview.GetState(), CFilePreview::State::Loaded) << preview.Message();
    const int width = 30;
    for (std::size_t most : {4u, 5u, 6u, 8u, 12u}) {
        SCOPED_TRACE(most);
        const std::string shown = preview.FittedFigures(width, most, CharacterWidth);
        std::vector<std::string> lines;
        for (std::size_t start = 0;;) {
            const std::size_t nl = shown.find('\n', start);
            lines.push_back(shown.substr(start, nl == std::string::npos ? nl : nl - start));
            if (nl == std::string::npos)
                break;
            start = nl + 1;
        }
        EXPECT_LE(lines.size(), most) << shown;
        for (const std::string& line : lines)
            EXPECT_LE(CharacterWidth(line), width) << line;
        EXPECT_NE(shown.find("Imax = 100.0 cd/klm"), std::string::npos) << shown;
        EXPECT_NE(shown.find(" lm"), std::string::npos) << shown;
        EXPECT_NE(shown.find("IES"), std::string::npos) << shown;
        if (most >= 6) {
            EXPECT_EQ(shown.compare(0, 10, "Proyector0"), 0) << shown;
        }
    }
    // With room enough, all of it, wrapped.
    const std::string whole = WrapText(preview.Figures(), width, CharacterWidth);
    EXPECT_EQ(preview.FittedFigures(width, 100, CharacterWidth), whole);
}

TEST(FilePreview, AFileOfRandomBytesIsToldInPrintableText)
{
    // Bytes of every value, as a file that is not text at all holds them,
    // under each name a photometric file may have.
    std::string noise;
    unsigned state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        noise += static_cast<char>(state >> 16);
    }
    TempDir dir;
    for (const char* name : {"noise.ies", "noise.ldt", "noise.cib", "noise.phl", "noise.txt"}) {
        SCOPED_TRACE(name);
        WriteFileBytes(dir.Path(name), noise);
        CFilePreview preview;
        preview.Load(dir.Path(name));
        ASSERT_EQ(preview.GetState(), CFilePreview::State::Failed);
        const std::string& message = preview.Message();
        // Valid UTF-8 of printable characters only.
        for (std::size_t i = 0; i < message.size();) {
            const unsigned char c = static_cast<unsigned char>(message[i]);
            const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
            ASSERT_NE(n, 0u) << "a stray byte at " << i << ": " << message;
            ASSERT_LE(i + n, message.size()) << message;
            for (std::size_t k = 1; k < n; ++k)
                ASSERT_EQ(static_cast<unsigned char>(message[i + k]) & 0xC0, 0x80) << message;
            if (n == 1) {
                EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "control character " << int(c) << ": " << message;
            }
            i += n;
        }
    }
}
