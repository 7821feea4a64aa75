/*
 * Turns an errno value into a text from the string table by searching a fixed list in order.
 * Several values share one text, such as EACCES and EPERM. Any unlisted value gets IDS_SYS_OTHER
 * filled with its number, so 12345 appears as "12345" in the message.
 */
#include "platform/SystemErrors.h"

#include <cerrno>

#include "platform/StringTable.h"
#include "res/ResourceMessages.h"

std::string SystemErrorText(int error)
{
    using namespace res;
    static const struct
    {
        int error;
        ResText<0> text;
    } kTexts[] = {{EACCES, IDS_SYS_ACCESS},         {EPERM, IDS_SYS_ACCESS},
                  {EROFS, IDS_SYS_READ_ONLY},       {ENOENT, IDS_SYS_NO_ENTRY},
                  {ENOTDIR, IDS_SYS_NOT_DIRECTORY}, {EISDIR, IDS_SYS_IS_DIRECTORY},
                  {ENOSPC, IDS_SYS_NO_SPACE},       {EDQUOT, IDS_SYS_QUOTA},
                  {ENAMETOOLONG, IDS_SYS_NAME_TOO_LONG}, {ELOOP, IDS_SYS_LINK_LOOP},
                  {EIO, IDS_SYS_IO},                {EMFILE, IDS_SYS_TOO_MANY_FILES},
                  {ENFILE, IDS_SYS_TOO_MANY_FILES}, {ENOMEM, IDS_SYS_NO_MEMORY},
                  {EBUSY, IDS_SYS_BUSY},            {ETXTBSY, IDS_SYS_BUSY},
                  {EFBIG, IDS_SYS_FILE_TOO_BIG},    {EEXIST, IDS_SYS_EXISTS},
                  {ESTALE, IDS_SYS_STALE}};
    for (const auto& known : kTexts)
        if (known.error == error)
            return ResMessage(known.text);
    return ResMessage(IDS_SYS_OTHER, std::to_string(error));
}
