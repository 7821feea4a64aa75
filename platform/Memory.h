#pragma once
// Memory the program has freed, given back to the system.

// The allocator keeps freed memory for later requests, and a heap that once
// held a large workspace stays that large: after photometries are closed
// or undo states dropped, this hands the free pages back, so that the
// program's size follows what it holds. Costs a walk over the free lists:
// for after large frees, not for every one.
void ReturnFreedMemory();
