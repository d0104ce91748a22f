#include "utils/large_arrays.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t kPage = std::uintptr_t(1) << 12;
// Blocks smaller than this are left alone: their few faults cost little more
// than the calls that would save them.
constexpr std::size_t kMinBlock = std::size_t(512) << 10;

}  // namespace

bool is_large_block(std::size_t bytes) { return bytes >= kMinBlock; }

namespace {

// Gives the kernel `advice` for the whole pages that a large block touches.
// A hint: failure is harmless.
[[maybe_unused]] void advise_whole_pages(void *data, std::size_t bytes, int advice) {
  if (data == nullptr || !is_large_block(bytes)) return;
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = begin & ~(kPage - 1);
  const std::uintptr_t last = (begin + bytes + kPage - 1) & ~(kPage - 1);
  madvise(reinterpret_cast<void *>(first), last - first, advice);
}

}  // namespace

void advise_large_block(void *data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  advise_whole_pages(data, bytes, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

void prefault_large_block(void *data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  advise_whole_pages(data, bytes, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}
