// Save sweep: every photometric file given (the fixtures and the shared
// corpus by default), with each numeric header field set in turn to 0, -1,
// 1e-320, 1e8 and 1e300 (lamp fluxes also to 0.039 and 1e-3), an absolute
// IES file's multiplier set so that the luminaire gives 0.039, 1e-3 and
// 1e-320 lm, and a type C table's planes moved to begin at 45 and at 180,
// converted by the workspace's command to every format it writes and
// saved; each save either reads back with the same table and lamp flux
// within the precision of its format, and with the source's candela in
// every direction, or is refused with a reason. A second save of what was
// read back must read back alike.
//
//   orvanta_save_sweep [-v] [--shard=K/N] [FILE|FOLDER ...]
//
// Prints the counts (written and reads back otherwise / refused with a
// reason / clean) and, with -v or for every fault, what differed. Exits 1
// when anything was written that reads back otherwise.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "platform/Strings.h"
#include "workspace/OrvantaDoc.h"
#include "workspace/Transforms.h"

namespace fs = std::filesystem;

namespace {

const char* const kExtremes[] = {"0", "-1", "1e-320", "1e8", "1e300"};
// Fluxes of indicator lights and less, for the lamp flux fields and an
// absolute file's luminaire.
const char* const kSmallFluxes[] = {"0.039", "1e-3", "1e-320"};
// Where a type C table's planes are moved to begin.
const double kFirstPlanes[] = {45.0, 180.0};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// A span of the text that holds one number of the header, and its name.
struct Field
{
    std::size_t begin, end;
    std::string name;
};

// The numeric tokens of `text` from `from` on, as spans.
std::vector<std::pair<std::size_t, std::size_t>> Tokens(const std::string& text, std::size_t from)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t i = from;
    while (i < text.size()) {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ','))
            ++i;
        const std::size_t b = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != ',')
            ++i;
        if (i > b)
            spans.push_back({b, i});
    }
    return spans;
}

std::size_t LineStart(const std::string& text, int line)
{
    std::size_t pos = 0;
    for (int i = 0; i < line && pos != std::string::npos; ++i) {
        pos = text.find('\n', pos);
        if (pos != std::string::npos)
            ++pos;
    }
    return pos == std::string::npos ? text.size() : pos;
}

std::size_t LineEnd(const std::string& text, std::size_t start)
{
    std::size_t e = text.find('\n', start);
    if (e == std::string::npos)
        e = text.size();
    if (e > start && text[e - 1] == '\r')
        --e;
    return e;
}

