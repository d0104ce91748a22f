/*
 * Fills a neu_mesh_struct from caller arrays, attaches boundary-condition sets, and offers
 * wrappers that build, write and free a record in one call, plus two fixed-buffer string helpers.
 * Every setter copies the caller's data into the record's vectors and turns an allocation failure
 * into a negative code. The record is built as points, then cells, then sets, and each step in the
 * combined setters and simplified writers runs only after the one before it returned 0. The
 * simplified writers free their local record whatever the outcome.
 */
#include "rw_mesh/neu_format.h"

#include <cstring>
#include <new>

#include "rw_mesh/error_state.h"

neu_mesh_struct *neu_mesh_struct_init(neu_mesh_struct *record) {
  *record = neu_mesh_struct{};
  return record;
}

void neu_mesh_struct_free(neu_mesh_struct *record) {
  // A fresh record releases every array, the sets' arrays included.
  *record = neu_mesh_struct{};
}

int neu_mesh_struct_set_mesh_points(neu_mesh_struct *record, int dim, int npoints, const double *points) {
  // A dim of 0 means 3. The dim is stored before the point check, so a -2 result still changes
  // record->dim.
  if (dim != 0 && dim != 2 && dim != 3) return -1;
  record->dim = dim == 0 ? 3 : dim;
  if (npoints <= 0 || points == nullptr) return -2;
  try {
    // Example: 4 points with dim 2 copy 8 doubles; the product is formed in long long.
    record->points.assign(points, points + static_cast<long long>(npoints) * record->dim);
  } catch (const std::bad_alloc &) {
    return -3;
  }
  record->npoints = npoints;
  return 0;
}

int neu_mesh_struct_set_mesh_cells(neu_mesh_struct *record, int ncells, const int *connectivity,
                                   const int *types, const int *sizes, const int *offsets) {
  // Zero cells succeed and leave any cells already in the record.
  if (ncells == 0) return 0;
  // offsets[ncells] is the total connectivity length, so offsets must hold ncells+1 entries.
  if (ncells < 0 || connectivity == nullptr || types == nullptr || sizes == nullptr || offsets == nullptr ||
      offsets[ncells] < 0)
    return -4;
  try {
    record->connectivity.assign(connectivity, connectivity + offsets[ncells]);
    record->types.assign(types, types + ncells);
    record->sizes.assign(sizes, sizes + ncells);
    record->offsets.assign(offsets, offsets + ncells + 1);
  } catch (const std::bad_alloc &) {
    return -3;
  }
  record->ncells = ncells;
  return 0;
}

int neu_mesh_struct_set_mesh_cells_uniform(neu_mesh_struct *record, int ncells, const int *connectivity,
                                           int type) {
  if (ncells == 0) return 0;
  int size = rw_mesh_cell_type_size(type);
  if (connectivity == nullptr || size <= 0 || ncells < 0) return -1;
  long long total = static_cast<long long>(ncells) * size;
  // Example: a size of 8 with 300,000,000 cells gives 2,400,000,000 entries, more than an int can
  // index, so the call returns -1.
  if (total > 2147483647LL) return -1;
  try {
    record->connectivity.assign(connectivity, connectivity + total);
    record->types.assign(ncells, type);
    record->sizes.assign(ncells, size);
    record->offsets.resize(static_cast<std::size_t>(ncells) + 1);
    // i*size cannot overflow, since the total was checked above.
    for (int i = 0; i <= ncells; ++i) record->offsets[i] = i * size;
  } catch (const std::bad_alloc &) {
    return -3;
  }
  record->ncells = ncells;
  return 0;
}

int neu_mesh_struct_set_mesh(neu_mesh_struct *record, int dim, int npoints, const double *points, int ncells,
                             const int *connectivity, const int *types, const int *sizes,
                             const int *offsets) {
  int r = neu_mesh_struct_set_mesh_points(record, dim, npoints, points);
  if (r != 0) return r;
  return neu_mesh_struct_set_mesh_cells(record, ncells, connectivity, types, sizes, offsets);
}

int neu_mesh_struct_set_mesh_uniform(neu_mesh_struct *record, int dim, int npoints, const double *points,
                                     int ncells, const int *connectivity, int type) {
  int r = neu_mesh_struct_set_mesh_points(record, dim, npoints, points);
  if (r != 0) return r;
  return neu_mesh_struct_set_mesh_cells_uniform(record, ncells, connectivity, type);
}

