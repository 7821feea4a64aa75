#include "platform/gui/LanguagePack.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <string_view>

#include <expat.h>

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/window.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

#include "platform/Strings.h"
#include "platform/gui/WxText.h"
#include "res/PackNeeds.h"

namespace {

std::string UrlOf(const std::string& path, const char* member)
{
    return FromWx(wxFileSystem::FileNameToURL(wxFileName(ToWx(path)))) + "#zip:" + member;
}

// Reads all of `in` into `text`.
void ReadAll(wxInputStream& in, std::string& text)
{
    text.clear();
    char buf[65536];
    while (in.CanRead() && !in.Eof()) {
        in.Read(buf, sizeof buf);
        text.append(buf, in.LastRead());
        if (in.LastRead() == 0)
            break;
    }
}

bool ReadMember(const std::string& path, const char* member, std::string& text)
{
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(ToWx(UrlOf(path, member))));
    if (!file || !file->GetStream())
        return false;
    ReadAll(*file->GetStream(), text);
    return true;
}

// Every member of a pack (name -> bytes), read in one pass over its
// archive: opening the archive once for all keeps the start-up from reading
// its directory again for every member and every image. False when the
// archive cannot be read to its end.
bool ReadPackMembers(const std::string& path, std::map<std::string, std::string>& members)
{
    wxFFileInputStream file(ToWx(path));
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        std::string& text = members[FromWx(entry->GetInternalName())];
        // The size the archive gives: one allocation instead of one per
        // growth; a wrong size only costs the growth again.
        const wxFileOffset size = entry->GetSize();
        if (size > 0 && size < (wxFileOffset(1) << 30))
            text.reserve(static_cast<std::size_t>(size));
        ReadAll(zip, text);
    }
    return zip.GetLastError() == wxSTREAM_EOF;
}

// The value of "name=..." in the manifest.
std::string ManifestName(const std::string& manifest)
{
    std::size_t pos = 0;
    while (pos < manifest.size()) {
        std::size_t eol = manifest.find('\n', pos);
        std::string line = Trim(manifest.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos));
        if (StartsWithNoCase(line, "name="))
            return Trim(line.substr(5));
        if (eol == std::string::npos)
            break;
        pos = eol + 1;
    }
    return std::string();
}

std::string Num(int id)
{
    return std::to_string(id);
}

// A top-level element of the resources: where it lies in their text, its
// name and class, and its text (an image's file name).
struct TopElement
{
    std::string element;
    std::string name;
    std::string cls;
    std::string content;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The resources' text as the XML parser reads it, without building its
// tree: the root's name, where the root's start tag ends, and the elements
// right under the root.
struct ResourceOutline
{
    std::string root;
    std::size_t rootTagEnd = 0;
    std::vector<TopElement> elements;
};

// What the outline collects while expat reads. Text is taken as the
// toolkit's reader takes it: runs of text side by side make one, and a run
// that starts with blanks only is dropped; an element's content is its
// first run.
struct OutlineReader
{
    XML_Parser parser = nullptr;
    ResourceOutline* outline = nullptr;
    int depth = 0;
    std::size_t startTagEnd = 0;   // of the top-level element being read
    bool appending = false;        // the last thing read was a kept run of text
    bool hasText = false;          // the top-level element has its first run

    std::size_t Here() const { return static_cast<std::size_t>(XML_GetCurrentByteIndex(parser)); }
    std::size_t Length() const { return static_cast<std::size_t>(XML_GetCurrentByteCount(parser)); }

    static void Start(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        auto& r = *static_cast<OutlineReader*>(data);
        r.appending = false;
        if (r.depth == 0) {
            r.outline->root = name;
            r.outline->rootTagEnd = r.Here() + r.Length();
        } else if (r.depth == 1) {
            TopElement e;
            e.element = name;
            e.begin = r.Here();
            for (const XML_Char** a = attributes; a[0]; a += 2) {
                if (std::string_view(a[0]) == "name")
                    e.name = a[1];
                else if (std::string_view(a[0]) == "class")
                    e.cls = a[1];
            }
            r.startTagEnd = r.Here() + r.Length();
            r.hasText = false;
            r.outline->elements.push_back(std::move(e));
        }
        ++r.depth;
    }

