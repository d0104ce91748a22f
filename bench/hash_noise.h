#pragma once
// Repeatable noise for the generated surfaces of the benches.

#include <cstdint>

// A number in [-1, 1) from a key and a seed.
inline double noise(std::uint64_t key, std::uint64_t seed) {
  std::uint64_t x = key * 0x9E3779B97F4A7C15ull + seed * 0xD1B54A32D192ED03ull;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  return static_cast<double>(x >> 11) / 4503599627370496.0 - 1.0;
}
