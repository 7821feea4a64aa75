#pragma once
// Whether a lock key (Caps Lock, Num Lock, Scroll Lock) is on, for the
// status bar's indicators.

#include <wx/defs.h>

// WXK_CAPITAL, WXK_NUMLOCK or WXK_SCROLL; false for any other key.
bool IsLockKeyOn(wxKeyCode key);
