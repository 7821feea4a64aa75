// Every reason the readers, the writers, saving and the file system give
// reads in the language of the interface: both packs hold each message with
// a place for each of its arguments, the Spanish one in its own words, and
// no reason the program puts together keeps a word of English in it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Encoding.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/SystemErrors.h"
#include "res/PackNeeds.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"

namespace {

namespace fs = std::filesystem;

// Whether a text holds a word: three lowercase letters in a row.
bool HasWord(const std::string& text)
{
    int run = 0;
    for (char c : text) {
        run = std::islower(static_cast<unsigned char>(c)) ? run + 1 : 0;
        if (run == 3)
            return true;
    }
    return false;
}

TEST(MessageTexts, BothPacksHoldEveryMessageInTheirOwnWords)
{
    const auto eng = PackSourceStrings("ENG");
    const auto esn = PackSourceStrings("ESN");
    const std::vector<int> required = res::AllRequiredStrings();
    std::set<int> listed;
    for (const res::TextFormat& f : res::AllMessageTexts()) {
        SCOPED_TRACE(f.id);
        EXPECT_TRUE(listed.insert(f.id).second) << "listed twice";
        EXPECT_TRUE(f.id >= 63000 && f.id <= 63999);
        EXPECT_NE(std::find(required.begin(), required.end(), f.id), required.end())
            << "not asked of the packs";
        const std::string en = eng->Get(static_cast<unsigned>(f.id));
        const std::string es = esn->Get(static_cast<unsigned>(f.id));
        ASSERT_FALSE(en.empty());
        ASSERT_FALSE(es.empty());
        // Only a name, a number or a layout ("%1: %2", "Mc") reads alike.
        if (es == en) {
            EXPECT_FALSE(HasWord(en)) << "the Spanish text is the English one: " << en;
        }
        // Filled with its arguments, each shows and no placeholder is left.
        std::vector<std::string> args;
        for (int i = 0; i < f.args; ++i)
            args.push_back("<" + std::to_string(i + 1) + ">");
        const std::vector<std::string_view> views(args.begin(), args.end());
        for (const std::string& text : {en, es}) {
            EXPECT_TRUE(HoldsPlaceholders(text, f.args)) << text;
            const std::string filled = FillPlaceholders(text, views.data(), views.size());
            for (const std::string& arg : args)
                EXPECT_NE(filled.find(arg), std::string::npos) << text;
            EXPECT_EQ(filled.find('%'), std::string::npos) << filled;
        }
    }
    // No text of the messages' range is left out of the list, which the
    // packs are checked against.
    for (const auto* table : {eng.get(), esn.get()})
        for (const auto& [id, text] : table->Texts())
            if (id >= 63000 && id <= 63999) {
                EXPECT_TRUE(listed.count(static_cast<int>(id))) << id << " " << text;
            }
}

TEST(MessageTexts, ArgumentsFillTheirPlacesOnce)
{
    auto table = std::make_shared<CMapStringTable>();
    table->Set(63990, "%2 tras %1 (%2)");
    const auto saved = GetStringTable();
    SetStringTable(table);
    const std::string_view args[] = {"a%2", "b"};
    EXPECT_EQ(FormatResText(63990, args, 2), "b tras a%2 (b)") << "an argument is not searched again";
    EXPECT_EQ(FormatResText(63991, args, 2), "[63991] a%2 | b") << "a missing text still says what it had";
    SetStringTable(saved);

    EXPECT_TRUE(HoldsPlaceholders("%1 of %2, %1", 2));
    EXPECT_FALSE(HoldsPlaceholders("%1 of %3", 3));
    EXPECT_FALSE(HoldsPlaceholders("%1 of %2 and %3", 2));
    EXPECT_TRUE(HoldsPlaceholders("100 % of it", 0));
}

// The English pack with every letter of its texts in capitals: a reason
// read through it shows in lowercase only what no text of the pack gave.
std::shared_ptr<CMapStringTable> CapitalEnglish()
{
    auto table = PackSourceStrings("ENG");
    for (const auto& [id, text] : std::map<unsigned, std::string>(table->Texts())) {
        std::string upper = text;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        table->Set(id, upper);
    }
    return table;
}

// What of a reason read through CapitalEnglish no text of the pack gave:
// its lowercase words, besides those of a quoted piece of the file, of the
// folder the test works in, and "inf" or "nan" of a number. Empty when none.
std::string WordsNotFromThePack(std::string reason, const std::string& folder)
{
    if (!folder.empty())
        for (std::size_t at; (at = reason.find(folder)) != std::string::npos;)
            reason.replace(at, folder.size(), "DIR");
    for (std::size_t open; (open = reason.find('\'')) != std::string::npos;) {
        const std::size_t close = reason.find('\'', open + 1);
        reason.erase(open, close == std::string::npos ? std::string::npos : close + 1 - open);
    }
    std::istringstream words(reason);
    std::string left;
    for (std::string word; words >> word;) {
        word.erase(std::remove_if(word.begin(), word.end(),
                                  [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); }),
                   word.end());
        if (word != "inf" && word != "nan" && HasWord(word))
            left += word + " ";
    }
    if (reason.find("[63") != std::string::npos)
        left += "(a text the pack lacks) ";
    return left;
}