// The numeric header fields of a file by its format.
std::vector<Field> HeaderFields(int format, const std::string& text)
{
    std::vector<Field> fields;
    if (format == FORMAT_EULUMDAT) {
        auto line = [&](int n, const std::string& name) {
            const std::size_t b = LineStart(text, n);
            fields.push_back({b, LineEnd(text, b), name});
        };
        const char* counts[] = {"Ityp", "Isym", "Mc", "Dc", "Ng", "Dg"};
        for (int i = 0; i < 6; ++i)
            line(1 + i, counts[i]);
        const char* rest[] = {"length", "width", "height", "area length", "area width",
                              "area height C0", "area height C90", "area height C180",
                              "area height C270", "DFF", "LOR", "conversion factor", "tilt",
                              "lamp sets"};
        for (int i = 0; i < 14; ++i)
            line(12 + i, rest[i]);
        const std::vector<std::string> lines = Lines(text);
        const int sets = lines.size() > 25 ? std::max(0, std::min(20, std::atoi(lines[25].c_str()))) : 0;
        for (int s = 0; s < sets; ++s) {
            line(26 + 6 * s, "lamp count " + std::to_string(s + 1));
            line(28 + 6 * s, "lamp flux " + std::to_string(s + 1));
            line(31 + 6 * s, "lamp watts " + std::to_string(s + 1));
        }
        for (int r = 0; r < 10; ++r)
            line(26 + 6 * sets + r, "direct ratio " + std::to_string(r + 1));
    } else if (IsIesFormat(format)) {
        std::size_t pos = 0;
        int lineNo = 0;
        for (;;) {
            const std::size_t start = LineStart(text, lineNo);
            if (start >= text.size())
                return fields;
            if (text.compare(start, 4, "TILT") == 0) {
                const std::string tilt = text.substr(start, LineEnd(text, start) - start);
                pos = LineStart(text, lineNo + 1);
                if (tilt.find("INCLUDE") != std::string::npos) {
                    auto spans = Tokens(text, pos);
                    if (spans.size() < 2)
                        return fields;
                    const int n = std::atoi(text.substr(spans[1].first).c_str());
                    if (spans.size() < static_cast<std::size_t>(2 + 2 * n))
                        return fields;
                    pos = spans[1 + 2 * n].second;
                }
                break;
            }
            ++lineNo;
        }
        const char* names[] = {"number of lamps", "lumens per lamp", "candela multiplier",
                               "vertical angles", "horizontal angles", "photometric type",
                               "units", "width", "length", "height", "ballast factor",
                               "ballast-lamp factor", "input watts"};
        auto spans = Tokens(text, pos);
        for (std::size_t i = 0; i < 13 && i < spans.size(); ++i)
            fields.push_back({spans[i].first, spans[i].second, names[i]});
    } else if (format == FORMAT_TM14) {
        auto spans = Tokens(text, LineStart(text, 8));
        const char* names[] = {"lamps", "photometry type", "width", "length", "height",
                               "ballast factor", "lamp watts", "input watts", "tilt",
                               "first count", "second count"};
        for (std::size_t i = 0; i < 11 && i < spans.size(); ++i)
            fields.push_back({spans[i].first, spans[i].second, names[i]});
        const char* tail[] = {"shape", "area B", "area E", "area S"};
        for (std::size_t i = 0; i < 4 && spans.size() > 15; ++i) {
            const auto& s = spans[spans.size() - 4 + i];
            fields.push_back({s.first, s.second, tail[i]});
        }
    } else if (format == FORMAT_PHILLUM) {
        const char* keys[] = {"LAFLUX", "NLPS",  "INPW",  "GEOTYPE", "GEOL1",  "GEOL2",
                              "GEOL3",  "OPTTYPE", "OPTL1", "OPTL2", "OPTL3", "SURF76",
                              "CORR",   "SYMCON", "NCON", "NPLA"};
        for (int n = 0;; ++n) {
            const std::size_t b = LineStart(text, n);
            if (b >= text.size())
                break;
            const std::size_t e = LineEnd(text, b);
            const std::string line = text.substr(b, e - b);
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = line.substr(0, eq);
            for (const char* k : keys)
                if (EqualsNoCase(key, k))
                    fields.push_back({b + eq + 1, e, key});
        }
    }
    return fields;
}

bool IsLampFluxField(const std::string& name)
{
    return name.rfind("lamp flux", 0) == 0 || name == "lumens per lamp" ||
           EqualsNoCase(name, "LAFLUX");
}

// Moves the planes of a type C table to begin at `first`, as an edit of its
// angles would; false when they would pass 360 or the table is type B.
bool MovePlanes(CFotometria& f, double first)
{
    const int n = f.m_vC.Size();
    if (f.m_bTypeB || n < 2)
        return false;
    const double shift = first - f.m_vC[0];
    if (shift == 0.0 || f.m_vC[n - 1] + shift > 360.0)
        return false;
    for (int i = 0; i < n; ++i)
        f.m_vC.Element(i) += shift;
    if (f.m_nFormat == FORMAT_EULUMDAT)
        f.DeriveSymmetry();
    f.ResetZonalFlux();
    return true;
}

struct Counts
{
    long variants = 0, unreadable = 0, saves = 0, clean = 0, refused = 0, differs = 0,
         secondDiffers = 0, secondBytes = 0;
};

// Allowed difference of a read-back intensity, relative to the table's peak:
// six significant digits for the formats written with "%g", two decimals of
// a well-chosen correction factor for PHILLUM.
double Tolerance(int format, double peak)
{
    const double rel = format == FORMAT_PHILLUM ? 1e-4 : 1e-5;
    return rel * peak + 1e-300;
}

