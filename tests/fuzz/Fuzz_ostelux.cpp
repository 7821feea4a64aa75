// libFuzzer target: files of no known marker (OSTELUX, and detection as a whole).
#include "tests/fuzz/FuzzLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzLoad("fuzz.ost", "", data, size);
}
