#include "utils/large_arrays.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(1) << 21;
constexpr std::uintptr_t kPage = std::uintptr_t(1) << 12;
// Blocks smaller than this are left alone: the huge page that a block is
// rounded up to would more than quadruple them.
constexpr std::size_t kMinBlock = std::size_t(512) << 10;
// What the allocator keeps in front of a block it maps on its own, and the
// rounding of its request: a request this much short of whole huge pages
// becomes a map of exactly those pages.
constexpr std::size_t kBlockOverhead = 32;

}  // namespace

bool is_large_block(std::size_t bytes) { return bytes >= kMinBlock; }

std::size_t large_array_capacity(std::size_t n, std::size_t size) {
  const std::size_t bytes = n * size + kBlockOverhead;
  const std::size_t pages = (bytes + kHugePage - 1) / kHugePage;
  return (pages * kHugePage - kBlockOverhead) / size;
}

void advise_large_block(void *data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  if (data == nullptr || !is_large_block(bytes)) return;
  // Whole small pages: the block's own map when it has one, so that a map
  // that begins on a huge page is advised from its start.
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = begin & ~(kPage - 1);
  const std::uintptr_t last = (begin + bytes + kPage - 1) & ~(kPage - 1);
  madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);  // a hint: failure is harmless
#else
  (void)data;
  (void)bytes;
#endif
}

void prefault_large_block(void *data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  if (data == nullptr || !is_large_block(bytes)) return;
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = begin & ~(kPage - 1);
  const std::uintptr_t last = (begin + bytes + kPage - 1) & ~(kPage - 1);
  madvise(reinterpret_cast<void *>(first), last - first, MADV_POPULATE_WRITE);  // a hint: failure is harmless
#else
  (void)data;
  (void)bytes;
#endif
}
