#include "platform/gui/Help.h"

#include <memory>

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>

#include "platform/gui/WxText.h"

namespace {
std::string g_bookPath;
std::unique_ptr<wxHtmlHelpController> g_controller;
bool g_bookAdded = false;

wxHtmlHelpController* Controller()
{
    if (!g_controller) {
        g_controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
        g_bookAdded = false;
    }
    if (!g_bookAdded && !g_bookPath.empty()) {
        g_bookAdded = g_controller->AddBook(wxFileName(ToWx(g_bookPath)));
        if (!g_bookAdded)
            wxLogError("%s", ToWx("The help book " + g_bookPath + " cannot be opened."));
    }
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
