// libFuzzer target: IES files through CFotometria::Load.
#include "tests/fuzz/FuzzLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzLoad("fuzz.ies", "", data, size);
}
