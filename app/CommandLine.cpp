/*
 * Keeps main's arguments without the program name, plus a flag that records whether main stored
 * them.
 */
#include "app/CommandLine.h"

namespace {
bool g_bKept = false;
std::vector<std::string> g_arguments;
} // namespace

void KeepProgramArguments(int argc, char** argv)
{
    // For argc 3, argv[1] and argv[2] are kept; with argc 0 the list is empty.
    g_arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    g_bKept = true;
}

bool ProgramArgumentsKept()
{
    return g_bKept;
}

const std::vector<std::string>& KeptProgramArguments()
{
    return g_arguments;
}