namespace {

int appendSet(neu_mesh_struct *record, int id, int count, const int *cells, const int *faces) {
  // A set with count 0 may pass null arrays.
  if (count < 0 || (count > 0 && (cells == nullptr || faces == nullptr))) return -1;
  BoundaryCondition bc;
  bc.id = id;
  bc.count = count;
  bc.cells.assign(cells, cells + count);
  bc.faces.assign(faces, faces + count);
  record->bcs.push_back(std::move(bc));
  // nbcs is kept equal to the number of stored sets.
  record->nbcs = static_cast<int>(record->bcs.size());
  return 0;
}

}  // namespace

int neu_mesh_struct_skinattach_conditions(neu_mesh_struct *record, int count, const int *identifiers,
                                          const int *entry_counts, const int *const *cells,
                                          const int *const *faces) {
  if (count < 0) return -1;
  if (count > 0 && (identifiers == nullptr || entry_counts == nullptr || cells == nullptr || faces == nullptr))
    return -1;
  try {
    // Sets appended before a failing one stay in the record.
    record->bcs.reserve(record->bcs.size() + count);
    for (int i = 0; i < count; ++i)
      if (appendSet(record, identifiers[i], entry_counts[i], cells[i], faces[i]) != 0) return -1;
  } catch (const std::bad_alloc &) {
    return -1;
  }
  return 0;
}

int neu_mesh_struct_skinattach_conditions_struct(neu_mesh_struct *record, int count,
                                                 const BoundaryCondition *bcs) {
  if (count < 0 || (count > 0 && bcs == nullptr)) return -1;
  try {
    record->bcs.reserve(record->bcs.size() + count);
    for (int i = 0; i < count; ++i) {
      const BoundaryCondition &bc = bcs[i];
      // A set's count may not exceed either of its arrays.
      if (bc.count < 0 || static_cast<std::size_t>(bc.count) > bc.cells.size() ||
          static_cast<std::size_t>(bc.count) > bc.faces.size())
        return -1;
      if (appendSet(record, bc.id, bc.count, bc.cells.data(), bc.faces.data()) != 0) return -1;
    }
  } catch (const std::bad_alloc &) {
    return -1;
  }
  return 0;
}

int write_format_neu_simplified(int dim, int npoints, const double *points, int ncells, const int *connectivity,
                                const int *types, const int *sizes, const int *offsets, int nsets,
                                const int *identifiers, const int *entry_counts, const int *const *cells,
                                const int *const *faces, const char *path, int flags) {
  neu_mesh_struct record;
  int r = neu_mesh_struct_set_mesh(&record, dim, npoints, points, ncells, connectivity, types, sizes, offsets);
  if (r == 0) r = neu_mesh_struct_skinattach_conditions(&record, nsets, identifiers, entry_counts, cells, faces);
  if (r == 0) r = write_format_neu_struct(&record, path, flags);
  // The record is freed on success and on failure alike.
  neu_mesh_struct_free(&record);
  return r;
}

int write_format_neu_simplified_uniform(int dim, int npoints, const double *points, int ncells,
                                        const int *connectivity, int type, int nsets, const int *identifiers,
                                        const int *entry_counts, const int *const *cells,
                                        const int *const *faces, const char *path, int flags) {
  neu_mesh_struct record;
  int r = neu_mesh_struct_set_mesh_uniform(&record, dim, npoints, points, ncells, connectivity, type);
  if (r == 0) r = neu_mesh_struct_skinattach_conditions(&record, nsets, identifiers, entry_counts, cells, faces);
  if (r == 0) r = write_format_neu_struct(&record, path, flags);
  neu_mesh_struct_free(&record);
  return r;
}

// Zeroes length bytes; a non-positive length does nothing.
void string_empty(char *buffer, int length) {
  if (length > 0) std::memset(buffer, 0, static_cast<std::size_t>(length));
}

// Moves the first n characters into destination and shifts the rest to the front of string.
// Example: "abcdef" with n 2 gives destination "ab" and string "cdef". A negative n takes nothing
// and an n past the end takes all, so destination needs room for the characters taken plus a
// terminator.
void string_cut_length(char *string, char *destination, int n) {
  std::size_t len = std::strlen(string);
  std::size_t take = n < 0 ? 0 : (static_cast<std::size_t>(n) < len ? static_cast<std::size_t>(n) : len);
  std::memcpy(destination, string, take);
  destination[take] = '\0';
  // The move includes the terminator, hence the +1.
  std::memmove(string, string + take, len - take + 1);
}
