#include "platform/gui/Help.h"

#include <memory>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpfrm.h>
#include <wx/log.h>
#include <wx/notebook.h>

#include "platform/gui/WxText.h"

namespace {

// Every page of the tabs inside `window` (contents, index, search) laid
// out at the size of its tabs.
void LayOutTabPages(wxWindow& window)
{
    if (auto* tabs = dynamic_cast<wxNotebook*>(&window))
        for (size_t i = 0; i < tabs->GetPageCount(); ++i) {
            tabs->GetPage(i)->SetSize(tabs->GetClientSize());
            tabs->GetPage(i)->Layout();
        }
    for (wxWindow* child : window.GetChildren())
        LayOutTabPages(*child);
}

// The help window laid out at its size before it is first shown: the
// toolkit's own help window shows itself with its pages and lists at the
// size they were made, a few pixels or none, and GTK fails an assertion for
// each scroll bar with less room than nothing.
template <class Window>
Window* LaidOut(Window* window)
{
    window->Layout();
    LayOutTabPages(*window);
    return window;
}

class CHelpController : public wxHtmlHelpController
{
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        return LaidOut(wxHtmlHelpController::CreateHelpFrame(data));
    }
    wxHtmlHelpDialog* CreateHelpDialog(wxHtmlHelpData* data) override
    {
        return LaidOut(wxHtmlHelpController::CreateHelpDialog(data));
    }
};

std::string g_bookPath;
std::unique_ptr<wxHtmlHelpController> g_controller;
bool g_bookAdded = false;

// The book added to `help`; false (and said) when it cannot be opened.
bool AddBook(wxHtmlHelpController& help)
{
    if (g_bookPath.empty())
        return false;
    if (help.AddBook(wxFileName(ToWx(g_bookPath))))
        return true;
    wxLogError("%s", ToWx("The help book " + g_bookPath + " cannot be opened."));
    return false;
}

wxHtmlHelpController* Controller()
{
    if (!g_controller) {
        g_controller = std::make_unique<CHelpController>(wxHF_DEFAULT_STYLE);
        g_bookAdded = false;
    }
    if (!g_bookAdded)
        g_bookAdded = AddBook(*g_controller);
    return g_bookAdded ? g_controller.get() : nullptr;
}

} // namespace

std::string HelpBookFileName(const std::string& code)
{
    return "Orvanta" + code + ".htb";
}

void SetHelpBook(const std::string& folder, const std::string& code)
{
    g_bookPath = folder + "/" + HelpBookFileName(code);
    // A new book replaces the old one entirely.
    g_controller.reset();
    g_bookAdded = false;
}

const std::string& GetHelpBookPath()
{
    return g_bookPath;
}

void ShowHelpContext(int context)
{
    if (wxHtmlHelpController* help = Controller())
        if (!help->Display(context))
            help->DisplayContents();
}

void ShowHelpOver(int context, wxWindow* parent)
{
    // A help window of its own, modal over the question's window: it comes
    // in front of it and takes input, which a question asked again would
    // otherwise keep from the help window behind.
    CHelpController help(wxHF_DEFAULT_STYLE | wxHF_DIALOG | wxHF_MODAL,
                         parent ? parent : wxTheApp->GetTopWindow());
    if (AddBook(help) && !help.Display(context))
        help.DisplayContents();
}

void ShowHelpIndex()
{
    if (wxHtmlHelpController* help = Controller())
        help->DisplayIndex();
}

void ShutdownHelp()
{
    g_controller.reset();
    g_bookAdded = false;
}
