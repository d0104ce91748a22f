#include "src/mesh/point_matching.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

constexpr double kTolerance = 0.00001;

bool coordinateMatches(double x, double y) { return std::fabs(x - y) <= kTolerance * (std::fabs(x) + std::fabs(y)); }

// Matching coordinates have the same sign (or are both zero) and a ratio
// within (1 + t) / (1 - t) of each other, so their logarithms differ by less
// than one bin of this width: matches lie in the same or a neighbouring bin.
const double kBinWidth = 1.01 * std::log((1 + kTolerance) / (1 - kTolerance));

// Bin of one coordinate: 0 for zero, otherwise sign and log-scale index;
// false for values that match nothing (not finite).
bool binOf(double v, int64_t *bin) {
  if (!std::isfinite(v)) return false;
  if (v == 0) {
    *bin = 0;
    return true;
  }
  const int64_t index = static_cast<int64_t>(std::floor(std::log(std::fabs(v)) / kBinWidth));
  // Shift away from 0 and put the sign in the low bit.
  *bin = 2 * (index + (int64_t{1} << 40)) + (v < 0 ? 1 : 0);
  return true;
}

using Key = std::array<int64_t, 3>;

struct KeyHash {
  size_t operator()(const Key &k) const {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int64_t v : k) {
      h ^= static_cast<uint64_t>(v);
      h *= 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    }
    return static_cast<size_t>(h);
  }
};

bool keyOf(const double *p, Key *k) {
  for (int d = 0; d < 3; ++d)
    if (!binOf(p[d], &(*k)[d])) return false;
  return true;
}

// The bins that may hold matches of a coordinate with bin `b`.
int neighbourBins(int64_t b, int64_t out[3]) {
  if (b == 0) {
    out[0] = 0;
    return 1;
  }
  out[0] = b - 2;
  out[1] = b;
  out[2] = b + 2;
  return 3;
}

}  // namespace

int _comp_vector_real3(const double *p, const double *q) {
  for (int d = 0; d < 3; ++d)
    if (!coordinateMatches(p[d], q[d])) return 1;
  return 0;
}

int _getConformityArrayForReal3(const double *a, int na, const double *b, int nb, std::vector<int> *mapA,
                                std::vector<int> *mapB) {
  if (na <= 0 && nb <= 0) return -1;
  std::vector<int> toB(static_cast<size_t>(std::max(na, 0)), -1), toA(static_cast<size_t>(std::max(nb, 0)), -1);
  if (a == b && na == nb) {
    for (int i = 0; i < na; ++i) toB[i] = toA[i] = i;
  } else {
    // b points by bin, each list in ascending order; matched ones are skipped.
    std::unordered_map<Key, std::vector<int>, KeyHash> bins;
    bins.reserve(static_cast<size_t>(std::max(nb, 0)));
    for (int j = 0; j < nb; ++j) {
      Key k;
      if (keyOf(b + 3 * static_cast<size_t>(j), &k)) bins[k].push_back(j);
    }
    for (int i = na - 1; i >= 0; --i) {
      const double *p = a + 3 * static_cast<size_t>(i);
      Key k;
      if (!keyOf(p, &k)) continue;
      int64_t nx[3], ny[3], nz[3];
      const int cx = neighbourBins(k[0], nx), cy = neighbourBins(k[1], ny), cz = neighbourBins(k[2], nz);
      int best = -1;
      for (int ix = 0; ix < cx; ++ix)
        for (int iy = 0; iy < cy; ++iy)
          for (int iz = 0; iz < cz; ++iz) {
            auto it = bins.find(Key{nx[ix], ny[iy], nz[iz]});
            if (it == bins.end()) continue;
            std::vector<int> &list = it->second;
            while (!list.empty() && toA[list.back()] != -1) list.pop_back();
            for (auto j = list.rbegin(); j != list.rend() && *j > best; ++j)
              if (toA[*j] == -1 && _comp_vector_real3(p, b + 3 * static_cast<size_t>(*j)) == 0) {
                best = *j;
                break;
              }
          }
      if (best >= 0) {
        toB[i] = best;
        toA[best] = i;
      }
    }
  }
  if (mapA) *mapA = std::move(toB);
  if (mapB) *mapB = std::move(toA);
  return 0;
}
