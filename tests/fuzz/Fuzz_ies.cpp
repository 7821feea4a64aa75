// libFuzzer target: IES LM-63 files through CFotometria::Load.
#include "tests/fuzz/FuzzLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzLoad(kFuzzIes, data, size);
}
