#include "utils/heap_room.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "utils/large_arrays.h"

#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33) && defined(MADV_HUGEPAGE)
#define HEAP_ROOM_ADVICE 1
#endif

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(1) << 21;
constexpr std::uintptr_t kPage = std::uintptr_t(1) << 12;

#ifdef HEAP_ROOM_ADVICE
// Blocks taken to move the heap's end: below the size from which the
// allocator maps a block of its own instead.
constexpr std::size_t kStep = std::size_t(64) << 10;
// The allocator's own padding of a heap growth.
constexpr int kDefaultTopPad = 128 << 10;
// Blocks from this size (the large arrays among them) get maps of their own
// once a reservation has set the allocator's thresholds, which stop adapting
// then. A large block released inside the heap would make the allocator
// gather up every small block freed before it, a pass over all the lists of
// a record being released.
constexpr int kOwnMapFrom = 512 << 10;

// Grows the heap so that its free top holds at least `bytes`: with the
// padding of the next growth set to that size, blocks are taken until the
// heap's end moves, then given back to the top.
void grow_heap_top(std::size_t bytes) {
  mallopt(M_TOP_PAD, static_cast<int>(bytes));
  const std::size_t limit = mallinfo2().fordblks / kStep + 2;
  std::vector<void *> taken;
  taken.reserve(limit);
  const void *end = sbrk(0);
  while (sbrk(0) == end && taken.size() < limit) {
    void *block = std::malloc(kStep);
    if (block == nullptr) break;
    taken.push_back(block);
  }
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) std::free(*it);
  mallopt(M_TOP_PAD, kDefaultTopPad);
  mallopt(M_MMAP_THRESHOLD, kOwnMapFrom);
}

// Advises the free top of the heap, from the huge page it begins in, and
// maps its first `bytes` at once.
void advise_heap_top(std::size_t bytes) {
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kPage - 1);
  const std::uintptr_t top = end - mallinfo2().keepcost;
  const std::uintptr_t first = top & ~(kHugePage - 1);
  if (end <= first) return;
  madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);  // a hint: failure is harmless
  if (end - top >= bytes) prefault_large_block(reinterpret_cast<void *>(top), bytes);
}
#endif

}  // namespace

std::size_t heap_list_bytes(std::size_t n) {
  if (n == 0) return 0;
  const std::size_t bytes = (n * sizeof(int) + sizeof(std::size_t) + 15) & ~std::size_t(15);
  return bytes < 32 ? 32 : bytes;
}

void reserve_heap_room(std::size_t bytes) {
#ifdef HEAP_ROOM_ADVICE
  if (!is_large_block(bytes) || bytes > (std::size_t(1) << 30)) return;
  const std::size_t want = bytes + kStep;
  if (mallinfo2().keepcost < want) grow_heap_top(want);
  advise_heap_top(bytes);
#else
  (void)bytes;
#endif
}
