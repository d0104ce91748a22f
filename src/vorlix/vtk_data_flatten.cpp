/*
 * Flattens the data arrays of a VTK section into one row-major matrix, with one row per tuple and
 * one column per component. flatten walks the same arrays twice through forEachArray: first adding
 * up components for the column count, then filling the columns left to right through a write
 * callback. Both walks must therefore meet the arrays in the same order. _simplify_data_to_masks
 * reads the types _vtk_type_is_mask accepts into ints, and _simplify_data_to_functions reads float
 * and double into doubles. Rows an array lacks stay 0.
 */
#include "src/vorlix/vtk_data_flatten.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

template <class T>
T valueAt(const void *values, long long index) {
  // memcpy reads the sizeof(T) bytes at index * sizeof(T), whatever the buffer's alignment.
  T v;
  std::memcpy(&v, static_cast<const unsigned char *>(values) + index * static_cast<long long>(sizeof(T)), sizeof v);
  return v;
}

// One integer value as an int: the narrow types by their own signedness, the
// 32-bit types as they are.
int maskValue(int type, const void *values, long long index) {
  switch (type) {
    // Bits are read one byte per value, like unsigned char.
    case VTK_BIT:
    case VTK_UNSIGNED_CHAR: return valueAt<std::uint8_t>(values, index);
    case VTK_CHAR: return valueAt<std::int8_t>(values, index);
    case VTK_UNSIGNED_SHORT: return valueAt<std::uint16_t>(values, index);
    case VTK_SHORT: return valueAt<std::int16_t>(values, index);
    // Every other type is read as a 4-byte signed integer.
    default: return valueAt<std::int32_t>(values, index);
  }
}

// One column source: an integer or real array of a section with its shape.
struct Column {
  int type;
  const vtk_values *values;
  int ncomponents;
  int ntuples;
};

// Calls visit(column) for every array among the first narrays data arrays of
// the list whose type passes `wanted`.
template <class Visit>
void forEachArray(const rw_mesh_vtk_data_list &arrays, int narrays, int (*wanted)(int), Visit visit) {
  // narrays is clamped to between 0 and the list's length.
  const std::size_t count = narrays < 0 ? 0 : std::min(static_cast<std::size_t>(narrays), arrays.size());
  for (std::size_t a = 0; a < count; ++a) {
    const rw_mesh_vtk_dataset_struct &data = arrays[a];
    if (const auto *scalars = std::get_if<rw_mesh_vtk_scalars_struct>(&data.data)) {
      // Scalar arrays count only under a SCALARS attribute and take the dataset's tuple count;
      // field arrays carry their own.
      if (data.attribute_type == VTK_SCALARS && wanted(scalars->data_type))
        visit(Column{scalars->data_type, &scalars->values, scalars->ncomponents, data.ntuples});
    } else if (const auto *field = std::get_if<vtk_data_field>(&data.data)) {
      if (data.attribute_type != VTK_FIELD) continue;
      for (const vtk_data_field_array &array : field->arrays)
        if (wanted(array.data_type)) visit(Column{array.data_type, &array.values, array.ncomponents, array.ntuples});
    }
  }
}

// Tuples of an array that the matrix can take: no more than it has values for.
int usableRows(int rows, const Column &c) {
  const long long width = _vtk_type_size(c.type);
  if (c.ncomponents <= 0 || width == 0) return 0;
  // Example: 40 bytes of float (width 4) with 2 components hold 5 tuples; with ntuples 6 and rows
  // 8 the result is 5.
  long long have = static_cast<long long>(c.values->size()) / (width * c.ncomponents);
  if (have > c.ntuples) have = c.ntuples;
  return have < rows ? static_cast<int>(have) : rows;
}

template <class T, class Write>
int flatten(int rows, int narrays, const rw_mesh_vtk_data_list *arrays, int (*wanted)(int), int *ncolumns,
            std::vector<T> *matrix, Write write) {
  int columns = 0;
  forEachArray(*arrays, narrays, wanted, [&](const Column &c) { columns += c.ncomponents > 0 ? c.ncomponents : 0; });
  if (ncolumns != nullptr) *ncolumns = columns;
  // A null matrix asks only for the column count.
  if (matrix == nullptr) return 0;
  matrix->clear();
  if (columns == 0 || rows <= 0) return 0;
  matrix->assign(static_cast<std::size_t>(rows) * columns, T(0));
  int column = 0;
  forEachArray(*arrays, narrays, wanted, [&](const Column &c) {
    const int used = usableRows(rows, c);
    // column advances even when an array gives no rows, so later arrays keep their places and the
    // missing values stay 0.
    for (int k = 0; k < c.ncomponents; ++k, ++column)
      if (used > 0) write(used, matrix->data(), columns, column, c.type, c.values->data(), c.ncomponents, k);
  });
  return 0;
}

}  // namespace

int _vtk_type_is_mask(int type) { return type >= VTK_BIT && type <= VTK_LONG ? 1 : 0; }

int _vtk_type_is_function(int type) { return type == VTK_FLOAT || type == VTK_DOUBLE ? 1 : 0; }

void _write_mask(int rows, int *matrix, int ncolumns, int column, int type, const void *values, int ncomponents,
                 int component) {
  // Matrix cell (r, column) takes the value at index r * ncomponents + component.
  for (int r = 0; r < rows; ++r)
    matrix[static_cast<std::size_t>(r) * ncolumns + column] =
        maskValue(type, values, static_cast<long long>(r) * ncomponents + component);
}

void _write_function(int rows, double *matrix, int ncolumns, int column, int type, const void *values,
                     int ncomponents, int component) {
  for (int r = 0; r < rows; ++r) {
    const long long index = static_cast<long long>(r) * ncomponents + component;
    double &out = matrix[static_cast<std::size_t>(r) * ncolumns + column];
    if (type == VTK_FLOAT)
      out = valueAt<float>(values, index);
    else if (type == VTK_DOUBLE)
      out = valueAt<double>(values, index);
  }
}

int _simplify_data_to_masks(int rows, int narrays, const rw_mesh_vtk_data_list *arrays, int *ncolumns,
                            std::vector<int> *matrix) {
  return flatten(rows, narrays, arrays, _vtk_type_is_mask, ncolumns, matrix, _write_mask);
}

int _simplify_data_to_functions(int rows, int narrays, const rw_mesh_vtk_data_list *arrays, int *ncolumns,
                                std::vector<double> *matrix) {
  return flatten(rows, narrays, arrays, _vtk_type_is_function, ncolumns, matrix, _write_function);
}
