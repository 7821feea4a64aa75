#pragma once
// The room a window's pages need, remembered between runs so that a window
// can open at its size without building the pages it does not show yet.
// The size is kept together with what it depends on: the program, the
// language pack in use, the toolkit's theme and font, and the scale. Any of
// them changed, the size is measured again.
#include <string>

#include <wx/gdicmn.h>

// What the sizes of the pages depend on, as one text; `scale` is the
// window's scale factor.
std::string PageSizeSetup(double scale);
// The size remembered for `setup`; false when there is none.
bool ReadPageSize(const std::string& setup, wxSize& size);
// Remembers `size` for `setup`, in place of what was there.
void WritePageSize(const std::string& setup, const wxSize& size);
