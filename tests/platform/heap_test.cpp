#include "platform/heap.h"

#include <cstring>

#include <gtest/gtest.h>

namespace qalt::platform {
namespace {

// The leak checker sees to it that the blocks left over go with the heap.
TEST(HeapTest, KeepsBlocksThroughGrowthAndFailure) {
  Heap heap;
  void* first = heap.Allocate(1);
  void* block = std::memcpy(heap.Allocate(4), "abc", 4);
  ASSERT_NE(heap.Allocate(1), nullptr);
  {
    const ScopedAllocationFailure failure(1);
    block = heap.Reallocate(block, 1 << 20);
    EXPECT_EQ(heap.Reallocate(block, 2 << 20), nullptr);
    EXPECT_EQ(heap.Allocate(1), nullptr);
  }
  EXPECT_EQ(heap.Allocate(SIZE_MAX), nullptr);
  heap.Free(first);
  EXPECT_STREQ(static_cast<char*>(block), "abc");
  EXPECT_EQ(heap.BlockCount(), 2);
}

}  // namespace
}  // namespace qalt::platform