// The lines of a file, each with its line end.
std::vector<std::string> LinesWithEnds(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// The places of the first few items of a line and of its last: runs of
// characters between blanks, '=' and ','.
std::vector<std::pair<std::size_t, std::size_t>> Items(const std::string& line)
{
    std::vector<std::pair<std::size_t, std::size_t>> items;
    auto separator = [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '=' || c == ','; };
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && separator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i]))
            ++i;
        if (i > start)
            items.emplace_back(start, i - start);
    }
    if (items.size() > 5)
        items.erase(items.begin() + 4, items.end() - 1);
    return items;
}

// Every fixture damaged at every line in turn: cut off there, the line
// left out, or one of its items made a word, a negative number, 0 or a
// number beyond range. Nearly every reason a reader gives comes up.
TEST(MessageTexts, NoReasonOfADamagedFileIsLeftInEnglish)
{
    const auto saved = GetStringTable();
    SetStringTable(CapitalEnglish());
    std::set<std::string> reasons;
    auto expectPackWords = [&](const std::string& name, const std::string& text) {
        CFotometria f;
        std::string why;
        if (f.LoadFromBytes(name, text, &why))
            return;
        reasons.insert(why);
        EXPECT_EQ(WordsNotFromThePack(why, ""), "") << name << ": " << why;
    };
    for (const auto& entry : fs::recursive_directory_iterator(FixturePath(""))) {
        if (!entry.is_regular_file())
            continue;
        std::string name = entry.path().filename().string();
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::vector<std::string> lines = LinesWithEnds(ReadFileBytes(entry.path().string()));
        for (std::size_t at = 0; at < lines.size(); ++at) {
            std::string before, after;
            for (std::size_t i = 0; i < lines.size(); ++i)
                (i < at ? before : after) += i != at ? lines[i] : std::string();
            expectPackWords(name, before);
            expectPackWords(name, before + after);
            for (const auto& [start, size] : Items(lines[at]))
                for (const char* instead : {"x", "-1", "0", "1e999", "7e5"}) {
                    std::string line = lines[at];
                    line.replace(start, size, instead);
                    expectPackWords(name, before + line + after);
                }
        }
    }
    // The damage reached the readers' many reasons, not one or two.
    EXPECT_GT(reasons.size(), 200u);
    SetStringTable(saved);
}

// A photometry that saves as it stands, for the save scenarios.
std::unique_ptr<CFotometria> Downlight()
{
    auto f = std::make_unique<CFotometria>();
    EXPECT_TRUE(f->LoadFromBytes("DOWNLIGHT.LDT", ReadFileBytes(FixturePath("ldt/downlight.ldt"))));
    return f;
}

// A reason and the Spanish pack's words for it.
struct Refusal
{
    std::string reason;
    std::string spanish;
};