// Why `back` is not `f`'s table and lamp flux; empty when it is.
std::string Differs(const CFotometria& f, const CFotometria& back)
{
    char text[400];
    if (back.m_bTypeB != f.m_bTypeB)
        return "angle system";
    const int rows = f.m_mI.Rows(), cols = f.m_mI.Cols();
    bool closing = f.m_nFormat == FORMAT_TM14 && !f.m_bTypeB && back.m_mI.Cols() == cols + 1;
    if (back.m_mI.Rows() != rows || (back.m_mI.Cols() != cols && !closing)) {
        std::snprintf(text, sizeof text, "shape %dx%d vs %dx%d", rows, cols, back.m_mI.Rows(),
                      back.m_mI.Cols());
        return text;
    }
    for (int i = 0; i < rows; ++i)
        if (!(std::fabs(f.m_vC[i] - back.m_vC[i]) <= 0.0051 + 1e-9 * std::fabs(f.m_vC[i])))
            return "plane angles";
    for (int j = 0; j < cols; ++j)
        if (!(std::fabs(f.m_vGamma[j] - back.m_vGamma[j]) <= 0.0051 + 1e-9 * std::fabs(f.m_vGamma[j])))
            return "gamma angles";
    double peak = 0;
    for (int i = 0; i < f.m_mI.Size(); ++i)
        peak = std::max(peak, std::fabs(f.m_mI[i]));
    const double tol = Tolerance(f.m_nFormat, peak);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double a = f.m_mI.Get(r, c), b = back.m_mI.Get(r, c);
            if (!(std::fabs(a - b) <= tol)) {
                std::snprintf(text, sizeof text, "intensity %.17g read back as %.17g (row %d col %d)",
                              a, b, r, c);
                return text;
            }
        }
    if (f.m_nFormat != FORMAT_TM14 && !f.m_aLamps.empty() && !back.m_aLamps.empty()) {
        // Every writer puts down the lamp flux held, to six digits at least.
        const double a = f.m_aLamps[0]->m_dLampFlux, b = back.m_aLamps[0]->m_dLampFlux;
        if (!(std::fabs(a - b) <= std::fabs(a) * 1e-5)) {
            std::snprintf(text, sizeof text, "lamp flux %.17g read back as %.17g", a, b);
            return text;
        }
    }
    return {};
}

// What a table value of `f` is in candela: the table is per 1000 lm of the
// lamp flux of every lamp set; one without lamp flux counts as candela.
// TM14 holds no lamp flux: `relative` compares its tables as they stand.
double CandelaPerValue(const CFotometria& f, bool relative)
{
    if (relative)
        return 1.0;
    double flux = 0.0;
    for (const auto& lamp : f.m_aLamps)
        if (lamp)
            flux += lamp->m_dLampFlux;
    return flux > 0.0 ? flux / 1000.0 : 1.0;
}

// Why the photometry read back (`back`) does not give the candela of the
// source in every direction (every 5 degrees of C and gamma); empty when it
// does, within the precision of the format written. A TM14 file closes a
// type C table's gamma angles at 90 or 180 degrees with values of 0, as the
// format has it (and the save's own check allows): the directions between
// the source's last gamma angle and that one are not compared.
std::string OtherLight(const CFotometria& source, const CFotometria& back)
{
    const bool relative = back.m_nFormat == FORMAT_TM14;
    const double a = CandelaPerValue(source, relative), b = CandelaPerValue(back, relative);
    const int angles = source.m_vGamma.Size();
    const double lastGamma = relative && !source.m_bTypeB && angles > 0
                                 ? source.m_vGamma[angles - 1]
                                 : HUGE_VAL;
    std::vector<double> mine, theirs;
    double peak = 0.0;
    for (int i = 0; i < 72; ++i)
        for (int j = 0; j <= 36; ++j) {
            const bool closing = 5.0 * j > lastGamma;
            mine.push_back(closing ? 0.0 : source.GetIntensityC(5.0 * i, 5.0 * j) * a);
            theirs.push_back(closing ? 0.0 : back.GetIntensityC(5.0 * i, 5.0 * j) * b);
            peak = std::max(peak, std::fabs(mine.back()));
        }
    // The table's digits and the lamp flux's, each to its format's precision.
    const double tol = 2.0 * Tolerance(back.m_nFormat, peak);
    for (std::size_t k = 0; k < mine.size(); ++k)
        if (!(std::fabs(mine[k] - theirs[k]) <= tol))
            return FormatC("%.9g cd at C %d, gamma %d read back as %.9g cd", mine[k],
                           static_cast<int>(k / 37) * 5, static_cast<int>(k % 37) * 5, theirs[k]);
    return {};
}

