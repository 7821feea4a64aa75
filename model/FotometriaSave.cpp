#include "model/Fotometria.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace {

using Writer = bool (CFotometria::*)(CTextWriter&);

// The writer of a format, or null for a format that is only read.
Writer WriterFor(int format)
{
    if (format == FORMAT_TM14)
        return &CFotometria::WriteTM14;
    if (format == FORMAT_EULUMDAT)
        return &CFotometria::WriteEulumdat;
    if (IsIesFormat(format))
        return &CFotometria::WriteIes;
    if (format == FORMAT_PHILLUM)
        return &CFotometria::WritePhillum;
    return nullptr;
}

// What a writer needs of the photometry before it can run.
bool CanWrite(const CFotometria& f)
{
    switch (f.m_nFormat) {
    case FORMAT_TM14: return f.m_saHeader.size() >= 8 && !f.m_aLamps.empty();
    case FORMAT_EULUMDAT: return f.m_saHeader.size() >= 6;
    default: return !f.m_aLamps.empty();
    }
}

} // namespace

bool CFotometria::Save()
{
    Writer writer = WriterFor(m_nFormat);
    if (writer == nullptr || !CanWrite(*this))
        return false;

    // The writer collects the text; the file on disk is replaced only when
    // the whole text has been written, so a failure keeps the old file.
    CTextWriter file;
    if (!file.Open(AddTrailingBackslash(m_strFolder) + m_strFileName))
        return false;
    if (m_nFormat == FORMAT_EULUMDAT)
        m_saHeader[4] = m_strFileName;
    if (!(this->*writer)(file) || !file.Commit())
        return false;

    m_bModified = false;
    if (m_pDlg != nullptr)
        m_pDlg->UpdateTitle();
    return true;
}
