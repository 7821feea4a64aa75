// The 2D diagrams page of a photometry window.

#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "views/FotometDlg.h"
#include "views/Pages.h"

wxWindow* Create2DPage(CFotometDlg&, wxWindow* parent)
{
    wxPanel* page = wxXmlResource::Get()->LoadPanel(parent, ResName(res::IDD_2DVIEW));
    return page ? page : new wxPanel(parent);
}