    static void End(void* data, const XML_Char*)
    {
        auto& r = *static_cast<OutlineReader*>(data);
        r.appending = false;
        --r.depth;
        // An empty-element tag ends where its start tag does.
        if (r.depth == 1)
            r.outline->elements.back().end = r.Length() == 0 ? r.startTagEnd : r.Here() + r.Length();
    }

    static void Text(void* data, const XML_Char* text, int length)
    {
        auto& r = *static_cast<OutlineReader*>(data);
        if (r.depth != 2)
            return;
        const std::string_view run(text, static_cast<std::size_t>(length));
        if (r.appending) {
            if (r.hasText)
                r.outline->elements.back().content.append(run);
            return;
        }
        if (run.find_first_not_of(" \t\r\n") == std::string_view::npos)
            return;
        r.appending = true;
        if (!r.hasText) {
            r.hasText = true;
            r.outline->elements.back().content.assign(run);
        }
    }

    static void Other(void* data)
    {
        static_cast<OutlineReader*>(data)->appending = false;
    }
    static void Comment(void* data, const XML_Char*) { Other(data); }
};

// False when expat does not take the text as it stands (the toolkit's
// reader, which knows more encodings, then has the last word).
bool OutlineResources(const std::string& text, ResourceOutline& outline)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return false;
    OutlineReader reader;
    reader.parser = parser;
    reader.outline = &outline;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, OutlineReader::Start, OutlineReader::End);
    XML_SetCharacterDataHandler(parser, OutlineReader::Text);
    XML_SetCdataSectionHandler(parser, OutlineReader::Other, OutlineReader::Other);
    XML_SetCommentHandler(parser, OutlineReader::Comment);
    const bool read = text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
                      XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return read;
}

// The outline of a document the toolkit has read.
ResourceOutline OutlineOf(const wxXmlDocument& doc)
{
    ResourceOutline outline;
    if (!doc.IsOk())
        return outline;
    outline.root = FromWx(doc.GetRoot()->GetName());
    for (wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() != wxXML_ELEMENT_NODE)
            continue;
        TopElement e;
        e.element = FromWx(n->GetName());
        e.name = FromWx(n->GetAttribute("name"));
        e.cls = FromWx(n->GetAttribute("class"));
        e.content = FromWx(n->GetNodeContent());
        outline.elements.push_back(std::move(e));
    }
    return outline;
}

// The resources whose layouts are built only when a dialog is first opened.
bool IsDeferred(const TopElement& e)
{
    return e.element == "object" && e.cls == "wxDialog";
}

// The resources split in two documents: `start` without the deferred
// layouts, `deferred` with only them (empty when there are none). Both keep
// what stands before the root's start tag and that tag itself.
void SplitResources(const std::string& text, const ResourceOutline& outline, std::string& start,
                    std::string& deferred)
{
    // Reserved whole, so that neither is copied again as it grows: the
    // resources are some hundred kilobytes.
    start.clear();
    start.reserve(text.size());
    deferred.clear();
    deferred.reserve(text.size());
    std::size_t from = 0;
    for (const TopElement& e : outline.elements) {
        if (!IsDeferred(e))
            continue;
        if (deferred.empty())
            deferred.assign(text, 0, outline.rootTagEnd);
        deferred.append(text, e.begin, e.end - e.begin).append("\n");
        start.append(text, from, e.begin - from);
        from = e.end;
    }
    start.append(text, from, std::string::npos);
    if (!deferred.empty())
        deferred.append("</").append(outline.root).append(">\n");
}

std::unique_ptr<wxXmlDocument> ReadDocument(const std::string& text)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxMemoryInputStream in(text.data(), text.size());
    if (!doc->Load(in))
        return nullptr;
    return doc;
}

