#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "utils/heap_room.h"

namespace {

// A list's heap share: nothing for an empty list, otherwise at least its
// ints and a header word, in whole 16-byte units of at least 32 bytes.
TEST(HeapRoom, ListBytesCoverTheList) {
  EXPECT_EQ(heap_list_bytes(0), 0u);
  for (std::size_t n : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(6), std::size_t(100)}) {
    const std::size_t bytes = heap_list_bytes(n);
    EXPECT_GE(bytes, n * sizeof(int) + sizeof(std::size_t));
    EXPECT_GE(bytes, 32u);
    EXPECT_EQ(bytes % 16, 0u);
  }
}

// Room of any size, asked for again and again, leaves allocations as they
// are: the lists made after it, and a large block, hold what they are given.
TEST(HeapRoom, ListsAfterAReservationHoldTheirValues) {
  for (std::size_t bytes : {std::size_t(0), std::size_t(1000), std::size_t(48) << 20, std::size_t(8) << 20}) {
    reserve_heap_room(bytes);
    std::vector<std::vector<int>> lists(200000);
    for (std::size_t i = 0; i < lists.size(); ++i) lists[i].assign(1 + i % 5, static_cast<int>(i));
    std::vector<double> large(std::size_t(3) << 20, 0.5);
    for (std::size_t i = 0; i < lists.size(); i += 997) {
      ASSERT_EQ(lists[i].size(), 1 + i % 5);
      EXPECT_EQ(lists[i].back(), static_cast<int>(i));
    }
    EXPECT_EQ(large.back(), 0.5);
  }
}

}  // namespace
