// The main window's toolbars: the standard toolbar and the user's own ones
// as docked panes built from the arrangement the user made (kept in the
// profile), the customise button at the end of each, the pane menu, and the
// customisation command.
#include <algorithm>
#include <memory>
#include <set>

#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "app/ClassView.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "platform/Settings.h"
#include "platform/gui/LanguagePack.h"
#include "platform/gui/WxText.h"
#include "res/Resource.h"

namespace {
const char* const kToolbarsKey = "Toolbars";
// The pane menu's own items: one per toolbar, then the tree pane.
constexpr int kPaneMenuFirst = wxID_HIGHEST + 700;

// The user's button images: "UserImages.bmp" in the settings folder, a strip
// of images 16 pixels wide. Image i is the image of the i-th command, in
// the order the customisation lists them, that has none of its own.
std::vector<wxBitmap> LoadUserImages()
{
    std::vector<wxBitmap> images;
    const std::string settings = GetSettingsLocations().userFile;
    if (settings.empty())
        return images;
    const wxString path = wxFileName(ToWx(settings)).GetPath() + "/UserImages.bmp";
    if (!wxFileExists(path))
        return images;
    wxLogNull quiet;
    wxBitmap strip(path, wxBITMAP_TYPE_BMP);
    if (!strip.IsOk())
        return images;
    for (int x = 0; x + 16 <= strip.GetWidth(); x += 16)
        images.push_back(strip.GetSubBitmap(wxRect(x, 0, 16, std::min(16, strip.GetHeight()))));
    return images;
}

// Collects the commands of a menu and its submenus, in order.
void AddMenuCommands(wxMenu* menu, std::vector<ToolCommand>& commands)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (wxMenu* sub = item->GetSubMenu()) {
            AddMenuCommands(sub, commands);
            continue;
        }
        const int id = item->GetId();
        // Recent files come and go; they are no commands to place.
        if (id >= res::WxId(res::ID_FILE_MRU_FILE1) && id < res::WxId(res::ID_FILE_MRU_FILE1) + 10)
            continue;
        if (std::any_of(commands.begin(), commands.end(), [id](const ToolCommand& c) { return c.id == id; }))
            continue;
        commands.push_back({id, item->GetItemLabelText(), item->GetBitmap()});
    }
}

// The parameter `name` of an XRC object, or null.
const wxXmlNode* XrcParam(const wxXmlNode* object, const char* name)
{
    const wxXmlNode* node = object->GetChildren();
    while (node && (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != name))
        node = node->GetNext();
    return node;
}

// A text parameter as the toolkit's loader reads it: "_" marks the mnemonic
// ("__" stands for "_"), and \n, \t, \r and \\ are escapes.
wxString XrcText(const wxXmlNode* param)
{
    if (!param)
        return wxString();
    const wxString raw = param->GetNodeContent();
    wxString text;
    for (auto c = raw.begin(); c != raw.end(); ++c) {
        if (*c == '_') {
            if (c + 1 == raw.end() || *(++c) == '_')
                text << '_';
            else
                text << '&' << *c;
        } else if (*c == '\\' && c + 1 != raw.end()) {
            switch (static_cast<wxChar>(*(++c))) {
            case 'n': text << '\n'; break;
            case 't': text << '\t'; break;
            case 'r': text << '\r'; break;
            case '\\': text << '\\'; break;
            default: text << '\\' << *c; break;
            }
        } else {
            text << *c;
        }
    }
    return text;
}

// The image a parameter names, as the loader gives it to a toolbar.
wxBitmap PackImage(wxFileSystem& files, const wxXmlNode* param)
{
    const wxString name = param ? param->GetNodeContent() : wxString();
    if (name.empty())
        return wxBitmap();
    wxLogNull quiet;   // a missing image leaves the command without one, as before
    const std::unique_ptr<wxFSFile> file(files.OpenFile(name, wxFS_READ | wxFS_SEEKABLE));
    if (!file)
        return wxBitmap();
    const wxImage image(*file->GetStream());
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
} // namespace

wxString CMainFrame::ToolBarPaneName(int id)
{
    return wxString::Format("ToolBar%d", id);
}