// What is missing or wrong in a pack's resources (outlined in `outline`,
// read from `url` in an archive holding `members`); empty when sound.
std::vector<std::string> CheckResources(const ResourceOutline& outline, const std::string& url,
                                        const std::map<std::string, std::string>& members)
{
    std::vector<std::string> problems;
    if (outline.root != "resource") {
        problems.push_back("the resources cannot be read");
        return problems;
    }
    // name -> class of every top-level object
    std::map<std::string, std::string> objects;
    std::map<std::string, std::string> bitmapFiles;
    for (const TopElement& e : outline.elements) {
        if (e.element != "object")
            continue;
        objects[e.name] = e.cls;
        if (e.cls == "wxBitmap" || e.cls == "wxIcon")
            bitmapFiles[e.name] = Trim(e.content);
    }
    auto require = [&](const std::vector<int>& ids, const char* cls) {
        for (int id : ids) {
            auto it = objects.find(Num(id));
            if (it == objects.end() || it->second != cls)
                problems.push_back(std::string(cls) + " " + Num(id) + " is missing");
        }
    };
    require(res::AllRequiredDialogs(), "wxDialog");
    require(res::AllRequiredFrames(), "wxFrame");
    require(res::AllRequiredPanels(), "wxPanel");
    require(res::AllRequiredMenuBars(), "wxMenuBar");
    require(res::AllRequiredMenus(), "wxMenu");
    require(res::AllRequiredToolBars(), "wxToolBar");
    // Images are named relative to the resources, inside the archive.
    const std::string base = url.substr(0, url.rfind(':') + 1);
    for (int id : res::AllRequiredBitmaps()) {
        auto it = bitmapFiles.find(Num(id));
        if (it == bitmapFiles.end()) {
            problems.push_back("image " + Num(id) + " is missing");
            continue;
        }
        if (members.count(it->second) != 0)
            continue;
        // A name the archive's list does not hold as it stands may still
        // lead to a member ("./images/a.png").
        wxFileSystem fs;
        std::unique_ptr<wxFSFile> image(fs.OpenFile(ToWx(base + it->second)));
        if (!image)
            problems.push_back("image " + Num(id) + " (" + it->second + ") is missing");
    }
    return problems;
}

} // namespace

CLanguagePack::CLanguagePack() = default;
CLanguagePack::~CLanguagePack() = default;
CLanguagePack::CLanguagePack(CLanguagePack&&) noexcept = default;
CLanguagePack& CLanguagePack::operator=(CLanguagePack&&) noexcept = default;

std::string CLanguagePack::FileName(const std::string& code)
{
    return "Orvanta" + code + kExtension;
}

std::vector<std::string> CLanguagePack::FindPackFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // "Orvanta" + three letters + ".lng"
        if (name.size() == 7 + 3 + 4 && name.compare(0, 7, "Orvanta") == 0 &&
            EqualsNoCase(name.substr(10), kExtension))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> CLanguagePack::FindPacks(const std::string& folder)
{
    std::vector<std::string> codes;
    for (const std::string& name : FindPackFiles(folder))
        codes.push_back(name.substr(7, 3));
    return codes;
}

bool CLanguagePack::ReadLanguageName(const std::string& path, std::string& name)
{
    InitHandlers();
    wxLogNull quiet;
    std::string manifest;
    if (!std::filesystem::is_regular_file(path) || !ReadMember(path, kManifest, manifest))
        return false;
    name = ManifestName(manifest);
    return !name.empty();
}

bool IsIntegerFormat(const std::string& format, int count, std::string* why)
{
    auto fail = [&](const std::string& text) {
        if (why)
            *why = text;
        return false;
    };
    auto digits = [&](std::size_t& i) {
        const std::size_t start = i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            ++i;
        return i - start;
    };
    int found = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const std::size_t start = i++;
        if (i < format.size() && format[i] == '%')
            continue;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
            ++i;
        if (digits(i) > 2)
            return fail("a field width of more than two digits at " + std::to_string(start));
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (digits(i) > 2)
                return fail("a precision of more than two digits at " + std::to_string(start));
        }
        if (i >= format.size() || std::string_view("diouxX").find(format[i]) == std::string_view::npos)
            return fail("the conversion \"" + format.substr(start, i + 1 - start) +
                        "\" does not take an int");
        ++found;
    }
    if (found != count)
        return fail(std::to_string(found) + " conversions instead of " + std::to_string(count));
    return true;
}

