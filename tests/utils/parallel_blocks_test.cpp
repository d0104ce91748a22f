#include "utils/parallel_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <vector>

// Every index is worked on once, by a worker in range, and the blocks come
// back in order, each once and whole, whatever the count of workers.
TEST(ParallelBlocks, EachIndexOnceAndBlocksBackInOrder) {
  for (unsigned workers : {1u, 2u, 4u, 9u})
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{100}, std::size_t{10001}})
      for (std::size_t block : {std::size_t{1}, std::size_t{16}, std::size_t{5000}}) {
        std::vector<std::atomic<int>> seen(n);
        std::atomic<bool> bad_worker{false};
        std::vector<std::pair<std::size_t, std::size_t>> back;
        run_in_blocks(
            n, block, workers,
            [&](unsigned worker, std::size_t begin, std::size_t end) {
              if (worker >= workers) bad_worker = true;
              for (std::size_t i = begin; i < end; ++i) ++seen[i];
            },
            [&](std::size_t begin, std::size_t end) {
              for (std::size_t i = begin; i < end; ++i) EXPECT_EQ(seen[i].load(), 1);
              back.emplace_back(begin, end);
            });
        EXPECT_FALSE(bad_worker);
        std::size_t at = 0;
        for (const auto &[begin, end] : back) {
          EXPECT_EQ(begin, at);
          EXPECT_EQ(end - begin, std::min(block, n - begin));
          at = end;
        }
        EXPECT_EQ(at, n) << workers << " workers, " << n << " indices, blocks of " << block;
      }
}

// A block that throws stops the run: the exception reaches the caller after
// the threads have stopped, and no block at or after it is handed back.
TEST(ParallelBlocks, FailureReachesTheCaller) {
  for (unsigned workers : {1u, 3u}) {
    std::size_t handed_back = 0;
    EXPECT_THROW(run_in_blocks(
                     1000, 10, workers,
                     [](unsigned, std::size_t begin, std::size_t) {
                       if (begin == 500) throw std::runtime_error("block 50");
                     },
                     [&](std::size_t begin, std::size_t) {
                       EXPECT_LT(begin, 500u);
                       ++handed_back;
                     }),
                 std::runtime_error);
    EXPECT_LE(handed_back, 50u);
  }
}

TEST(ParallelBlocks, AtLeastOneProcessor) { EXPECT_GE(available_processors(), 1u); }
