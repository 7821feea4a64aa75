// libFuzzer target: CIBSE TM14 files through CFotometria::Load.
#include "tests/fuzz/FuzzLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzLoad(kFuzzTM14, data, size);
}
