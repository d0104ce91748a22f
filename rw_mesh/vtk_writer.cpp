/*
 * Writes a legacy VTK record to a file, as ASCII text or big-endian binary. Both public entries go
 * through writeRecord. It checks an unstructured view against its own counts and opens the file.
 * It then writes the header, the grid (an unstructured view or a structured grid record), the
 * dataset-wide arrays, and the POINT_DATA and CELL_DATA sections. _write_data picks each array's
 * keyword and type and hands its values, clamped to what the storage holds, to the ASCII or binary
 * array writer. A failure records a message in the error state and returns 1; 0 means the file was
 * written and closed.
 */
#include "rw_mesh/vtk_writer.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "rw_mesh/error_state.h"
#include "rw_mesh/vtk_byte_order.h"

namespace {

template <class T>
T load(const void *values, long long i) {
  T v;
  // Copying from a byte offset reads value i without the buffer having to be aligned for T.
  std::memcpy(&v, static_cast<const unsigned char *>(values) + i * static_cast<long long>(sizeof(T)), sizeof v);
  return v;
}

template <class T>
void putBigEndian(TextWriter *file, T value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof value);
  vtk_swap_big_endian(bytes, 1, sizeof(T));
  file->put_raw(bytes, sizeof bytes);
}

// The ASCII form of value i of the type.
void putValue(TextWriter *file, const void *values, long long i, int type) {
  // Bits are stored one per byte, and any nonzero byte prints 1. Unsigned int and unsigned long
  // are both read as 32-bit unsigned values.
  switch (type) {
    case VTK_BIT: file->put_char(load<std::uint8_t>(values, i) != 0 ? '1' : '0'); break;
    case VTK_UNSIGNED_CHAR: file->put_int64(load<std::uint8_t>(values, i)); break;
    case VTK_CHAR: file->put_int64(load<std::int8_t>(values, i)); break;
    case VTK_UNSIGNED_SHORT: file->put_int64(load<std::uint16_t>(values, i)); break;
    case VTK_SHORT: file->put_int64(load<std::int16_t>(values, i)); break;
    case VTK_UNSIGNED_INT:
    case VTK_UNSIGNED_LONG: file->put_int64(load<std::uint32_t>(values, i)); break;
    case VTK_FLOAT: file->put_exp(load<float>(values, i), 6); break;
    case VTK_DOUBLE: file->put_exp(load<double>(values, i), 16, 23); break;
    default: file->put_int64(load<std::int32_t>(values, i)); break;  // int, long and unknown codes
  }
}

// The number of values of the type that an array really holds, at most count.
long long available(const vtk_values &values, long long count, int type) {
  // A short array writes fewer values instead of reading past its end. For example, 10 bytes of
  // int (width 4) give 2 values even when count is 5. An unknown type (width 0) or a non-positive
  // count gives none.
  const int width = _vtk_type_size(type);
  if (width == 0 || count <= 0) return 0;
  const long long have = static_cast<long long>(values.size()) / width;
  return count < have ? count : have;
}

void writeValues(TextWriter *file, const vtk_values &values, long long count, int type, bool binary) {
  const long long n = available(values, count, type);
  if (binary)
    _write_array_data_type_binary(file, values.data(), n, type);
  else
    _write_array_data_type(file, values.data(), n, type, 10);
}

void putName(TextWriter *file, const std::string &name, int index) {
  file->put_char(' ');
  if (!name.empty()) {
    file->put(name);
  } else {
    file->put("Array");
    file->put_int64(index);
  }
}

void putTypeWord(TextWriter *file, int type) {
  char word[16];
  file->put_char(' ');
  file->put(_get_data_type_name(type, word));
}

