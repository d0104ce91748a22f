#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "utils/large_arrays.h"

namespace {

// Large and small arrays, fresh and reused, all come out as n zeros.
TEST(LargeArrays, AssignGivesZeroedArraysOfTheSize) {
  const std::size_t large = (std::size_t(9) << 20) / sizeof(int) + 3;  // past the huge-page threshold
  for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(1000), large}) {
    std::vector<int> fresh;
    assign_large_array(&fresh, n);
    EXPECT_EQ(fresh.size(), n);
    EXPECT_TRUE(std::all_of(fresh.begin(), fresh.end(), [](int v) { return v == 0; }));

    std::vector<int> reused(n + 5, 7);  // old contents and a longer length go
    assign_large_array(&reused, n);
    EXPECT_EQ(reused.size(), n);
    EXPECT_TRUE(std::all_of(reused.begin(), reused.end(), [](int v) { return v == 0; }));
  }
}

// A large array keeps its values and grows like any other.
TEST(LargeArrays, LargeArrayBehavesAsAVector) {
  std::vector<double> values = {1.5};
  const std::size_t n = (std::size_t(5) << 20) / sizeof(double);
  assign_large_array(&values, n);
  ASSERT_EQ(values.size(), n);
  for (std::size_t i = 0; i < n; i += 4096) values[i] = static_cast<double>(i);
  values.push_back(-1.0);
  EXPECT_EQ(values[4096], 4096.0);
  EXPECT_EQ(values.back(), -1.0);
  EXPECT_EQ(values.size(), n + 1);
  EXPECT_EQ(values[1], 0.0);
}

// Copies of every size, into fresh and used arrays, hold exactly the values
// given.
TEST(LargeArrays, CopyGivesTheValuesGiven) {
  const std::size_t large = (std::size_t(9) << 20) / sizeof(int) + 3;  // past the huge-page threshold
  std::vector<int> source(large);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<int>(i * 7 + 1);
  for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(1000), large}) {
    const std::vector<int> expected(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<int> fresh;
    assign_large_copy(&fresh, source.data(), n);
    EXPECT_EQ(fresh, expected);

    std::vector<int> reused(n + 5, -3);  // old contents and a longer length go
    assign_large_copy(&reused, source.data(), n);
    EXPECT_EQ(reused, expected);
  }
  std::vector<int> none = {4};
  assign_large_copy(&none, static_cast<const int *>(nullptr), 0);
  EXPECT_TRUE(none.empty());
}

// Arrays left for the caller to fill take every entry written, small and large.
TEST(LargeArrays, ArraysForOverwriteHoldWhatIsWritten) {
  struct Pair {
    int a, b;
  };
  for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(1000), (std::size_t(9) << 20) / sizeof(Pair) + 3}) {
    auto array = large_array_for_overwrite<Pair>(n);
    ASSERT_NE(array, nullptr);
    for (std::size_t i = 0; i < n; ++i) array[i] = {static_cast<int>(i), -static_cast<int>(i)};
    for (std::size_t i = 0; i < n; i += 997) EXPECT_EQ(array[i].a + array[i].b, 0);
    if (n > 0) EXPECT_EQ(array[n - 1].a, static_cast<int>(n - 1));
  }
}

// The hint takes any block: null, tiny and unaligned ones are left alone.
TEST(LargeArrays, AdviceAcceptsAnyBlock) {
  advise_large_block(nullptr, std::size_t(64) << 20);
  std::vector<char> small(100, 'x');
  advise_large_block(small.data(), small.size());
  std::vector<char> block(std::size_t(6) << 20, 'y');
  advise_large_block(block.data() + 1, block.size() - 1);
  prefault_large_block(nullptr, std::size_t(64) << 20);
  prefault_large_block(small.data(), small.size());
  prefault_large_block(block.data() + 1, block.size() - 1);
  EXPECT_EQ(small[99], 'x');
  EXPECT_EQ(block[block.size() / 2], 'y');
  EXPECT_FALSE(is_large_block(std::size_t(256) << 10));
  EXPECT_TRUE(is_large_block(std::size_t(64) << 20));
}

}  // namespace