void CLanguagePack::InitHandlers()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    // A pack does not change while the program runs: without this, every
    // window built from it would open the archive again to see whether it
    // has. Its texts are already in its language: passed through the
    // toolkit's message catalog, a word both languages share would come out
    // as the toolkit's own translation of the English one.
    wxXmlResource* xrc = wxXmlResource::Get();
    xrc->SetFlags((xrc->GetFlags() | wxXRC_NO_RELOADING) & ~wxXRC_USE_LOCALE);
    // Packs name commands by their numbers; those above the window-id range
    // stand for the ids the program handles them under.
    for (int id : res::AllCommandIds())
        wxXmlResource::GetXRCID(ResName(id), res::WxId(id));
    for (int id : res::AllHighWindowIds())
        wxXmlResource::GetXRCID(ResName(id), res::WxId(id));
}

std::string CLanguagePack::ResourceUrl() const
{
    return UrlOf(m_strPath, kResources);
}

bool CLanguagePack::Open(const std::string& path, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    InitHandlers();
    wxLogNull quiet;   // a damaged pack is reported by our caller, once
    if (!std::filesystem::is_regular_file(path))
        return fail("the file does not exist");
    std::map<std::string, std::string> members;
    const bool read = ReadPackMembers(path, members);
    auto text = [&](const char* member) -> const std::string* {
        const auto it = members.find(member);
        return read && it != members.end() ? &it->second : nullptr;
    };
    const std::string* manifest = text(kManifest);
    if (!manifest)
        return fail("it is not a language pack (no manifest)");
    const std::string name = ManifestName(*manifest);
    if (name.empty())
        return fail("its manifest names no language");
    const std::string* strings = text(kStrings);
    if (!strings)
        return fail("it holds no string table");
    auto table = std::make_shared<CMapStringTable>();
    std::string why;
    if (!table->Parse(*strings, &why))
        return fail("its string table is damaged: " + why);
    for (int id : res::AllRequiredStrings())
        if (!table->Has(static_cast<unsigned>(id)))
            return fail("string " + Num(id) + " is missing");
    // These texts go to printf with numbers: anything but the conversions
    // the program supplies would read arguments that are not there.
    for (const res::IntegerFormat& f : res::AllIntegerFormatStrings())
        if (!IsIntegerFormat(table->Get(static_cast<unsigned>(f.id)), f.count, &why))
            return fail("string " + Num(f.id) + " is not a format of " + Num(f.count) +
                        " integers: " + why);

    // A message the program puts together needs a place for each of its
    // arguments, or the pack would drop a name or a number from it.
    for (const res::TextFormat& f : res::AllMessageTexts())
        if (!HoldsPlaceholders(table->Get(static_cast<unsigned>(f.id)), f.args))
            return fail("string " + Num(f.id) + " does not hold %1 to %" + Num(f.args));

    // The resources are read here once, checked, and kept for Install. The
    // dialogs' layouts, most of the text and none of them needed at start,
    // are only outlined here and read whole when a dialog is first opened.
    const std::string* resources = text(kResources);
    if (!resources)
        return fail("the resources cannot be read");
    std::unique_ptr<wxXmlDocument> doc;
    std::string dialogs;
    ResourceOutline outline;
    if (OutlineResources(*resources, outline) && outline.root == "resource") {
        std::string start;
        SplitResources(*resources, outline, start, dialogs);
        doc = ReadDocument(start);
        if (!doc)
            dialogs.clear();
    }
    if (!doc) {
        // Whatever the outline did not take, the toolkit reads whole.
        doc = ReadDocument(*resources);
        if (!doc)
            return fail("the resources cannot be read");
        outline = OutlineOf(*doc);
    }
    const std::vector<std::string> problems = CheckResources(outline, UrlOf(path, kResources), members);
    if (!problems.empty())
        return fail(problems.front());

    m_strPath = path;
    const std::string file = std::filesystem::path(path).filename().string();
    m_strCode = file.size() >= 10 ? file.substr(7, 3) : std::string();
    m_strName = name;
    m_pStrings = table;
    m_pResources = std::move(doc);
    m_strDialogs = std::move(dialogs);
    for (const char* member : {kManifest, kStrings, kResources})
        members.erase(member);
    m_images = std::move(members);
    return true;
}