// Writes `f` under its name into `folder`; the bytes written, or the reason
// of a refusal in `why`.
bool SaveTo(CFotometria& f, const std::string& folder, std::string& bytes, std::string& why)
{
    f.m_strFolder = folder;
    f.m_strFileName = "sweep." + FormatExtension(f.m_nFormat);
    if (!f.Save(&why))
        return false;
    bytes = Slurp(folder + "/" + f.m_strFileName);
    return true;
}

struct Sweep
{
    std::string folder;
    bool verbose = false;
    Counts counts;
    std::map<std::string, long> faults;   // what differed, by kind

    void Report(const std::string& kind, const std::string& what)
    {
        ++faults[kind];
        if (verbose || faults[kind] <= 3)
            std::printf("  %s: %s\n", kind.c_str(), what.c_str());
    }

    // `change`, when given, edits the photometry read as a command would;
    // false when the variant does not apply.
    void Run(const std::string& label, const std::string& name, const std::string& bytes,
             const std::function<bool(CFotometria&)>& change = {})
    {
        CFotometria source;
        std::string why;
        const bool read = source.LoadFromBytes(name, bytes, &why);
        if (read && change && !change(source))
            return;
        ++counts.variants;
        if (!read) {
            ++counts.unreadable;
            return;
        }
        for (int target = 0; target < kConversionTargets; ++target) {
            std::unique_ptr<CFotometria> copy;
            try {
                copy = MakeConvertedCopy(source, target);
            } catch (const std::exception&) {
                continue;   // the conversion command refuses it with its own message
            }
            ++counts.saves;
            std::string first;
            if (!SaveTo(*copy, folder, first, why)) {
                if (why.empty())
                    Report("refused without a reason", label);
                ++counts.refused;
                if (verbose)
                    std::printf("  refused %s -> %d: %s\n", label.c_str(), target, why.c_str());
                continue;
            }
            CFotometria back;
            if (!back.LoadFromBytes(copy->m_strFileName, first, &why)) {
                ++counts.differs;
                Report("written, not read back", label + " -> " + std::to_string(target) + ": " + why);
                continue;
            }
            std::string d = Differs(*copy, back);
            if (d.empty())
                d = OtherLight(source, back);
            if (!d.empty()) {
                ++counts.differs;
                Report("written, reads back otherwise",
                       label + " -> " + std::to_string(target) + ": " + d);
                continue;
            }
            ++counts.clean;
            // The file read back and saved again holds the same.
            std::string second;
            if (!SaveTo(back, folder, second, why)) {
                ++counts.secondDiffers;
                Report("second save refused", label + " -> " + std::to_string(target) + ": " + why);
                continue;
            }
            CFotometria again;
            const std::string d2 = again.LoadFromBytes(back.m_strFileName, second, &why)
                                       ? Differs(back, again)
                                       : "not read back: " + why;
            // PHILLUM writes the luminous area as a figure of its own (the
            // others derive it from the dimensions).
            const bool area = back.m_nFormat == FORMAT_PHILLUM && again.m_dArea76 != back.m_dArea76;
            if (!d2.empty() || area) {
                ++counts.secondDiffers;
                Report("second save reads back otherwise",
                       label + " -> " + std::to_string(target) + ": " +
                           (d2.empty() ? FormatC("luminous area %.17g then %.17g", back.m_dArea76,
                                                 again.m_dArea76)
                                       : d2));
            } else if (second != first) {
                ++counts.secondBytes;
                if (verbose)
                    std::printf("  second save other text: %s -> %d\n", label.c_str(), target);
            }
        }
    }

