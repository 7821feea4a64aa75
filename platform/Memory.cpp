#include "platform/Memory.h"

#include <cstdlib>   // on glibc, defines __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
