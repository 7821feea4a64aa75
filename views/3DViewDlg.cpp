// The 3D view page of a photometry window.

#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include "platform/gui/WxText.h"
#include "res/Resource.h"
#include "views/FotometDlg.h"
#include "views/Pages.h"

wxWindow* Create3DPage(CFotometDlg&, wxWindow* parent)
{
    wxPanel* page = wxXmlResource::Get()->LoadPanel(parent, ResName(res::IDD_3DVIEW));
    return page ? page : new wxPanel(parent);
}