    void File(const std::string& path)
    {
        const std::string bytes = Slurp(path);
        const std::string name = fs::path(path).filename().string();
        CFotometria f;
        if (!f.LoadFromBytes(name, bytes))
            return;
        Run(name, name, bytes);
        for (const Field& field : HeaderFields(f.m_nFormat, bytes)) {
            // The field's text replaced by `text`, named `what` = `value`.
            auto set = [&](const std::string& what, const std::string& value, const std::string& text) {
                std::string variant = bytes;
                variant.replace(field.begin, field.end - field.begin, text);
                Run(name + " [" + what + "=" + value + "]", name, variant);
            };
            for (const char* value : kExtremes)
                set(field.name, value, value);
            // 1e-320 is among the extremes.
            if (IsLampFluxField(field.name))
                for (const char* value : {kSmallFluxes[0], kSmallFluxes[1]})
                    set(field.name, value, value);
            // An absolute file gives its luminaire the flux of its candela:
            // the multiplier scales it.
            const double flux = f.m_aLamps.empty() ? 0.0 : f.m_aLamps[0]->m_dLampFlux;
            if (f.m_bAbsolute && field.name == "candela multiplier" && flux > 0.0) {
                const double multiplier =
                    std::atof(bytes.substr(field.begin, field.end - field.begin).c_str());
                for (const char* value : kSmallFluxes)
                    set("luminaire flux", value, FormatNumber(multiplier * std::atof(value) / flux));
            }
        }
        for (double first : kFirstPlanes)
            Run(name + FormatC(" [planes from %g]", first), name, bytes,
                [first](CFotometria& p) { return MovePlanes(p, first); });
    }
};

void Collect(const fs::path& p, std::vector<std::string>& files)
{
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        for (const auto& e : fs::recursive_directory_iterator(p, ec))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.' &&
                e.path().extension() != ".md")
                files.push_back(e.path().string());
    } else if (fs::is_regular_file(p, ec)) {
        files.push_back(p.string());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The reasons of the saves refused, as the English pack words them.
    auto messages = std::make_shared<CMapStringTable>();
    messages->Parse(Slurp(ORVANTA_SWEEP_MESSAGES), nullptr);
    SetStringTable(messages);
    Sweep sweep;
    std::vector<std::string> files;
    int shard = 0, shards = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-v")
            sweep.verbose = true;
        else if (arg.rfind("--shard=", 0) == 0)
            std::sscanf(arg.c_str() + 8, "%d/%d", &shard, &shards);
        else
            Collect(arg, files);
    }
    if (files.empty()) {
        Collect(ORVANTA_SWEEP_FIXTURES, files);
        Collect(ORVANTA_SWEEP_CORPUS, files);
    }
    std::sort(files.begin(), files.end());
    // One of `shards` processes takes every shards-th file.
    std::vector<std::string> mine;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (shards > 0 && static_cast<int>(i % static_cast<std::size_t>(shards)) == shard)
            mine.push_back(files[i]);
    files.swap(mine);
    const fs::path tmp = fs::temp_directory_path() / ("orvanta-sweep-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    sweep.folder = tmp.string();
    for (const std::string& f : files)
        sweep.File(f);
    fs::remove_all(tmp);

    const Counts& c = sweep.counts;
    std::printf("\n%zu files, %ld variants (%ld not readable), %ld saves:\n", files.size(),
                c.variants, c.unreadable, c.saves);
    std::printf("  written but reads back otherwise: %ld\n", c.differs);
    std::printf("  refused with a reason:            %ld\n", c.refused);
    std::printf("  clean:                            %ld\n", c.clean);
    std::printf("  of these, second save reads back otherwise: %ld (other text only: %ld)\n",
                c.secondDiffers, c.secondBytes);
    for (const auto& [kind, n] : sweep.faults)
        std::printf("  %-40s %ld\n", kind.c_str(), n);
    return c.differs > 0 || c.secondDiffers > 0 ? 1 : 0;
}