namespace {
std::string g_installedPath;
// Only one pack is ever installed: what it gave the toolkit, to be taken
// back when another one comes.
std::string g_loaded;                  // its resources document
std::vector<std::string> g_served;     // files of the memory file system
std::string g_dialogsLoaded;           // its dialogs document, once read
// The dialogs' layouts not read yet, and the name they get when they are.
std::string g_pendingDialogs;
std::string g_pendingDialogsName;
} // namespace

const std::string& CLanguagePack::InstalledPath()
{
    return g_installedPath;
}

const std::string& CLanguagePack::InstalledResourcesUrl()
{
    return g_loaded;
}

void CLanguagePack::Install(bool dialogsWhenFirstNeeded)
{
    g_installedPath = m_strPath;
    wxXmlResource* xrc = wxXmlResource::Get();
    if (!g_loaded.empty())
        xrc->Unload(ToWx(g_loaded));
    if (!g_dialogsLoaded.empty())
        xrc->Unload(ToWx(g_dialogsLoaded));
    g_dialogsLoaded.clear();
    g_pendingDialogs.clear();
    g_pendingDialogsName.clear();
    for (const std::string& file : g_served)
        wxMemoryFSHandler::RemoveFile(ToWx(file));
    g_served.clear();
    if (m_pResources) {
        // The resources as Open read them, and the images they name served
        // from memory: the archive is not opened again.
        const std::string folder = "orvanta-pack/" + m_strCode + "/";
        for (const auto& [name, bytes] : m_images) {
            wxMemoryFSHandler::AddFile(ToWx(folder + name), bytes.data(), bytes.size());
            g_served.push_back(folder + name);
        }
        g_loaded = "memory:" + folder + kResources;
        xrc->LoadDocument(m_pResources.release(), ToWx(g_loaded));
        // Beside the resources, so that the images they name are found alike.
        g_pendingDialogsName = "memory:" + folder + "dialogs.xrc";
        g_pendingDialogs = std::move(m_strDialogs);
        m_strDialogs.clear();
        if (!dialogsWhenFirstNeeded)
            ProvideDialogs();
    } else {
        // Installed once already: read from the archive again.
        g_loaded = ResourceUrl();
        xrc->Load(ToWx(g_loaded));
    }
    SetStringTable(m_pStrings);
}

void CLanguagePack::ProvideDialogs()
{
    if (g_pendingDialogs.empty())
        return;
    const std::string text = std::move(g_pendingDialogs);
    g_pendingDialogs.clear();
    // Open read this text and found it sound: it reads.
    wxLogNull quiet;
    if (std::unique_ptr<wxXmlDocument> doc = ReadDocument(text)) {
        wxXmlResource::Get()->LoadDocument(doc.release(), ToWx(g_pendingDialogsName));
        g_dialogsLoaded = g_pendingDialogsName;
    }
}

bool LoadLanguagePack(const std::string& folder, const std::string& code, CLanguagePack& pack,
                      std::string& notice)
{
    const std::string wanted = folder + "/" + CLanguagePack::FileName(code);
    std::string why;
    if (pack.Open(wanted, &why)) {
        notice.clear();
        return true;
    }
    for (const std::string& other : CLanguagePack::FindPacks(folder)) {
        if (other == code)
            continue;
        if (pack.Open(folder + "/" + CLanguagePack::FileName(other), nullptr)) {
            notice = "No se pudo cargar el paquete de idioma " + CLanguagePack::FileName(code) +
                     " (" + why + "); se usa " + CLanguagePack::FileName(other) + ".\n" +
                     "The language pack " + CLanguagePack::FileName(code) +
                     " could not be loaded (" + why + "); " + CLanguagePack::FileName(other) +
                     " is used instead.";
            return true;
        }
    }
    notice = "No hay ningún paquete de idioma válido en " + folder + ".\n" +
             "There is no valid language pack in " + folder + " (" +
             CLanguagePack::FileName(code) + ": " + why + ").";
    return false;
}

bool AttachPackControl(int id, wxWindow* control, wxWindow* parent)
{
    if (!wxXmlResource::Get()->AttachUnknownControl(ResName(id), control, parent))
        return false;
#ifdef __WXGTK__
    // What the toolkit would do at idle time: the size the place gave it,
    // then shown.
    control->GTKShowFromOnIdle();
#endif
    return true;
}
