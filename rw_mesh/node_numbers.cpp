/*
 * Maps a node number that a cell uses to the position of its node line. It tries the direct from-0
 * and from-1 matches in constant time, and only when both miss does it build a sorted (number,
 * position) table once, reusing it for later lookups.
 */
#include "rw_mesh/node_numbers.h"

#include <algorithm>

int NodeNumberIndex::resolve(int i) {
  const long long n = static_cast<long long>(numbers_.size());
  if (n == 0) return i;
  if (i >= 0 && i < n && numbers_[i] == i) return i;
  if (i >= 1 && i <= n && numbers_[i - 1] == i) return i - 1;
  if (sorted_.empty()) {
    sorted_.reserve(numbers_.size());
    for (std::size_t j = 0; j < numbers_.size(); ++j) sorted_.emplace_back(numbers_[j], static_cast<int>(j));
    std::sort(sorted_.begin(), sorted_.end());  // equal numbers: first position first
  }
  // (i, -1) sorts before every (i, position), so lower_bound finds the smallest position that
  // carries number i.
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), std::make_pair(i, -1));
  return (it != sorted_.end() && it->first == i) ? it->second : i;
}