void writePoints(TextWriter *file, const double *points, long long npoints, bool binary, bool asFloat) {
  const long long n = 3 * npoints;
  // Binary points form one unbroken block of 3 * npoints big-endian values closed by a single
  // newline. ASCII puts each point's three values on their own line.
  if (binary) {
    for (long long i = 0; i < n; ++i) {
      if (asFloat)
        putBigEndian<float>(file, static_cast<float>(points[i]));
      else
        putBigEndian<double>(file, points[i]);
    }
    file->put_char('\n');
    return;
  }
  for (long long i = 0; i < n; ++i) {
    if (asFloat)
      file->put_exp(static_cast<float>(points[i]), 6);
    else
      file->put_exp(points[i], 16, 23);
    file->put_char(i % 3 == 2 ? '\n' : ' ');
  }
}

void writePoints(TextWriter *file, const std::vector<double> &points, long long npoints, bool binary, bool asFloat) {
  // A vector shorter than 3 * npoints writes no values at all, although the POINTS line already
  // gave npoints.
  const bool held = 3 * npoints <= static_cast<long long>(points.size());
  writePoints(file, points.data(), held ? npoints : 0, binary, asFloat);
}

void writeCells(TextWriter *file, const vtk_unstructured_grid_view &grid, bool binary) {
  for (int i = 0; i < grid.ncells; ++i) {
    // gridConsistent has already checked that offset + size stays within the connectivity length.
    const int *nodes = grid.connectivity + grid.offsets[i];
    const int k = grid.sizes[i];
    if (binary) {
      // A binary cell is the size and then its vertex indices, each a 32-bit big-endian value with
      // no separators.
      putBigEndian<std::int32_t>(file, k);
      for (int j = 0; j < k; ++j) putBigEndian<std::int32_t>(file, nodes[j]);
    } else {
      file->put_int(k);
      for (int j = 0; j < k; ++j) {
        file->put_char(' ');
        file->put_int(nodes[j]);
      }
      file->put_char('\n');
    }
  }
  if (binary) file->put_char('\n');
}

void writeUnstructured(TextWriter *file, const vtk_unstructured_grid_view &grid, int flags) {
  const bool binary = (flags & VTK_WRITE_BINARY) != 0;
  const bool asFloat = (flags & VTK_WRITE_FLOAT_POINTS) != 0;
  file->put("DATASET UNSTRUCTURED_GRID\nPOINTS ");
  file->put_int64(grid.npoints);
  file->put(asFloat ? " float\n" : " double\n");
  writePoints(file, grid.points, grid.npoints, binary, asFloat);
  // The list length counts what is written: each cell's size and its vertices.
  long long length = grid.ncells;
  // With sizes {3, 4} the length is 2 + 7 = 9.
  for (int i = 0; i < grid.ncells; ++i) length += grid.sizes[i];
  file->put("CELLS ");
  file->put_int64(grid.ncells);
  file->put_char(' ');
  file->put_int64(length);
  file->put_char('\n');
  writeCells(file, grid, binary);
  file->put("CELL_TYPES ");
  file->put_int64(grid.ncells);
  file->put_char('\n');
  if (binary)
    _write_array_data_type_binary(file, grid.types, grid.ncells, VTK_INT);
  else
    _write_array_data_type(file, grid.types, grid.ncells, VTK_INT, 20);
}

void writeStructured(TextWriter *file, const rw_mesh_vtk_structured_grid_struct &grid, int flags) {
  const bool asFloat = (flags & VTK_WRITE_FLOAT_POINTS) != 0;
  const long long npoints = static_cast<long long>(grid.nx) * grid.ny * grid.nz;
  file->put("DATASET STRUCTURED_GRID\nDIMENSIONS ");
  file->put_int64(grid.nx);
  file->put_char(' ');
  file->put_int64(grid.ny);
  file->put_char(' ');
  file->put_int64(grid.nz);
  file->put("\nPOINTS ");
  file->put_int64(npoints);
  file->put(asFloat ? " float\n" : " double\n");
  writePoints(file, grid.points, npoints, (flags & VTK_WRITE_BINARY) != 0, asFloat);
}

