/*
 * Sets GDK_GL to "disable" before the toolkit starts, unless the user already set it, and later
 * unsets it only if it was set here.
 */
#include "platform/gui/ToolkitGL.h"

#include <cstdlib>

namespace {
constexpr const char* kVariable = "GDK_GL";
// True only while this code's own setenv succeeded, so Restore never removes a GDK_GL the user
// gave.
bool g_bPutOff = false;
} // namespace

void PutOffToolkitGL()
{
    if (std::getenv(kVariable) != nullptr)
        return;
    g_bPutOff = setenv(kVariable, "disable", 0) == 0;
}

void RestoreToolkitGLSetting()
{
    if (g_bPutOff)
        unsetenv(kVariable);
    g_bPutOff = false;
}
