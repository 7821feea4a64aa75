#pragma once
// The program's arguments as the system handed them over. On this system a
// path is bytes that need not be UTF-8 (a name from another system's
// encoding); the toolkit's own copy of the arguments drops what its
// conversion cannot take, so main keeps them before the toolkit starts.

#include <string>
#include <vector>

void KeepProgramArguments(int argc, char** argv);

// Whether main kept the arguments (a test may start the program through the
// toolkit directly), and the kept arguments after the program's name.
bool ProgramArgumentsKept();
const std::vector<std::string>& KeptProgramArguments();