void writeList(TextWriter *file, const rw_mesh_vtk_data_list &list, bool binary) {
  // The running index names unnamed arrays Array0, Array1 and so on, counted within one list.
  int index = 0;
  for (const rw_mesh_vtk_dataset_struct &data : list) _write_data(file, &data, index++, binary);
}

void writeSection(TextWriter *file, const char *keyword, long long count, const rw_mesh_vtk_data_list &list,
                  bool binary) {
  // An empty list writes no keyword at all.
  if (list.empty()) return;
  file->put(keyword);
  file->put_char(' ');
  file->put_int64(count);
  file->put_char('\n');
  writeList(file, list, binary);
}

// Whether the arrays of a grid hold what its counts promise, so that writing
// it reads nothing beyond them.
bool gridConsistent(const vtk_unstructured_grid_view &grid) {
  if (grid.npoints < 0 || grid.ncells < 0) return false;
  // The point array must hold at least 3 * npoints values.
  if (grid.point_values < 3 * static_cast<std::size_t>(grid.npoints)) return false;
  const std::size_t n = static_cast<std::size_t>(grid.ncells);
  // With no cells, the cell arrays may be null.
  if (n == 0) return true;
  if (grid.sizes == nullptr || grid.types == nullptr || grid.offsets == nullptr) return false;
  const long long length = static_cast<long long>(grid.connectivity_length);
  // Each range [offset, offset + size) must end within connectivity. Offsets {0, 3} and sizes {3,
  // 4} need a length of at least 7, so a length of 6 fails.
  for (std::size_t c = 0; c < n; ++c) {
    const long long end = static_cast<long long>(grid.offsets[c]) + grid.sizes[c];
    if (grid.offsets[c] < 0 || grid.sizes[c] < 0 || end > length) return false;
  }
  return true;
}

// The view of a grid record's own arrays; an array shorter than the counts
// need is seen as absent.
vtk_unstructured_grid_view viewOf(const rw_mesh_vtk_unstructured_grid_struct &grid) {
  vtk_unstructured_grid_view view;
  view.npoints = grid.npoints;
  view.points = grid.points.data();
  view.point_values = grid.points.size();
  view.ncells = grid.ncells;
  view.connectivity = grid.connectivity.data();
  view.connectivity_length = grid.connectivity.size();
  // An array with fewer than ncells entries is not handed to the view. Offsets need only ncells
  // entries because the writer reads offsets[i] only for i < ncells.
  const std::size_t n = grid.ncells > 0 ? static_cast<std::size_t>(grid.ncells) : 0;
  if (grid.sizes.size() >= n) view.sizes = grid.sizes.data();
  if (grid.types.size() >= n) view.types = grid.types.data();
  if (grid.offsets.size() >= n) view.offsets = grid.offsets.data();
  return view;
}

int writeRecord(const rw_mesh_vtk_struct *vtk, const vtk_unstructured_grid_view *cells, const char *path,
                int flags);

}  // namespace

const char *_get_data_type_name(int type, char *buffer) {
  static const char *const kWords[] = {"bit",   "unsigned_char", "char",          "unsigned_short",
                                       "short", "unsigned_int",  "int",           "unsigned_long",
                                       "long",  "float",         "double"};
  // Codes 1 to 11 map to the words in order, and any other code gives "unknown". buffer must hold
  // at least 16 bytes.
  const char *word = type >= 1 && type <= 11 ? kWords[type - 1] : "unknown";
  std::snprintf(buffer, 16, "%s", word);
  return buffer;
}

void _write_array_data_type(TextWriter *file, const void *values, long long count, int type, int values_per_line) {
  for (long long i = 0; i < count; ++i) {
    putValue(file, values, i, type);
    // A newline follows every values_per_line-th value and the last one, so 25 values at 10 per
    // line give lines of 10, 10 and 5. A count of 0 writes nothing.
    file->put_char((i + 1) % values_per_line == 0 || i + 1 == count ? '\n' : ' ');
  }
}

