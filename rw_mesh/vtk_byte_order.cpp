/*
 * Reverses the byte order of 2-, 4- and 8-byte values in place. Every named conversion, and le2be
 * or be2le with a width, goes through reverseOne, which copies the bytes into an unsigned integer
 * and swaps them. vtk_swap_big_endian swaps whole arrays through reverseMany, and only on
 * little-endian hosts.
 */
#include "rw_mesh/vtk_byte_order.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

template <class T>
void reverseOne(void *value) {
  T v;
  // The bytes pass through memcpy into a local value, so value needs no particular alignment.
  std::memcpy(&v, value, sizeof v);
  // Example: 0x1234 becomes 0x3412; the shifts work on the promoted int, and the cast drops the
  // bits above 16.
  if constexpr (sizeof(T) == 2) v = static_cast<T>((v >> 8) | (v << 8));
  if constexpr (sizeof(T) == 4) v = __builtin_bswap32(v);
  if constexpr (sizeof(T) == 8) v = __builtin_bswap64(v);
  std::memcpy(value, &v, sizeof v);
}

template <class T>
void reverseMany(unsigned char *bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) reverseOne<T>(bytes + i * sizeof(T));
}

}  // namespace

void le2be16(void *value) { reverseOne<std::uint16_t>(value); }
void be2le16(void *value) { reverseOne<std::uint16_t>(value); }
void le2be32(void *value) { reverseOne<std::uint32_t>(value); }
void be2le32(void *value) { reverseOne<std::uint32_t>(value); }
void le2be64(void *value) { reverseOne<std::uint64_t>(value); }
void be2le64(void *value) { reverseOne<std::uint64_t>(value); }

void le2be(void *value, int width) {
  if (width == 2) le2be16(value);
  if (width == 4) le2be32(value);
  if (width == 8) le2be64(value);
}

// A byte reversal is its own inverse, so both directions are the same swap.
void be2le(void *value, int width) { le2be(value, width); }

void vtk_swap_big_endian(void *values, long long count, int width) {
  // On a big-endian host, file order is already machine order, so nothing changes.
  if constexpr (std::endian::native == std::endian::big) return;
  auto *bytes = static_cast<unsigned char *>(values);
  // A zero or negative count swaps nothing.
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  if (width == 2) reverseMany<std::uint16_t>(bytes, n);
  if (width == 4) reverseMany<std::uint32_t>(bytes, n);
  if (width == 8) reverseMany<std::uint64_t>(bytes, n);
}
