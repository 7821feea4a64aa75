#include "platform/gui/LockKeys.h"

#include <dlfcn.h>

#include <wx/utils.h>

namespace {
// GDK knows the state of Scroll Lock (its keyboard indicator); the toolkit
// only says whether the key is held down. GDK is already loaded by the
// toolkit: its function is looked up rather than linked.
using GetKeymap = void* (*)();
using GetScrollLock = int (*)(void*);

bool ScrollLockOn()
{
    static const auto keymap = reinterpret_cast<GetKeymap>(dlsym(RTLD_DEFAULT, "gdk_keymap_get_default"));
    static const auto scroll =
        reinterpret_cast<GetScrollLock>(dlsym(RTLD_DEFAULT, "gdk_keymap_get_scroll_lock_state"));
    if (!keymap || !scroll)
        return false;
    void* map = keymap();
    return map && scroll(map) != 0;
}
} // namespace

bool IsLockKeyOn(wxKeyCode key)
{
    switch (key) {
    case WXK_CAPITAL:
    case WXK_NUMLOCK:
        return wxGetKeyState(key);
    case WXK_SCROLL:
        return ScrollLockOn();
    default:
        return false;
    }
}
