#include "platform/Exceptions.h"

void AfxThrowUserException(const char* what) { throw CUserException(what); }
void AfxThrowInvalidArgException(const char* what) { throw CInvalidArgException(what); }
void AfxThrowArchiveException(CArchiveException::Cause cause, const char* what)
{
    throw CArchiveException(cause, what);
}
