/*
 * Holds the throw helpers and builds the message of CFileFormatException. The constructor and each
 * setter store their part and call Compose, so what() shows the reason, line and file known so
 * far, in the wording of the string table's formats.
 */
#include "platform/Exceptions.h"

#include "platform/StringTable.h"
#include "res/ResourceMessages.h"

void AfxThrowUserException(const char* what) { throw CUserException(what); }
void AfxThrowInvalidArgException(const char* what) { throw CInvalidArgException(what); }
void AfxThrowArchiveException(CArchiveException::Cause cause, const char* what)
{
    throw CArchiveException(cause, what);
}

CFileFormatException::CFileFormatException(std::string reason, int line)
    : m_strReason(std::move(reason)), m_nLine(line)
{
    Compose();
}

void CFileFormatException::SetLine(int line)
{
    m_nLine = line;
    Compose();
}

void CFileFormatException::SetFile(std::string file)
{
    m_strFile = std::move(file);
    Compose();
}

std::string CFileFormatException::Located() const
{
    // A line of 0 or kNoLine gives the reason alone.
    if (m_nLine <= 0)
        return m_strReason;
    return ResMessage(res::IDS_MSG_AT_LINE, std::to_string(m_nLine), m_strReason);
}

void CFileFormatException::Compose()
{
    // The file prefix is added only once SetFile has given a name that is not empty.
    SetWhat(m_strFile.empty() ? Located() : ResMessage(res::IDS_MSG_ITEM, m_strFile, Located()));
}