void _write_array_data_type_binary(TextWriter *file, const void *values, long long count, int type) {
  for (long long i = 0; i < count; ++i) {
    switch (type) {
      // Bits go out as the characters 0 and 1 even in binary mode, and chars go out as single raw
      // bytes.
      case VTK_BIT: file->put_char(load<std::uint8_t>(values, i) != 0 ? '1' : '0'); break;
      case VTK_UNSIGNED_CHAR:
      case VTK_CHAR: file->put_char(static_cast<char>(load<std::uint8_t>(values, i))); break;
      case VTK_UNSIGNED_SHORT:
      case VTK_SHORT: putBigEndian(file, load<std::uint16_t>(values, i)); break;
      case VTK_UNSIGNED_INT:
      case VTK_INT:
      case VTK_UNSIGNED_LONG:
      case VTK_LONG:
      // Floats and doubles are swapped through their 32- and 64-bit patterns, so no value is
      // converted. Unknown codes copy 4 bytes unswapped.
      case VTK_FLOAT: putBigEndian(file, load<std::uint32_t>(values, i)); break;
      case VTK_DOUBLE: putBigEndian(file, load<std::uint64_t>(values, i)); break;
      default: file->put_raw(static_cast<const unsigned char *>(values) + 4 * i, 4); break;
    }
  }
  // The block ends with one newline, even for zero values.
  file->put_char('\n');
}

void _write_data(TextWriter *file, const rw_mesh_vtk_dataset_struct *data, int index, bool binary) {
  // Each branch needs both the variant alternative and the matching attribute_type. When they
  // disagree nothing is written, but the index is still used up.
  if (const auto *scalars = std::get_if<rw_mesh_vtk_scalars_struct>(&data->data);
      scalars != nullptr && data->attribute_type == VTK_SCALARS) {
    file->put("SCALARS");
    putName(file, data->name, index);
    putTypeWord(file, scalars->data_type);
    if (scalars->ncomponents > 1) {
      file->put_char(' ');
      file->put_int64(scalars->ncomponents);
    }
    file->put_char('\n');
    if (!scalars->lookup_table.empty()) {
      file->put("LOOKUP_TABLE ");
      file->put(scalars->lookup_table);
      file->put_char('\n');
    }
    // Scalars hold ntuples * ncomponents values, and vectors hold 3 per tuple.
    writeValues(file, scalars->values, static_cast<long long>(data->ntuples) * scalars->ncomponents,
                scalars->data_type, binary);
  } else if (const auto *vectors = std::get_if<rw_mesh_vtk_vectors_struct>(&data->data);
             vectors != nullptr && data->attribute_type == VTK_VECTORS) {
    file->put("VECTORS");
    putName(file, data->name, index);
    putTypeWord(file, vectors->data_type);
    file->put_char('\n');
    writeValues(file, vectors->values, 3LL * data->ntuples, vectors->data_type, binary);
  } else if (const auto *field = std::get_if<vtk_data_field>(&data->data);
             field != nullptr && data->attribute_type == VTK_FIELD) {
    file->put("FIELD");
    putName(file, data->name, index);
    file->put_char(' ');
    // The header count comes from narrays, while the lines below come from the arrays list.
    file->put_int64(field->narrays);
    file->put_char('\n');
    int k = 0;
    for (const vtk_data_field_array &array : field->arrays) {
      if (!array.name.empty()) {
        file->put(array.name);
      } else {
        file->put("Array");
        file->put_int64(k);
      }
      file->put_char(' ');
      file->put_int64(array.ncomponents);
      file->put_char(' ');
      file->put_int64(array.ntuples);
      putTypeWord(file, array.data_type);
      file->put_char('\n');
      writeValues(file, array.values, static_cast<long long>(array.ncomponents) * array.ntuples, array.data_type,
                  binary);
      ++k;
    }
  }
}

