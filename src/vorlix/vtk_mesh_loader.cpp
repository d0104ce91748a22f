/*
 * Loads a legacy VTK unstructured grid through the generic struct reader and hands its parts out
 * as flat arrays. read_format_vtk_unstructured_simplified parses the whole file and refuses other
 * dataset kinds and short FIELD arrays. It then moves or copies each requested array out of the
 * parsed record and flattens point and cell data into mask and function matrices.
 * unstructedMeshLoadFromVtkFile asks only for geometry and masks, and keeps column 0 of each mask
 * matrix as the mesh's point or cell mask.
 */
#include "src/vorlix/vtk_mesh_loader.h"

#include <cstddef>
#include <utility>

#include "rw_mesh/error_state.h"
#include "rw_mesh/vtk_reader.h"
#include "src/vorlix/vtk_data_flatten.h"

namespace {

// A FIELD array of a section with fewer tuples than the section has rows
// cannot fill its columns; such a file is refused.
bool shortFieldArray(const rw_mesh_vtk_data_list &list, int rows) {
  for (const rw_mesh_vtk_dataset_struct &data : list) {
    const auto *field = std::get_if<vtk_data_field>(&data.data);
    // Only FIELD entries are checked; the first short array found sets the error and ends the
    // scan.
    if (field == nullptr || data.attribute_type != VTK_FIELD) continue;
    for (const vtk_data_field_array &array : field->arrays) {
      // Arrays of other value types yield no columns, so their tuple count does not matter.
      const bool flattened = _vtk_type_is_mask(array.data_type) || _vtk_type_is_function(array.data_type);
      if (flattened && array.ncomponents > 0 && array.ntuples < rows) {
        rw_mesh_set_errorf(0, "FIELD Array %s has %d tuples, fewer than the %d of its section", array.name.c_str(),
                           array.ntuples, rows);
        return true;
      }
    }
  }
  return false;
}

// The masks and functions of one section.
void deliverSection(const rw_mesh_vtk_data_list &list, int count, int rows, int *nMasks, std::vector<int> *masks,
                    int *nFunctions, std::vector<double> *functions) {
  // Each flattening runs only when its count or its matrix is asked for; the status of the
  // flattening calls is not checked.
  if (nMasks != nullptr || masks != nullptr) _simplify_data_to_masks(rows, count, &list, nMasks, masks);
  if (nFunctions != nullptr || functions != nullptr)
    _simplify_data_to_functions(rows, count, &list, nFunctions, functions);
}

// The first count entries of a record's array; the record goes away after
// the delivery, so an array of exactly that length is handed over whole.
template <class T>
void deliver(std::vector<T> *out, std::vector<T> &from, std::size_t count) {
  if (out == nullptr) return;
  out->clear();
  // A record shorter than the requested count leaves the output empty rather than partly filled.
  if (count == 0 || from.size() < count) return;
  // Moving empties the record's vector, while copying a prefix keeps it.
  if (from.size() == count)
    *out = std::move(from);
  else
    out->assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(count));
}

// Column 0 of a rows x columns matrix (empty without one).
std::vector<int> firstColumn(std::vector<int> matrix, int rows, int columns) {
  if (matrix.empty() || columns <= 0) return {};
  // A single-column matrix already is that column and is returned as it came in.
  if (columns == 1) return matrix;
  std::vector<int> column(static_cast<std::size_t>(rows));
  // Row r starts at r * columns; for example, rows 2, columns 3 and matrix {a,b,c,d,e,f} give
  // {a,d}.
  for (std::size_t r = 0; r < column.size(); ++r) column[r] = matrix[r * columns];
  return column;
}

}  // namespace

int read_format_vtk_unstructured_simplified(int *npoints, std::vector<double> *points, int *nPointMasks,
                                            std::vector<int> *pointMasks, int *nPointFunctions,
                                            std::vector<double> *pointFunctions, int *ncells,
                                            std::vector<int> *connectivity, std::vector<int> *sizes,
                                            std::vector<int> *types, std::vector<int> *offsets, int *nCellMasks,
                                            std::vector<int> *cellMasks, int *nCellFunctions,
                                            std::vector<double> *cellFunctions, const char *path, int flags) {
  rw_mesh_vtk_struct vtk;
  if (read_format_vtk_struct(&vtk, path, flags) != 0) return 1;
  rw_mesh_vtk_unstructured_grid_struct *grid = vtk_unstructured_grid(&vtk);
  if (vtk.dataset_type != VTK_UNSTRUCTURED_GRID || grid == nullptr) {
    rw_mesh_set_error(0, "It isn't unstructed grid, it's some other type of grid");
    return 1;
  }
  // Checked before any output is written, so a refused file leaves every out-pointer untouched.
  if (shortFieldArray(vtk.point_data, grid->npoints) || shortFieldArray(vtk.cell_data, grid->ncells)) return 1;

  if (npoints != nullptr) *npoints = grid->npoints;
  // Three coordinates per point.
  deliver(points, grid->points, 3 * static_cast<std::size_t>(grid->npoints));
  deliverSection(vtk.point_data, vtk.npoint_data, grid->npoints, nPointMasks, pointMasks, nPointFunctions,
                 pointFunctions);

  const std::size_t n = static_cast<std::size_t>(grid->ncells);
  if (ncells != nullptr) *ncells = grid->ncells;
  deliverSection(vtk.cell_data, vtk.ncell_data, grid->ncells, nCellMasks, cellMasks, nCellFunctions, cellFunctions);
  // offsets[n] is the end of the last cell and so the connectivity length. It is read here, before
  // offsets is delivered last, because that delivery may move the vector out of the record.
  deliver(connectivity, grid->connectivity, n > 0 ? static_cast<std::size_t>(grid->offsets[n]) : 0);
  deliver(sizes, grid->sizes, n);
  deliver(types, grid->types, n);
  // One start per cell plus the end of the last cell.
  deliver(offsets, grid->offsets, n > 0 ? n + 1 : 0);
  return 0;
}

int unstructedMeshLoadFromVtkFile(UnstructedMesh *mesh, const char *path) {
  int npoints = 0, ncells = 0, nPointMasks = 0, nCellMasks = 0;
  std::vector<double> points;
  std::vector<int> pointMasks, connectivity, sizes, types, offsets, cellMasks;
  // The function outputs are null, so the real columns are never built.
  if (read_format_vtk_unstructured_simplified(&npoints, &points, &nPointMasks, &pointMasks, nullptr, nullptr, &ncells,
                                              &connectivity, &sizes, &types, &offsets, &nCellMasks, &cellMasks,
                                              nullptr, nullptr, path, VTK_READ_SKIP_UNKNOWN) != 0) {
    rw_mesh_print_error();
    return 1;
  }
  // The mesh is written only after a successful read, so a failure leaves it as it was.
  mesh->npoints = npoints;
  mesh->points = std::move(points);
  mesh->point_mask = firstColumn(std::move(pointMasks), npoints, nPointMasks);

  mesh->ncells = ncells;
  mesh->cells.clear();
  mesh->cell_offsets.clear();
  mesh->cell_sizes.clear();
  mesh->cell_types.clear();
  mesh->cell_mask.clear();
  // With no cells, the cleared cell arrays stay empty.
  if (ncells > 0) {
    // The reader's cells lie one after another from 0: its arrays are taken
    // over as they are.
    mesh->cells = std::move(connectivity);
    mesh->cell_offsets = std::move(offsets);
    mesh->cell_sizes = std::move(sizes);
    mesh->cell_types = std::move(types);
    mesh->cell_mask = firstColumn(std::move(cellMasks), ncells, nCellMasks);
  }
  return 0;
}
