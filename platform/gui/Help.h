#pragma once
// Help: one HTML help book per language beside the program,
// "Orvanta" + code + ".htb" (a zip of the pages with their project,
// contents and index files). Topics are opened by number through the ID
// entries of the book's contents.

#include <string>

class wxWindow;

// "Orvanta" + code + ".htb".
std::string HelpBookFileName(const std::string& code);
// Uses the book of `code` in `folder` from now on.
void SetHelpBook(const std::string& folder, const std::string& code);
const std::string& GetHelpBookPath();
// Opens the topic with that number; the contents when the book lacks it.
void ShowHelpContext(int context);
// The same for a question that is asked again once the topic is read: the
// topic in a help window in front of `parent` (the main window when null),
// closed before this returns.
void ShowHelpOver(int context, wxWindow* parent);
// Opens the book at its index.
void ShowHelpIndex();
// Closes the help window and forgets the book (at exit).
void ShutdownHelp();