int write_format_vtk_struct(const rw_mesh_vtk_struct *vtk, const char *path, int flags) {
  const rw_mesh_vtk_unstructured_grid_struct *grid = vtk_unstructured_grid(vtk);
  if (vtk->dataset_type == VTK_UNSTRUCTURED_GRID) {
    const vtk_unstructured_grid_view view = grid != nullptr ? viewOf(*grid) : vtk_unstructured_grid_view{};
    return writeRecord(vtk, &view, path, flags);
  }
  return writeRecord(vtk, nullptr, path, flags);
}

int write_format_vtk_unstructured_view(const rw_mesh_vtk_struct *vtk, const vtk_unstructured_grid_view *grid,
                                       const char *path, int flags) {
  return writeRecord(vtk, grid, path, flags);
}

namespace {

// Writes vtk; an unstructured grid is written from `cells`.
int writeRecord(const rw_mesh_vtk_struct *vtk, const vtk_unstructured_grid_view *cells, const char *path,
                int flags) {
  rw_mesh_enter_file(path);
  // The grid is checked before fopen, so an inconsistent grid neither creates nor truncates a
  // file.
  if (cells != nullptr && !gridConsistent(*cells)) {
    rw_mesh_set_error(0, "Arrays of the grid are shorter than its counts");
    return 1;
  }
  // Binary mode keeps newline bytes and big-endian blocks unchanged.
  std::FILE *out = std::fopen(path, "wb");
  if (out == nullptr) {
    rw_mesh_set_error(0, "Can't open file");
    return 1;
  }
  const bool binary = (flags & VTK_WRITE_BINARY) != 0;
  // A given view makes the output an unstructured grid whatever dataset_type says.
  const int type = cells != nullptr ? VTK_UNSTRUCTURED_GRID : vtk->dataset_type;
  // Structured points, rectilinear grids and polydata are refused only after the header is
  // written, so the file keeps just its header.
  const bool unsupported = type == VTK_STRUCTURED_POINTS || type == VTK_RECTILINEAR_GRID || type == VTK_POLYDATA;
  bool written = true;
  {
    TextWriter file(out);
    file.put("# vtk DataFile Version 3.0\nFile generated be rw_mesh\n");
    file.put(binary ? "BINARY\n" : "ASCII\n");
    if (!unsupported) {
      long long npoints = 0, ncells = 0;
      if (cells != nullptr) {
        writeUnstructured(&file, *cells, flags);
        npoints = cells->npoints;
        ncells = cells->ncells;
      } else if (type == VTK_STRUCTURED_GRID) {
        // A structured record without its grid part is written from a default grid.
        const rw_mesh_vtk_structured_grid_struct none;
        const rw_mesh_vtk_structured_grid_struct *grid = vtk_structured_grid(vtk);
        if (grid == nullptr) grid = &none;
        writeStructured(&file, *grid, flags);
        npoints = static_cast<long long>(grid->nx) * grid->ny * grid->nz;
        ncells = static_cast<long long>(grid->nx - 1) * (grid->ny - 1) * (grid->nz - 1);
      }
      // Dataset-wide arrays come before the point and cell sections. Other dataset types reach
      // this point with both counts zero.
      writeList(&file, vtk->dataset_data, binary);
      writeSection(&file, "POINT_DATA", npoints, vtk->point_data, binary);
      writeSection(&file, "CELL_DATA", ncells, vtk->cell_data, binary);
    }
    // The writer lives in this block so that it is finished with the stream before fclose.
    written = file.flush();
  }
  // A failed write (a full disk, say) is a failure, not a written file.
  written = std::fclose(out) == 0 && written;
  // This check comes after fclose so that the stream is closed on every path.
  if (unsupported) {
    rw_mesh_set_error(0, "Structured point isn't supported in current version of writer");
    return 1;
  }
  if (!written) {
    rw_mesh_set_error(0, "Error in writing file");
    return 1;
  }
  return 0;
}

}  // namespace
