/*
 * Splits an index range into blocks and runs them on the calling thread plus helper threads, which
 * take block numbers from a shared atomic counter. Each finished block sets its flag with release
 * order. Between its own blocks, the calling thread calls done for the longest prefix of finished
 * blocks, so done sees each block's writes and runs in block order. The first exception is kept
 * under a mutex, and a shared flag stops new blocks from starting.
 */
#include "utils/parallel_blocks.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

unsigned available_processors() {
  cpu_set_t set;
  // Counts the CPUs in this process's affinity mask, falling back to hardware_concurrency and then
  // to 1 when either reports nothing.
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? hardware : 1;
}

void run_in_blocks(std::size_t n, std::size_t block, unsigned workers,
                   const std::function<void(unsigned worker, std::size_t begin, std::size_t end)> &work,
                   const std::function<void(std::size_t begin, std::size_t end)> &done) {
  if (n == 0) return;
  block = std::max<std::size_t>(block, 1);
  // Rounds up: n = 10 with block = 4 gives 3 blocks, [0, 4), [4, 8) and [8, 10). workers is then
  // held to 1 .. blocks, so 0 workers means 1.
  const std::size_t blocks = (n - 1) / block + 1;
  workers = static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(workers, blocks)));
  auto range = [&](std::size_t b, auto call) { call(b * block, std::min(n, (b + 1) * block)); };
  if (workers == 1) {
    for (std::size_t b = 0; b < blocks; ++b) {
      range(b, [&](std::size_t begin, std::size_t end) { work(0, begin, end); });
      range(b, done);
    }
    return;
  }

  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::unique_ptr<std::atomic<bool>[]> finished(new std::atomic<bool>[blocks]);
  for (std::size_t b = 0; b < blocks; ++b) finished[b].store(false, std::memory_order_relaxed);
  std::exception_ptr error;
  std::mutex error_lock;
  // Takes blocks until none is left or one has failed; false after a failure.
  auto take_one = [&](unsigned worker) {
    if (failed.load(std::memory_order_relaxed)) return false;
    const std::size_t b = next.fetch_add(1, std::memory_order_relaxed);
    if (b >= blocks) return false;
    try {
      range(b, [&](std::size_t begin, std::size_t end) { work(worker, begin, end); });
    } catch (...) {
      const std::lock_guard<std::mutex> hold(error_lock);
      if (!error) error = std::current_exception();
      failed.store(true, std::memory_order_relaxed);
      return false;
    }
    finished[b].store(true, std::memory_order_release);
    return true;
  };

  std::vector<std::thread> threads;
  threads.reserve(workers - 1);
  for (unsigned w = 1; w < workers; ++w)
    threads.emplace_back([&, w] {
      while (take_one(w)) {
      }
    });
  std::size_t reported = 0;
  auto report_ready = [&] {
    while (!failed.load(std::memory_order_relaxed) && reported < blocks &&
           finished[reported].load(std::memory_order_acquire))
      range(reported++, done);
  };
  while (take_one(0)) report_ready();
  // The threads hold references to these locals, so all of them are joined before rethrowing or
  // returning.
  for (std::thread &t : threads) t.join();
  if (error) std::rethrow_exception(error);
  report_ready();
}
