#pragma once
// What the photometry model needs of the window that shows a photometry.
// The window itself belongs to the GUI; the model only owns it and tells it
// when its caption or pages must be redrawn.

#include <memory>

class CFotometWnd
{
public:
    virtual ~CFotometWnd() = default;
    // Caption: the file name, with "*" appended while modified.
    virtual void UpdateTitle() = 0;
    // Redraws every page from the photometry.
    virtual void RefreshPages() = 0;
    // Closes the window on screen before the object is deleted.
    virtual void DestroyWindow() = 0;
};

// Deleting a window closes it on screen first.
struct FotometWndCloser
{
    void operator()(CFotometWnd* wnd) const
    {
        if (wnd) {
            wnd->DestroyWindow();
            delete wnd;
        }
    }
};

// The one owner of a photometry window.
template <class T = CFotometWnd>
using FotometWndPtr = std::unique_ptr<T, FotometWndCloser>;
