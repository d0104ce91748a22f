/*
 * Reads the integer index arrays of binary version-5 files. vtk_index_type turns a type word into
 * a width and signedness. vtk_read_index_array checks the count against the file, reads the raw
 * bytes big-endian and then widens each value to long long through widenAll, which picks the
 * matching fixed-width integer type.
 */
#include "rw_mesh/vtk_index_arrays.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "rw_mesh/vtk_struct.h"
#include "rw_mesh/vtk_values_read.h"

bool vtk_index_type(std::string_view word, VtkIndexType *type) {
  struct Word {
    std::string_view word;
    int width;
    bool is_signed;
  };
  static constexpr Word kSized[] = {
      {"vtktypeint8", 1, true},    {"vtktypeint16", 2, true},   {"vtktypeint32", 4, true},
      {"vtktypeint64", 8, true},   {"vtktypeuint8", 1, false},  {"vtktypeuint16", 2, false},
      {"vtktypeuint32", 4, false}, {"vtktypeuint64", 8, false},
  };
  // The explicitly sized names are tried first; any other word goes through the general VTK type
  // parser.
  for (const Word &w : kSized) {
    if (word == w.word) {
      *type = {w.width, w.is_signed};
      return true;
    }
  }
  const int code = _parse_vtk_type(word);
  // Unknown words, bit and the floating-point types are not index types.
  if (code == VTK_TYPE_UNKNOWN || code == VTK_BIT || code == VTK_FLOAT || code == VTK_DOUBLE) return false;
  // Among the general integer types, char, short, int and long count as signed, and every other
  // one as unsigned.
  const bool is_signed = code == VTK_CHAR || code == VTK_SHORT || code == VTK_INT || code == VTK_LONG;
  *type = {_vtk_type_size(code), is_signed};
  return true;
}

namespace {

template <class T>
void widen(const unsigned char *bytes, std::size_t count, long long *out) {
  for (std::size_t i = 0; i < count; ++i) {
    T value;
    // memcpy reads each value without needing aligned bytes.
    std::memcpy(&value, bytes + i * sizeof(T), sizeof value);
    if constexpr (std::is_same_v<T, std::uint64_t>) {
      // Unsigned 64-bit values above the long long range are clamped: 2^64 - 1 becomes 2^63 - 1.
      constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
      out[i] = static_cast<long long>(value > kMax ? kMax : value);
    } else {
      out[i] = static_cast<long long>(value);
    }
  }
}

void widenAll(VtkIndexType type, const unsigned char *bytes, std::size_t count, long long *out) {
  switch (type.width) {
    case 1: return type.is_signed ? widen<std::int8_t>(bytes, count, out) : widen<std::uint8_t>(bytes, count, out);
    case 2: return type.is_signed ? widen<std::int16_t>(bytes, count, out) : widen<std::uint16_t>(bytes, count, out);
    case 4: return type.is_signed ? widen<std::int32_t>(bytes, count, out) : widen<std::uint32_t>(bytes, count, out);
    // Any width other than 1, 2 or 4 is read as 8 bytes.
    default: return type.is_signed ? widen<std::int64_t>(bytes, count, out) : widen<std::uint64_t>(bytes, count, out);
  }
}

}  // namespace

int vtk_read_index_array(LineReader *file, long long count, VtkIndexType type, std::vector<long long> *out,
                         int *counter, const char *what) {
  // The size check comes before the byte buffer is allocated, so an oversized count fails without
  // allocating.
  if (!vtk_array_fits(file, count, type.width, *counter, true, what)) return 1;
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  std::vector<unsigned char> bytes(n * static_cast<std::size_t>(type.width));
  if (vtk_read_big_endian(file, count, type.width, bytes.data(), counter, what) != 0) return 1;
  out->assign(n, 0);
  widenAll(type, bytes.data(), n, out->data());
  return 0;
}
