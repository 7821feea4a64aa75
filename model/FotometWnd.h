#pragma once
// What the photometry model needs of the window that shows a photometry.
// The window itself belongs to the GUI; the model only owns it and tells it
// when its caption or pages must be redrawn.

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
