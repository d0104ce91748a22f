#pragma once
// Legacy VTK writer: version 3.0, ASCII or big-endian BINARY.

#include "rw_mesh/text_writer.h"
#include "rw_mesh/vtk_struct.h"

// Flags of write_format_vtk_struct; other bits are ignored.
constexpr int VTK_WRITE_FLOAT_POINTS = 2;
constexpr int VTK_WRITE_BINARY = 4;

// Writes the record; 0 written, 1 refused or failed (reason in the error state).
int write_format_vtk_struct(const rw_mesh_vtk_struct *vtk, const char *path, int flags);

// The geometry of an unstructured grid as views of arrays held elsewhere,
// with the lengths the arrays really have (points: coordinate values,
// connectivity: node numbers; sizes, types and offsets hold at least
// ncells entries each, offsets ncells + 1).
struct vtk_unstructured_grid_view {
  long long npoints = 0;
  const double *points = nullptr;
  std::size_t point_values = 0;
  int ncells = 0;
  const int *connectivity = nullptr;
  std::size_t connectivity_length = 0;
  const int *sizes = nullptr, *types = nullptr, *offsets = nullptr;
};

// write_format_vtk_struct of an unstructured grid whose geometry is the
// view (its arrays are written where they are, not copied) and whose data
// sections are those of vtk (vtk's own geometry is not used).
int write_format_vtk_unstructured_view(const rw_mesh_vtk_struct *vtk, const vtk_unstructured_grid_view *grid,
                                       const char *path, int flags);

// One data array (SCALARS, VECTORS or FIELD; other kinds are not written).
// `index` is its place in its list, naming an array that has no name.
void _write_data(TextWriter *file, const rw_mesh_vtk_dataset_struct *data, int index, bool binary);
// count values of the type, values_per_line to a line.
void _write_array_data_type(TextWriter *file, const void *values, long long count, int type, int values_per_line);
// count values of the type in big-endian form, then a line end.
void _write_array_data_type_binary(TextWriter *file, const void *values, long long count, int type);
// The word of a value type ("unknown" for other codes) into a buffer of at least 16 characters.
const char *_get_data_type_name(int type, char *buffer);
