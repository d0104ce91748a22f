/*
 * Reads the value arrays of a legacy VTK file, either as ASCII words or as big-endian binary
 * blocks, typed by the vtk_data_type codes. Values are packed in the width of their type through
 * memcpy, so buffers need no alignment. The _as_REAL functions read into that packed form and then
 * widen each value to double. A binary read takes one block, swaps it to host order and consumes
 * one line end. The line counter grows by one per ASCII line and one per binary block, and
 * failures are recorded at that count. vtk_array_fits compares a count with the bytes left, so a
 * bad count fails before any allocation.
 */
#include "rw_mesh/vtk_values_read.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/string_ops.h"
#include "rw_mesh/vtk_byte_order.h"

int _parse_vtk_type(std::string_view word) {
  // The word at index k gives code k+1, following the enum order, so "bit" gives 1 and "double"
  // gives 11. vtkIdType is read as a 32-bit int.
  static const char *const kWords[] = {"bit",          "unsigned_char", "char",          "unsigned_short",
                                       "short",        "unsigned_int",  "int",           "unsigned_long",
                                       "long",         "float",         "double"};
  for (int k = 0; k < 11; ++k)
    if (word == kWords[k]) return k + 1;
  if (word == "vtkIdType") return VTK_INT;
  return VTK_TYPE_UNKNOWN;
}

vtk_values _vtk_type_allocate(int type, long long count) {
  const int width = _vtk_type_size(type);
  // Gives an empty vector for an unknown type or a count below 1. Its data() may then be null,
  // which is harmless only because nothing is written for a count of 0.
  if (width == 0 || count <= 0) return {};
  return vtk_values(static_cast<std::size_t>(count) * width, 0);
}

namespace {

// Integer word within [lo, hi].
bool scanRanged(std::string_view word, long long lo, long long hi, long long *value) {
  // The range is checked on the 64-bit value, so the narrowing cast in scanInteger is exact. For
  // example, "300" fails for unsigned char.
  return parse_int64_prefix(word, value) > 0 && *value >= lo && *value <= hi;
}

template <class T>
void store(void *array, long long index, T value) {
  // memcpy writes at a byte offset, so the buffer need not be aligned for T. The offset is
  // computed in long long.
  std::memcpy(static_cast<unsigned char *>(array) + index * static_cast<long long>(sizeof(T)), &value, sizeof value);
}

template <class T>
bool scanInteger(std::string_view word, void *array, long long index, long long lo, long long hi) {
  long long value = 0;
  if (!scanRanged(word, lo, hi, &value)) return false;
  store<T>(array, index, static_cast<T>(value));
  return true;
}

template <class T>
double loadAsDouble(const unsigned char *bytes, long long index) {
  T value;
  std::memcpy(&value, bytes + index * static_cast<long long>(sizeof(T)), sizeof value);
  return static_cast<double>(value);
}

template <class T>
void convertAll(const void *values, long long count, double *out) {
  const auto *bytes = static_cast<const unsigned char *>(values);
  for (long long i = 0; i < count; ++i) out[i] = loadAsDouble<T>(bytes, i);
}

// Reads count ASCII words, line after line, converting each with convert(word, index).
template <class Convert>
int readWords(LineReader *file, long long count, int *counter, Convert convert) {
  std::string_view text, word;
  long long i = 0;
  while (i < count) {
    if (read_line_trim(file, &text) < 0) {
      rw_mesh_set_error(*counter, "Error in reading values");
      return 1;
    }
    // The counter grows before the blank check, so a failure names the line just read.
    ++*counter;
    // A blank line in the middle of the values fails. The CELL_TYPES loop, by contrast, passes
    // blank lines over.
    if (text.empty()) {
      rw_mesh_set_error(*counter, "Error in reading values");
      return 1;
    }
    // Words past the count on the last line are dropped with the local text.
    while (i < count && string_cut_word(&text, &word)) {
      if (!convert(word, i)) {
        rw_mesh_set_error(*counter, "Error in reading values");
        return 1;
      }
      ++i;
    }
  }
  return 0;
}

// One raw byte, or -1 at end of file.
int nextByte(LineReader *file) {
  unsigned char c = 0;
  // The byte is returned as 0..255, so -1 can mean only the end of the file.
  return file->read(&c, 1) == 1 ? c : -1;
}

// The failure of a binary array; `what`, when given, names the array.
void binaryFailure(int line, const char *what, const char *detail = "") {
  if (what == nullptr)
    rw_mesh_set_errorf(line, "Error in reading binary data%s", detail);
  else
    rw_mesh_set_errorf(line, "Error in reading binary data of %s%s", what, detail);
}

constexpr char kSkippedLineEnd[] = ". Skipped line ending symbols";

// count values of the width into buffer as they lie in the file; the line
// counter grows by 1. false (with the failure recorded) on a short read.
bool readBinaryBlock(LineReader *file, long long count, int width, void *buffer, int *counter, const char *what) {
  // A count of 0 or less reads nothing, but the counter still grows by one.
  const std::size_t bytes = count > 0 ? static_cast<std::size_t>(count) * width : 0;
  const std::size_t got = bytes > 0 ? file->read(buffer, bytes) : 0;
  ++*counter;
  // Width 0 with a positive count is an unknown type. It fails even though zero bytes were
  // requested and read.
  if (got != bytes || (width == 0 && count > 0)) {
    binaryFailure(*counter, what);
    return false;
  }
  return true;
}

// The one line end after a binary array: "\n", "\r\n" or the end of the file.
int readBinaryLineEnd(LineReader *file, int counter, const char *what) {
  const int c = nextByte(file);
  // A bare "\n" or the end of the file is accepted as the line end.
  if (c == -1 || c == '\n') return 0;
  // After a lone CR, the reader seeks back to the byte after it and records a message, yet the
  // read still succeeds. Any other byte is consumed and the read fails.
  if (c == '\r') {
    const std::int64_t after = file->tell();
    if (nextByte(file) != '\n') {
      // A lone CR ends the block; what follows it is the next line.
      file->seek(after);
      binaryFailure(counter, what, kSkippedLineEnd);
    }
    return 0;
  }
  binaryFailure(counter, what, kSkippedLineEnd);
  return 1;
}

}  // namespace

