#include "utils/large_arrays.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(1) << 21;
// Blocks smaller than this are left alone: with the slack they span fewer
// than two huge pages.
constexpr std::size_t kMinBlock = std::size_t(2) << 20;

}  // namespace

bool is_large_block(std::size_t bytes) { return bytes >= kMinBlock; }

void advise_large_block(void *data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  if (data == nullptr || !is_large_block(bytes)) return;
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (last > first) madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);  // a hint: failure is harmless
#else
  (void)data;
  (void)bytes;
#endif
}