// The refusals of figures that some format cannot keep, each in the table
// in use: a file with a size, lamp count or length no other format holds,
// and IES copies whose candela multiplier (a conversion factor of 1e-320
// carried in; with ballast factors beside it) or lamp flux takes a candela
// value beyond range, or that have no lamp flux to count candela per.
std::vector<Refusal> FieldRefusals(const std::string& folder)
{
    const std::string ldt = ToLf(ReadFixture("ldt/downlight.ldt"));
    const std::string cib = ToLf(ReadFixture("tm14/typec.cib"));
    const std::string phl = ToLf(ReadFixture("phillum/linea.phl"));
    std::vector<Refusal> refusals;
    const struct
    {
        std::string name, text;
        const char* spanish;
    } files[] = {
        {"W.LDT", Replace(ldt, "\n600\n200\n", "\n600\n-20\n"),
         "línea 14: anchura de la luminaria: -20 mm es menor que 0"},
        {"N.CIB", Replace(cib, "2 1 0.3 0.6 0.1", "-1 1 0.3 0.6 0.1"),
         "el número de lámparas -1: se esperaba de 0 a 100000"},
        {"W.CIB", Replace(cib, "2 1 0.3 0.6 0.1", "2 1 -0.02 0.6 0.1"),
         "la anchura de la luminaria: -0.02 m es menor que 0"},
        {"N.PHL", Replace(phl, "NLPS=2", "NLPS=1e8"), "NLPS=1e8: se esperaba de 0 a 100000 lámparas"},
        {"O.PHL", Replace(phl, "OPTL1=0.010", "OPTL1=-1"), "OPTL1=-1: -1 m es menor que 0"},
    };
    for (const auto& file : files) {
        CFotometria f;
        std::string why;
        EXPECT_FALSE(f.LoadFromBytes(file.name, file.text, &why)) << file.name;
        refusals.push_back({why, file.spanish});
    }

    auto save = [&](CFotometria& f, const char* spanish) {
        f.m_strFolder = folder;
        f.m_strFileName = "B.IES";
        std::string why;
        EXPECT_FALSE(f.Save(&why)) << spanish;
        refusals.push_back({why, spanish});
    };
    auto ies = [] {
        auto f = std::make_unique<CFotometria>();
        EXPECT_TRUE(f->LoadFromBytes("A.IES", ReadFixture("ies/iesna91.ies")));
        return f;
    };
    auto f = std::make_unique<CFotometria>();
    EXPECT_TRUE(f->LoadFromBytes("A.LDT", Replace(ldt, "\n72.3\n1\n", "\n72.3\n1e-320\n")));
    ConvertLikeTheCommand(*f, FORMAT_IES95);
    save(*f, "los valores de candelas no se pueden escribir: el multiplicador de candelas 1e-320 "
             "lleva la intensidad de ");
    f = ies();
    f->m_mI.Element(0, 0) = 1e308;
    f->m_dMultiplier = 0.5;
    f->m_dBallastFactor = 0.9;
    f->m_dBallastLampFactor = 0.8;
    save(*f, "el multiplicador de candelas 0.5 con el factor de balasto 0.9 y el factor "
             "fotométrico balasto-lámpara 0.8 lleva la intensidad de 1e+308 cd por 1000 lm en el "
             "ángulo horizontal 0, ángulo vertical 0 más allá de lo que cabe en un número");
    f = ies();
    f->m_mI.Element(0, 0) = 1e10;
    f->m_aLamps[0]->m_dLampFlux = 1e306;
    save(*f, "el flujo de lámpara de 1e+306 lm lleva la intensidad de 1e+10 cd");
    f = ies();
    f->m_aLamps[0]->m_dLampFlux = 0;
    save(*f, "el flujo de lámpara es 0 lm: un fichero IES da sus valores de candelas por lúmenes");
    return refusals;
}

