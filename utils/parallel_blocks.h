#pragma once
// Independent work over a range of indices, split into blocks of consecutive
// indices and shared out among threads, with the blocks handed back in order.

#include <cstddef>
#include <functional>

// The processors this process may run on (at least 1).
unsigned available_processors();

// Runs work(worker, begin, end) over [0, n) in blocks of `block` indices, on
// `workers` threads at most; worker 0 is the calling thread, and with one
// worker every block runs there in order. On the calling thread, done(begin,
// end) is called for each block in the order of the blocks, once it and every
// block before it are done. An exception from a block is thrown again on the
// calling thread after every thread has stopped; the blocks not yet started
// are then left undone, and done is not called for the rest.
void run_in_blocks(std::size_t n, std::size_t block, unsigned workers,
                   const std::function<void(unsigned worker, std::size_t begin, std::size_t end)> &work,
                   const std::function<void(std::size_t begin, std::size_t end)> &done);
