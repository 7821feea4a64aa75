// The reference of the start-up benchmark: a bare wxWidgets frame with a
// menu bar and a status bar, started the way the editor starts, timed to
// its first complete picture as the editor is.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "platform/gui/FirstPicture.h"

class CBareFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        ExitAtFirstPictureWhenAsked();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Orvanta");
        auto* file = new wxMenu;
        file->Append(wxID_OPEN);
        file->Append(wxID_EXIT);
        auto* bar = new wxMenuBar;
        bar->Append(file, "&File");
        frame->SetMenuBar(bar);
        frame->CreateStatusBar();
        // The editor's main window starts at this size: the same area to paint.
        frame->SetSize(frame->FromDIP(wxSize(1000, 720)));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(CBareFrameApp);