// Every reason saving and the file system give, read through the capital
// pack: the folder missing, not a folder or not writable, the target a
// folder, a format only read, a figure that is not finite, a table that
// no file holds or that would read back otherwise, a factor or lamp flux
// that takes a candela value beyond range, a file too large, a field that
// another format's copy could not keep.
TEST(MessageTexts, NoReasonOfAFailedSaveOrOpenIsLeftInEnglish)
{
    const auto saved = GetStringTable();
    SetStringTable(CapitalEnglish());
    TempDir dir;
    std::vector<std::string> reasons;
    auto save = [&](CFotometria& f, const std::string& folder, const std::string& name) {
        f.m_strFolder = folder;
        f.m_strFileName = name;
        std::string why;
        EXPECT_FALSE(f.Save(&why)) << name;
        reasons.push_back(why);
    };
    auto open = [&](const std::string& folder, const std::string& name) {
        CFotometria f;
        f.m_strFileName = name;
        std::string why;
        EXPECT_FALSE(f.Load(folder, &why)) << name;
        reasons.push_back(why);
    };

    save(*Downlight(), dir.Path("MISSING"), "A.LDT");
    WriteFileBytes(dir.Path("FILE"), "");
    save(*Downlight(), dir.Path("FILE"), "A.LDT");
    fs::create_directory(dir.Path("A.LDT"));
    save(*Downlight(), dir.path, "A.LDT");
    if (geteuid() != 0) {   // the superuser writes into any folder
        fs::create_directory(dir.Path("LOCKED"));
        chmod(dir.Path("LOCKED").c_str(), 0555);
        save(*Downlight(), dir.Path("LOCKED"), "A.LDT");
    }
    save(*Downlight(), dir.path, "A.IES");   // a EULUMDAT file not known by its name
    auto f = Downlight();
    f->m_nFormat = FORMAT_OSTELUX;
    save(*f, dir.path, "A.LDT");
    f = Downlight();
    f->m_dTilt = HUGE_VAL;
    save(*f, dir.path, "B.LDT");
    f = Downlight();
    f->m_mI.Element(0, 0) = NAN;
    save(*f, dir.path, "B.LDT");
    f = Downlight();
    f->m_vGamma.Element(1) = f->m_vGamma[0];
    save(*f, dir.path, "B.LDT");
    f = Downlight();
    f->m_dNg = 3;
    save(*f, dir.path, "B.LDT");
    f = Downlight();
    f->m_saHeader.resize(2);
    save(*f, dir.path, "B.LDT");
    // Each figure besides the table, not finite in turn: the message names it.
    const std::vector<std::function<void(CFotometria&)>> unwritable = {
        [](CFotometria& p) { p.m_dMultiplier = NAN; },
        [](CFotometria& p) { p.m_dBallastFactor = NAN; },
        [](CFotometria& p) { p.m_dBallastLampFactor = NAN; },
        [](CFotometria& p) { p.m_dInputWatts = NAN; },
        [](CFotometria& p) { p.m_dDFF = NAN; },
        [](CFotometria& p) { p.m_dLOR = NAN; },
        [](CFotometria& p) { p.m_dMc = NAN; },
        [](CFotometria& p) { p.m_dDc = NAN; },
        [](CFotometria& p) { p.m_dDg = NAN; },
        [](CFotometria& p) { p.m_dArea76 = NAN; },
        [](CFotometria& p) { p.m_vC.Element(0) = NAN; },
        [](CFotometria& p) { p.m_aDirectRatios.Element(0) = NAN; },
        [](CFotometria& p) { p.m_aLamps[0]->m_dLampFlux = NAN; },
        [](CFotometria& p) { p.m_bTypeB = true; },
        [](CFotometria& p) { p.m_vC = ColumnVector(); },
        [](CFotometria& p) { p.m_vGamma = RowVector(2, 0.0); },
        [](CFotometria& p) { p.m_vC.Element(1) = -5; },
    };
    for (const auto& spoil : unwritable) {
        f = Downlight();
        spoil(*f);
        save(*f, dir.path, "B.LDT");
    }
    for (int format : {FORMAT_TM14, FORMAT_IES, FORMAT_PHILLUM}) {
        f = Downlight();
        f->m_nFormat = format;
        f->m_aLamps.clear();
        save(*f, dir.path, "B");
    }

    open(dir.path, "NONE.LDT");
    open(dir.path, "A.LDT");   // a folder
    CFotometria large;
    std::string why;
    EXPECT_FALSE(large.LoadFromBytes("LARGE.LDT", std::string(33u << 20, ' '), &why));
    reasons.push_back(why);
    for (const Refusal& refusal : FieldRefusals(dir.path))
        reasons.push_back(refusal.reason);
    for (int error : {EACCES, EROFS, ENOSPC, EIO, 9999})
        reasons.push_back(SystemErrorText(error));

    for (const std::string& reason : reasons) {
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(WordsNotFromThePack(reason, dir.path), "") << reason;
    }
    SetStringTable(saved);
}

