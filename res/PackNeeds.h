#pragma once
// Everything the program asks a language pack for, gathered from the
// resource headers of each part of the program.

#include <vector>

#include "res/ResourceMessages.h"

namespace res {

// Every command a pack may name.
std::vector<int> AllCommandIds();
// Layouts and controls named by numbers above the window-id range.
std::vector<int> AllHighWindowIds();
// Strings.
std::vector<int> AllRequiredStrings();
// Strings with a "%1" placeholder.
std::vector<int> AllFileNameStrings();
// WxDialog layouts.
std::vector<int> AllRequiredDialogs();
// WxFrame layouts.
std::vector<int> AllRequiredFrames();
// WxPanel layouts.
std::vector<int> AllRequiredPanels();
// Menu bars.
std::vector<int> AllRequiredMenuBars();
// Menus.
std::vector<int> AllRequiredMenus();
// Toolbars.
std::vector<int> AllRequiredToolBars();
// Images.
std::vector<int> AllRequiredBitmaps();
// Strings handed to printf with int arguments.
std::vector<IntegerFormat> AllIntegerFormatStrings();
// Messages put together from arguments ("%1" .. "%n").
std::vector<TextFormat> AllMessageTexts();

} // namespace res
