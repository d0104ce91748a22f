#include "rw_mesh/input_bounds.h"

#include <algorithm>

long long reserve_bound(LineReader *in, long long count, int min_bytes) {
  if (count <= 0) return 0;
  long long left = in->remaining_bytes();
  // Unknown size (a pipe): a modest start.
  long long limit = left < 0 ? (1LL << 16) : left / std::max(1, min_bytes) + 1;
  return std::min(count, limit);
}