// A path in a message: whole while short; a long one keeps its first
// folder, its last ones and its name, and beyond that both ends of what is
// left, so that it never grows past kMessagePathChars characters.
TEST(MessageTexts, LongPathsAreShortenedInTheMiddle)
{
    EXPECT_EQ(PathInMessage("/home/ana/road.ldt"), "/home/ana/road.ldt");
    const std::string deep = "/work/" + std::string(60, 'a') + "/" + std::string(60, 'b') + "/c.ldt";
    EXPECT_EQ(PathInMessage(deep), "/work/.../" + std::string(60, 'b') + "/c.ldt");
    std::string huge = "/data";
    while (huge.size() < 7500)
        huge += "/" + std::string(200, 'd');
    huge += "/" + std::string(250, 'n') + ".ies";
    for (const std::string& path : {huge, "/" + std::string(7500, 'x'), std::string(300, 'y') + ".ldt",
                                    "/ñ/" + std::string(400, 'n') + "ñandú.ies"}) {
        const std::string shown = PathInMessage(path);
        EXPECT_LE(CountCharacters(shown), kMessagePathChars) << shown;
        EXPECT_TRUE(IsValidUtf8(shown)) << shown;
        EXPECT_NE(shown.find("..."), std::string::npos) << shown;
        // Its start and its end stay: where it lies and what it is called.
        EXPECT_EQ(shown.substr(0, 3), path.substr(0, 3));
        EXPECT_EQ(shown.substr(shown.size() - 4), path.substr(path.size() - 4));
    }
    EXPECT_EQ(MiddleShortened("abcdefghij", 9), "abc...hij");
    EXPECT_EQ(MiddleShortened("ñandúes", 6), "ña...s");
    EXPECT_EQ(MiddleShortened("abc", 3), "abc");
}

// A message box grows with its text: a list of forty files that could not
// be opened, or a line of thousands of characters, keeps its first and last
// lines within the rows a screen holds, and nothing short changes.
TEST(MessageTexts, AMessageFitsTheRowsOfABox)
{
    auto rows = [](const std::string& text) {
        std::size_t n = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            n += std::max<std::size_t>(1, (CountCharacters(line) + 59) / 60);
        return n;
    };
    const std::string shortText = "No se pudieron abrir estos ficheros:\n\n/a/b.ldt\nMotivo: x";
    EXPECT_EQ(FittedText(shortText, 30, 60), shortText);

    std::string list = "These files could not be opened:\n";
    for (int i = 1; i <= 40; ++i)
        list += "\n/tmp/many/lamp-" + std::to_string(i) + ".ldt\nReason: EULUMDAT: line 2: 'x' is not a number\n";
    const std::string fitted = FittedText(list, 30, 60);
    EXPECT_LE(rows(fitted), 30u) << fitted;
    EXPECT_EQ(fitted.rfind("These files could not be opened:\n\n/tmp/many/lamp-1.ldt\n", 0), 0u) << fitted;
    EXPECT_NE(fitted.find("\n...\n"), std::string::npos) << fitted;
    EXPECT_NE(fitted.find("lamp-40.ldt\nReason: "), std::string::npos) << fitted;

    const std::string line = "Reason: " + std::string(7500, 'p') + " is not a file";
    const std::string one = FittedText(line, 30, 60);
    EXPECT_LE(CountCharacters(one), 180u);
    EXPECT_EQ(one.substr(0, 8), "Reason: ");
    EXPECT_EQ(one.substr(one.size() - 14), " is not a file");
}

// The refusals of figures some format cannot keep read in Spanish, with
// their numbers and names in the places the Spanish texts give them.
TEST(MessageTexts, RefusalsOfFiguresAFormatCannotKeepReadInSpanish)
{
    const auto saved = GetStringTable();
    SetStringTable(PackSourceStrings("ESN"));
    TempDir dir;
    for (const Refusal& refusal : FieldRefusals(dir.path))
        EXPECT_NE(refusal.reason.find(refusal.spanish), std::string::npos) << refusal.reason;
    SetStringTable(saved);
}

} // namespace