bool _read_vtk_type_offset_ascii(int type, std::string_view word, void *array, long long index) {
  switch (type) {
    case VTK_BIT:
      // Only the first character decides the value, so "10" stores 1 and "01" stores 0.
      if (word.empty() || (word[0] != '0' && word[0] != '1')) return false;
      store<std::uint8_t>(array, index, word[0] == '1' ? 1 : 0);
      return true;
    case VTK_UNSIGNED_CHAR: return scanInteger<std::uint8_t>(word, array, index, 0, UINT8_MAX);
    case VTK_CHAR: return scanInteger<std::int8_t>(word, array, index, INT8_MIN, INT8_MAX);
    case VTK_UNSIGNED_SHORT: return scanInteger<std::uint16_t>(word, array, index, 0, UINT16_MAX);
    case VTK_SHORT: return scanInteger<std::int16_t>(word, array, index, INT16_MIN, INT16_MAX);
    case VTK_UNSIGNED_INT:
    // Unsigned long shares the 32-bit range of unsigned int, matching its width of 4.
    case VTK_UNSIGNED_LONG: return scanInteger<std::uint32_t>(word, array, index, 0, UINT32_MAX);
    case VTK_INT:
    case VTK_LONG: return scanInteger<std::int32_t>(word, array, index, INT32_MIN, INT32_MAX);
    case VTK_FLOAT: {
      float value;
      // A result of 0 means no prefix of the word could be parsed.
      if (parse_float_prefix(word, &value) == 0) return false;
      store<float>(array, index, value);
      return true;
    }
    case VTK_DOUBLE: {
      double value;
      if (parse_double_prefix(word, &value) == 0) return false;
      store<double>(array, index, value);
      return true;
    }
    default: return false;
  }
}

bool _read_vtk_type_ascii(int type, std::string_view word, void *out) {
  return _read_vtk_type_offset_ascii(type, word, out, 0);
}

bool _read_vtk_type_as_REAL_offset_ascii(int type, std::string_view word, double *array, long long index) {
  // 8 bytes hold one value of the widest type, double.
  unsigned char value[8];
  if (!_read_vtk_type_ascii(type, word, value)) return false;
  _vtk_convert_type_array_to_REAL(type, 1, value, array + index);
  return true;
}

void _vtk_convert_type_array_to_REAL(int type, long long count, const void *values, double *out) {
  switch (type) {
    case VTK_BIT:
    // Bits are stored as 0 or 1 bytes, so they widen like unsigned char.
    case VTK_UNSIGNED_CHAR: convertAll<std::uint8_t>(values, count, out); break;
    case VTK_CHAR: convertAll<std::int8_t>(values, count, out); break;
    case VTK_UNSIGNED_SHORT: convertAll<std::uint16_t>(values, count, out); break;
    case VTK_SHORT: convertAll<std::int16_t>(values, count, out); break;
    case VTK_UNSIGNED_INT:
    case VTK_UNSIGNED_LONG: convertAll<std::uint32_t>(values, count, out); break;
    case VTK_INT:
    case VTK_LONG: convertAll<std::int32_t>(values, count, out); break;
    case VTK_FLOAT: convertAll<float>(values, count, out); break;
    case VTK_DOUBLE: convertAll<double>(values, count, out); break;
    default:
      // An unknown type fills the output with zeros.
      for (long long i = 0; i < count; ++i) out[i] = 0.0;
  }
}

