#include "widgets/IconBtn.h"

#include <algorithm>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/xrc/xh_bttn.h>
#include <wx/xrc/xmlres.h>

#include "platform/gui/WxText.h"

wxIMPLEMENT_DYNAMIC_CLASS(CIconBtn, wxButton);

namespace {
// The stock button handler, creating our class in place of wxButton. A
// layout that names a class of its own ("subclass") keeps it.
class CIconBtnXmlHandler : public wxButtonXmlHandler
{
public:
    wxObject* DoCreateResource() override
    {
        if (!m_instance)
            m_instance = new CIconBtn;
        return wxButtonXmlHandler::DoCreateResource();
    }
};
} // namespace

CIconBtn::CIconBtn(wxWindow* parent, wxWindowID id, const wxString& label)
    : wxButton(parent, id, label)
{
}

void CIconBtn::RegisterXrcHandler()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // In front of the stock handler, which would otherwise answer first.
    wxXmlResource::Get()->InsertHandler(new CIconBtnXmlHandler);
}

bool CIconBtn::SetIcon(int id, int cx, int cy)
{
    wxBitmap bitmap;
    {
        wxLogNull quiet;   // a missing image is no error: the text remains
        bitmap = wxXmlResource::Get()->LoadBitmap(ResName(id));
    }
    if (!bitmap.IsOk()) {
        if (HasIcon()) {
            // GTK cannot take a button's image away: an empty one of the
            // same size takes its place.
            wxImage blank(m_nWidth, m_nHeight);
            blank.InitAlpha();
            std::fill_n(blank.GetAlpha(), m_nWidth * m_nHeight, static_cast<unsigned char>(0));
            SetBitmap(wxBitmap(blank));
        }
        m_nWidth = m_nHeight = 0;
        return false;
    }
    if (cx > 0 && cy > 0 && (bitmap.GetWidth() != cx || bitmap.GetHeight() != cy)) {
        wxImage image = bitmap.ConvertToImage();
        if (image.IsOk()) {
            image.Rescale(cx, cy, wxIMAGE_QUALITY_HIGH);
            wxBitmap scaled(image);
            if (scaled.IsOk())
                bitmap = scaled;
        }
    }
    m_nWidth = bitmap.GetWidth();
    m_nHeight = bitmap.GetHeight();
    SetBitmap(bitmap);
    return true;
}