bool CMainFrame::LoadToolCommands()
{
    // The pack's standard toolbar read from its layout: a toolbar made only
    // to be read back would cost a frame and a native toolbar at start.
    const wxXmlNode* pack = wxXmlResource::Get()->GetResourceNode(ResName(res::IDR_MAINFRAME_256));
    if (!pack)
        return false;
    m_toolCommands.clear();
    m_defaultStandard.clear();
    wxFileSystem files;
    files.ChangePathTo(ToWx(CLanguagePack::InstalledResourcesUrl()));
    for (const wxXmlNode* object = pack->GetChildren(); object; object = object->GetNext()) {
        if (object->GetType() != wxXML_ELEMENT_NODE || object->GetName() != "object")
            continue;
        const wxString kind = object->GetAttribute("class");
        if (kind == "separator") {
            if (!m_defaultStandard.empty())
                m_defaultStandard.push_back(ToolbarLayout::kSeparator);
        } else if (kind == "tool") {
            const int id = wxXmlResource::GetXRCID(object->GetAttribute("name"));
            m_defaultStandard.push_back(id);
            m_toolCommands.push_back({id, XrcText(XrcParam(object, "tooltip")),
                                      PackImage(files, XrcParam(object, "bitmap"))});
        }
    }
    if (wxMenuBar* bar = GetMenuBar())
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            AddMenuCommands(bar->GetMenu(i), m_toolCommands);
    // The standard toolbar's tooltips are the better names; the menus' the
    // fuller ones where the toolbar has none.
    std::vector<wxBitmap> userImages = LoadUserImages();
    std::size_t nextImage = 0;
    for (ToolCommand& c : m_toolCommands)
        if (!c.bitmap.IsOk() && nextImage < userImages.size())
            c.bitmap = userImages[nextImage++];
    return true;
}

void CMainFrame::GiveToolCommandsPictures(ToolCommand* only)
{
    // The toolkit's picture of a program, looked up only when a command
    // without a picture is first shown: the lookup reads the desktop's icon
    // theme, which nothing else at start needs.
    for (ToolCommand& c : m_toolCommands)
        if ((!only || &c == only) && !c.bitmap.IsOk())
            c.bitmap = wxArtProvider::GetBitmap(wxART_EXECUTABLE_FILE, wxART_TOOLBAR, wxSize(16, 16));
}

void CMainFrame::LoadToolbarLayouts()
{
    std::set<int> known;
    for (const ToolCommand& c : m_toolCommands)
        known.insert(c.id);
    CRegSettings profile(COrvantaApp::ProfileKey());
    m_toolbarLayouts.clear();
    ToolbarLayout standard{ToolbarLayout::kStandard, std::string(), m_defaultStandard};
    std::string text;
    if (profile.ReadString(kToolbarsKey, std::to_string(ToolbarLayout::kStandard), text))
        ParseToolbar(text, known, standard);
    standard.name.clear();
    m_toolbarLayouts.push_back(standard);
    for (int id = ToolbarLayout::kFirstUser; id <= ToolbarLayout::kLastUser; ++id) {
        ToolbarLayout user{id, std::string(), {}};
        if (profile.ReadString(kToolbarsKey, std::to_string(id), text) && ParseToolbar(text, known, user))
            m_toolbarLayouts.push_back(user);
    }
}

void CMainFrame::StoreToolbarLayouts() const
{
    CRegSettings profile(COrvantaApp::ProfileKey());
    for (int id = ToolbarLayout::kFirstUser; id <= ToolbarLayout::kLastUser; ++id)
        profile.DeleteValue(kToolbarsKey, std::to_string(id));
    for (const ToolbarLayout& layout : m_toolbarLayouts)
        profile.WriteString(kToolbarsKey, std::to_string(layout.id), FormatToolbar(layout));
}

void CMainFrame::SetToolbarLayouts(const std::vector<ToolbarLayout>& layouts)
{
    m_toolbarLayouts = layouts;
    StoreToolbarLayouts();
    BuildToolBars();
}

wxAuiToolBar* CMainFrame::ToolBarById(int id) const
{
    const auto it = m_toolBars.find(id);
    return it == m_toolBars.end() ? nullptr : it->second;
}