int _read_vtk_array_type_ascii(LineReader *file, long long count, int type, void *buffer, int *counter) {
  switch (type) {
    case VTK_INT:
    case VTK_LONG: {
      auto *ints = static_cast<std::int32_t *>(buffer);
      // Int words are parsed straight into the 32-bit buffer, with no range check beyond what
      // parse_int_prefix does.
      return readWords(file, count, counter, [ints](std::string_view word, long long i) {
        int value;
        if (parse_int_prefix(word, &value) == 0) return false;
        ints[i] = value;
        return true;
      });
    }
    case VTK_DOUBLE: {
      auto *doubles = static_cast<double *>(buffer);
      return readWords(file, count, counter, [doubles](std::string_view word, long long i) {
        // Doubles are parsed straight into the output, with no temporary.
        return parse_double_prefix(word, doubles + i) > 0;
      });
    }
    default:
      return readWords(file, count, counter, [type, buffer](std::string_view word, long long i) {
        return _read_vtk_type_offset_ascii(type, word, buffer, i);
      });
  }
}

int _read_vtk_array_type_binary(LineReader *file, long long count, int type, void *buffer, int *counter) {
  return vtk_read_binary_array(file, count, type, buffer, counter, nullptr);
}

int vtk_read_binary_array(LineReader *file, long long count, int type, void *buffer, int *counter,
                          const char *what) {
  const int width = _vtk_type_size(type);
  if (!readBinaryBlock(file, count, width, buffer, counter, what)) return 1;
  // The bits are made 0 or 1 before the swap: the byte '0' becomes 0 and any other nonzero byte
  // becomes 1.
  if (type == VTK_BIT) {
    // Bits are written as the characters '0' and '1'; raw 0 and 1 bytes are taken too.
    auto *flags = static_cast<unsigned char *>(buffer);
    const std::size_t bytes = count > 0 ? static_cast<std::size_t>(count) : 0;
    for (std::size_t i = 0; i < bytes; ++i) flags[i] = (flags[i] == 0 || flags[i] == '0') ? 0 : 1;
  }
  // Runs after the block is read whole, turning each value from big-endian to host order.
  vtk_swap_big_endian(buffer, count, width);
  return readBinaryLineEnd(file, *counter, what);
}

int vtk_read_big_endian(LineReader *file, long long count, int width, void *buffer, int *counter,
                        const char *what) {
  if (!readBinaryBlock(file, count, width, buffer, counter, what)) return 1;
  vtk_swap_big_endian(buffer, count, width);
  return readBinaryLineEnd(file, *counter, what);
}

int _read_vtk_array_type(LineReader *file, long long count, int type, void *buffer, int *counter, bool binary) {
  return binary ? _read_vtk_array_type_binary(file, count, type, buffer, counter)
                : _read_vtk_array_type_ascii(file, count, type, buffer, counter);
}

int _read_vtk_array_as_REAL_type(LineReader *file, long long count, int type, double *out, int *counter,
                                 bool binary) {
  // Doubles are read straight into `out`. Other types go through a packed temporary and are then
  // widened.
  if (type == VTK_DOUBLE) return _read_vtk_array_type(file, count, type, out, counter, binary);
  vtk_values values = _vtk_type_allocate(type, count);
  if (_read_vtk_array_type(file, count, type, values.data(), counter, binary) != 0) return 1;
  _vtk_convert_type_array_to_REAL(type, count, values.data(), out);
  return 0;
}

bool vtk_array_fits(LineReader *file, long long count, int width, int counter, bool binary, const char *what) {
  const long long left = file->remaining_bytes();
  // A negative count of remaining bytes means the size cannot be measured, so every count passes.
  if (left < 0) return true;  // not a regular file: nothing to measure
  if (binary) {
    // Dividing avoids overflowing count*width. Ten doubles with 79 bytes left fail, since 79/8
    // gives 9.
    if (count <= 0 || width == 0 || count <= left / width) return true;
    // counter+1 is the line the block would have taken, matching the increment in readBinaryBlock.
    binaryFailure(counter + 1, what);
    return false;
  }
  // Each ASCII value needs at least one byte, so 100 values with 50 bytes left cannot fit.
  if (count <= left) return true;
  rw_mesh_set_error(counter, "Error in reading values");
  return false;
}

int vtk_read_values(LineReader *file, long long count, int type, vtk_values *out, int *counter, bool binary) {
  if (!vtk_array_fits(file, count, _vtk_type_size(type), *counter, binary)) return 1;
  *out = _vtk_type_allocate(type, count);
  return _read_vtk_array_type(file, count, type, out->data(), counter, binary);
}
