/*
 * Holds the registered print settings in one file-wide pointer, null until set.
 */
#include "widgets/PrintSettings.h"

namespace {
CPrintSettings* g_pSettings = nullptr;
} // namespace

CPrintSettings* GetPrintSettings()
{
    return g_pSettings;
}

void SetPrintSettings(CPrintSettings* settings)
{
    g_pSettings = settings;
}
