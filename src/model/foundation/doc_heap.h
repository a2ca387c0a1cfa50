// The private heap of the open document, which holds its texts and its compiled code.
#pragma once

#include <cstddef>

namespace qalt {

// Creates the heap unless there is one.
void CreateDocHeap();
// Frees every block at once. Nothing that outlives a workbook may point into the heap.
void DestroyDocHeap();

// Both give null and raise Error::OutOfMemory on failure; the old block then stays as it was.
void* DocHeapAlloc(size_t bytes);
void* HeapReallocate(void* block, size_t bytes);
// Gives back all but the first bytes of a block, which cannot fail.
void* DocHeapShrink(void* block, size_t bytes);
void DocHeapFree(void* block);

}  // namespace qalt
