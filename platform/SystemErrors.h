#pragma once
// What the system says went wrong with a file, in the words of the string
// table in use: the C library's own texts follow the process locale, which
// need not be the language the program speaks.

#include <string>

// The text for an errno value; one the program has no words for is named
// by its number.
std::string SystemErrorText(int error);
