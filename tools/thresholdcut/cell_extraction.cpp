/*
 * Cuts an unstructured VTK grid down to the cells selected by a point or cell mask. selectCells
 * picks the kept cell numbers in their order, and the share of kept cells and of the points they
 * use is printed. The connectivity, offsets, sizes and types are then rebuilt for those cells
 * only, and each cell data array is reduced to the same cells. Points and point data stay as they
 * are, so points that no kept cell uses remain in the grid.
 */
#include "tools/thresholdcut/cell_extraction.h"

#include <cstdio>
#include <cstring>
#include <variant>

#include "tools/thresholdcut/threshold_mask.h"
#include "utils/log.h"

namespace thresholdcut {

namespace {

// An index outside the mask counts as unset, so a mask shorter than the points or cells drops
// those cells and a negative connectivity entry never selects anything.
bool maskSet(const std::vector<int> &mask, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < mask.size() && mask[index] != 0;
}

// Numbers of the cells to keep, in their order.
std::vector<int> selectCells(const rw_mesh_vtk_unstructured_grid_struct &grid, const std::vector<int> &mask, int kind) {
  std::vector<int> kept;
  for (int c = 0; c < grid.ncells; ++c) {
    bool selected = false;
    if (kind == kPointMask) {
      const int *nodes = grid.connectivity.data() + grid.offsets[c];
      // A cell is kept as soon as any of its points is set; e.g. nodes {3,7,9,12} with only
      // mask[9] = 1 keep the cell and stop the loop at k = 2.
      for (int k = 0; k < grid.sizes[c] && !selected; ++k) selected = maskSet(mask, nodes[k]);
    } else {
      selected = maskSet(mask, c);
    }
    if (selected) kept.push_back(c);
  }
  return kept;
}

// Number of distinct points that the kept cells use.
long long usedPoints(const rw_mesh_vtk_unstructured_grid_struct &grid, const std::vector<int> &kept) {
  // One flag per point, so each point is counted once however many kept cells share it; entries
  // outside 0..npoints-1 are not counted.
  std::vector<char> used(static_cast<std::size_t>(grid.npoints > 0 ? grid.npoints : 0), 0);
  long long count = 0;
  for (int c : kept) {
    const int *nodes = grid.connectivity.data() + grid.offsets[c];
    for (int k = 0; k < grid.sizes[c]; ++k) {
      const int p = nodes[k];
      if (p >= 0 && p < grid.npoints && used[p] == 0) {
        used[p] = 1;
        ++count;
      }
    }
  }
  return count;
}

double percentOf(long long part, long long whole) {
  // A zero or negative whole gives 0 instead of a division by zero; e.g. 3 kept of 12 gives 25.
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// The tuples of the kept cells, tupleBytes each, in their order; a tuple
// that the old values do not hold becomes zeros.
vtk_values keptTuples(const vtk_values &old, std::size_t tupleBytes, const std::vector<int> &kept) {
  // Zero-filled first, so a tuple that lies beyond the end of the old values stays zeros; e.g.
  // kept {2,5} with 8-byte tuples copies old bytes 16..23 and 40..47 into slots 0 and 1.
  vtk_values values(kept.size() * tupleBytes, 0);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const std::size_t from = static_cast<std::size_t>(kept[i]) * tupleBytes;
    if (tupleBytes > 0 && from + tupleBytes <= old.size())
      std::memcpy(values.data() + i * tupleBytes, old.data() + from, tupleBytes);
  }
  return values;
}

std::size_t tupleSize(int type, int ncomponents) {
  // A count of zero or fewer components gives 0 bytes, which leaves the reduced array empty.
  return ncomponents > 0 ? static_cast<std::size_t>(_vtk_type_size(type)) * static_cast<std::size_t>(ncomponents) : 0;
}

// One cell array reduced to the kept cells, keeping its value type and components.
void reduceCellArray(rw_mesh_vtk_dataset_struct *data, const std::vector<int> &kept, int oldCells) {
  const int count = static_cast<int>(kept.size());
  if (auto *scalars = std::get_if<rw_mesh_vtk_scalars_struct>(&data->data)) {
    scalars->values = keptTuples(scalars->values, tupleSize(scalars->data_type, scalars->ncomponents), kept);
    data->ntuples = count;
  } else if (auto *vectors = std::get_if<rw_mesh_vtk_vectors_struct>(&data->data)) {
    // VECTORS arrays always carry three components, whatever else the record says.
    vectors->values = keptTuples(vectors->values, tupleSize(vectors->data_type, 3), kept);
    data->ntuples = count;
  } else if (auto *field = std::get_if<vtk_data_field>(&data->data)) {
    // Only the arrays that hold one tuple per cell belong to the cells.
    for (vtk_data_field_array &array : field->arrays) {
      // An array whose tuple count differs from the old cell count is left untouched, length
      // included.
      if (array.ntuples != oldCells) continue;
      array.values = keptTuples(array.values, tupleSize(array.data_type, array.ncomponents), kept);
      array.ntuples = count;
    }
  }
}

}  // namespace

void extract_data(rw_mesh_vtk_struct *vtk, const std::vector<int> &mask, int kind) {
  rw_mesh_vtk_unstructured_grid_struct *grid = vtk_unstructured_grid(vtk);
  if (grid == nullptr) {
    log_write("VTK has null-pointer to grid");
    return;
  }
  if (kind == kPointMask) log_write("VTK file\n");
  const std::vector<int> kept = selectCells(*grid, mask, kind);
  const long long nkept = static_cast<long long>(kept.size());
  long long nodes = 0;
  // The total node count of the kept cells, used only to reserve the new connectivity.
  for (int c : kept) nodes += grid->sizes[c];
  std::printf("\n%f%% of cells and %f%% of points satisfy the condition\n", percentOf(nkept, grid->ncells),
              percentOf(usedPoints(*grid, kept), grid->npoints));

  rw_mesh_vtk_unstructured_grid_struct reduced;
  reduced.connectivity.reserve(static_cast<std::size_t>(nodes));
  reduced.offsets.reserve(kept.size() + 1);
  reduced.sizes.reserve(kept.size());
  reduced.types.reserve(kept.size());
  // Offsets start at 0 and gain the running end of each copied cell, giving nkept+1 entries; cells
  // of 4 and 8 nodes give 0, 4, 12.
  reduced.offsets.push_back(0);
  for (int c : kept) {
    const int *from = grid->connectivity.data() + grid->offsets[c];
    reduced.connectivity.insert(reduced.connectivity.end(), from, from + grid->sizes[c]);
    reduced.sizes.push_back(grid->sizes[c]);
    reduced.offsets.push_back(static_cast<int>(reduced.connectivity.size()));
    reduced.types.push_back(grid->types[c]);
  }
  // Runs before grid->ncells changes, because reduceCellArray compares field arrays against the
  // old cell count.
  for (rw_mesh_vtk_dataset_struct &data : vtk->cell_data) reduceCellArray(&data, kept, grid->ncells);

  // From here on the old cell numbers no longer exist; only the kept cells remain, in their old
  // order.
  grid->connectivity = std::move(reduced.connectivity);
  grid->offsets = std::move(reduced.offsets);
  grid->sizes = std::move(reduced.sizes);
  grid->types = std::move(reduced.types);
  grid->ncells = static_cast<int>(nkept);
}

}  // namespace thresholdcut