void CMainFrame::BuildToolBars()
{
    // Each toolbar keeps whether it was shown and where it was docked.
    std::map<int, wxAuiPaneInfo> before;
    for (const auto& [id, bar] : m_toolBars) {
        before[id] = m_mgr.GetPane(bar);
        m_mgr.DetachPane(bar);
        bar->Destroy();
    }
    m_toolBars.clear();

    int row = 0;
    for (const ToolbarLayout& layout : m_toolbarLayouts) {
        auto* bar = new CFrameToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_OVERFLOW | wxAUI_TB_PLAIN_BACKGROUND);
        bar->SetToolBitmapSize(FromDIP(wxSize(16, 16)));
        for (int item : layout.items) {
            if (item == ToolbarLayout::kSeparator) {
                bar->AddSeparator();
                continue;
            }
            const auto c = std::find_if(m_toolCommands.begin(), m_toolCommands.end(),
                                        [item](const ToolCommand& t) { return t.id == item; });
            if (c != m_toolCommands.end()) {
                GiveToolCommandsPictures(&*c);
                bar->AddTool(c->id, c->label, c->bitmap, c->label);
            }
        }
        // The customise button: the end of every toolbar opens a menu with
        // the customisation.
        wxAuiToolBarItem customize;
        customize.SetKind(wxITEM_NORMAL);
        customize.SetId(res::ID_CUSTOMIZE);
        customize.SetLabel(ResString(res::IDS_TOOLBAR_CUSTOMIZE));
        wxAuiToolBarItemArray append;
        append.Add(customize);
        bar->SetCustomOverflowItems(wxAuiToolBarItemArray(), append);
        bar->Realize();
        bar->Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, &CMainFrame::OnToolBarRightClick, this);

        const wxString caption = layout.IsUser() ? ToWx(layout.name) : ResString(res::IDS_TOOLBAR_STANDARD);
        bar->SetName(caption);
        wxAuiPaneInfo pane;
        const auto old = before.find(layout.id);
        if (old != before.end()) {
            pane = old->second;
            pane.window = bar;
            pane.Caption(caption);
            // A toolbar keeps its place; its new size is its own.
            pane.BestSize(bar->GetBestSize());
        } else {
            pane.Name(ToolBarPaneName(layout.id)).Caption(caption).ToolbarPane().Top().Row(row)
                .BestSize(bar->GetBestSize());
        }
        pane.Name(ToolBarPaneName(layout.id));
        m_mgr.AddPane(bar, pane);
        m_toolBars[layout.id] = bar;
        ++row;
    }
    ApplyLookToToolBars();
    UpdatePanes();
}

wxMenu* CMainFrame::MakePaneMenu()
{
    auto* menu = new wxMenu;
    int id = kPaneMenuFirst;
    for (const ToolbarLayout& layout : m_toolbarLayouts) {
        wxAuiToolBar* bar = ToolBarById(layout.id);
        menu->AppendCheckItem(id, layout.IsUser() ? ToWx(layout.name) : ResString(res::IDS_TOOLBAR_STANDARD));
        menu->Check(id, bar && m_mgr.GetPane(bar).IsShown());
        ++id;
    }
    menu->AppendCheckItem(id, ResString(res::IDS_CLASS_VIEW));
    menu->Check(id, m_wndClassView && m_mgr.GetPane(m_wndClassView).IsShown());
    menu->AppendSeparator();
    menu->Append(res::ID_CUSTOMIZE, ResString(res::IDS_TOOLBAR_CUSTOMIZE));
    // Each check item shows or hides its pane.
    menu->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        const int index = event.GetId() - kPaneMenuFirst;
        wxWindow* window = nullptr;
        if (index >= 0 && index < static_cast<int>(m_toolbarLayouts.size()))
            window = ToolBarById(m_toolbarLayouts[static_cast<std::size_t>(index)].id);
        else if (index == static_cast<int>(m_toolbarLayouts.size()))
            window = m_wndClassView;
        if (!window) {
            event.Skip();
            return;
        }
        wxAuiPaneInfo& pane = m_mgr.GetPane(window);
        pane.Show(!pane.IsShown());
        UpdatePanes();
    });
    return menu;
}

void CMainFrame::OnToolBarRightClick(wxAuiToolBarEvent&)
{
    std::unique_ptr<wxMenu> menu(MakePaneMenu());
    PopupMenu(menu.get());
}

void CMainFrame::OnCustomize(wxCommandEvent&)
{
    GiveToolCommandsPictures(nullptr);
    CCustomizeDlg dlg(this, m_toolCommands, m_toolbarLayouts, m_defaultStandard,
                      ResString(res::IDS_TOOLBAR_STANDARD));
    if (dlg.ShowModal() == wxID_OK)
        SetToolbarLayouts(dlg.Layouts());
}
