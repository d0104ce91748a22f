/*
 * Builds the data arrays of a VTK record. Each add function appends an empty entry to the point,
 * cell or dataset-level list through _vtk_add_data, sets its attribute kind, name and tuple count,
 * and moves a copy of the caller's values into it. Scalars, masks and functions are all
 * one-component SCALARS arrays that differ only in section and value type; vectors have three
 * components. Masked variants copy only the tuples whose mask entry is non-zero and record that
 * smaller count. FIELD blocks are created empty and are filled by later array calls on the
 * returned field.
 */
#include "rw_mesh/vtk_append.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "utils/large_arrays.h"

namespace {

// A NULL name becomes an empty string.
std::string nameOf(const char *name) { return name != nullptr ? std::string(name) : std::string(); }

// Copies `tuples` tuples of `components` values of the type; nothing for an
// unknown type, a missing array or no tuples.
vtk_values copyValues(const void *values, long long tuples, long long components, int type) {
  // A width of 0 from _vtk_type_size marks an unknown type and leaves the copy empty.
  const int width = _vtk_type_size(type);
  if (values == nullptr || width == 0 || tuples <= 0 || components <= 0) return {};
  const auto *bytes = static_cast<const unsigned char *>(values);
  vtk_values copy;
  // The byte count is tuples * components * width in long long: 10 tuples of 3 doubles copy 240
  // bytes.
  assign_large_copy(&copy, bytes, static_cast<std::size_t>(tuples * components * width));
  return copy;
}

// Copies the tuples whose mask entry is non-zero; *kept receives their number.
vtk_values copyMaskedValues(const void *values, int tuples, int components, int type, const int *mask, int *kept) {
  const int width = _vtk_type_size(type);
  int count = 0;
  // The mask is counted first so that the output can be sized once.
  for (int i = 0; i < tuples; ++i)
    if (mask[i] != 0) ++count;
  *kept = count;
  // On this empty return *kept still holds the number of set entries, and callers record it as the
  // tuple count.
  if (values == nullptr || width == 0 || count == 0 || components <= 0) return {};
  const std::size_t tuple = static_cast<std::size_t>(components) * width;
  vtk_values out(static_cast<std::size_t>(count) * tuple);
  const auto *bytes = static_cast<const unsigned char *>(values);
  std::size_t at = 0;
  for (int i = 0; i < tuples; ++i) {
    if (mask[i] == 0) continue;
    // Tuple i starts i * components * width bytes in: with 3 float components and mask {1,0,1},
    // bytes 0..11 and 24..35 are copied.
    std::memcpy(out.data() + at, bytes + i * tuple, tuple);
    at += tuple;
  }
  return out;
}

void addVectors(rw_mesh_vtk_struct *vtk, int section, int ntuples, int type, vtk_values values, const char *name) {
  rw_mesh_vtk_dataset_struct *data = _vtk_add_data(vtk, section);
  data->attribute_type = VTK_VECTORS;
  data->name = nameOf(name);
  data->ntuples = ntuples;
  rw_mesh_vtk_vectors_struct vectors;
  vectors.data_type = type;
  vectors.values = std::move(values);
  data->data = std::move(vectors);
}

}  // namespace

rw_mesh_vtk_dataset_struct *_vtk_add_data(rw_mesh_vtk_struct *vtk, int section) {
  rw_mesh_vtk_data_list *list = &vtk->dataset_data;
  int *count = &vtk->ndataset_data;
  // Any section other than points or cells goes to the dataset-level list.
  if (section == VTK_SECTION_POINTS) {
    list = &vtk->point_data;
    count = &vtk->npoint_data;
  } else if (section == VTK_SECTION_CELLS) {
    list = &vtk->cell_data;
    count = &vtk->ncell_data;
  }
  list->emplace_back();
  *count = static_cast<int>(list->size());
  return &list->back();
}

int rw_mesh_vtk_add_scalars(rw_mesh_vtk_struct *vtk, int section, int n, int type, const void *values,
                            const char *name) {
  rw_mesh_vtk_dataset_struct *data = _vtk_add_data(vtk, section);
  data->attribute_type = VTK_SCALARS;
  data->name = nameOf(name);
  // A negative n is stored as 0 tuples, and copyValues then copies nothing.
  data->ntuples = n > 0 ? n : 0;
  rw_mesh_vtk_scalars_struct scalars;
  scalars.data_type = type;
  scalars.ncomponents = 1;
  // Every scalars array gets the lookup table "default", including masks and functions.
  scalars.lookup_table = "default";
  scalars.values = copyValues(values, n, 1, type);
  data->data = std::move(scalars);
  return 0;
}

int rw_mesh_vtk_add_mask(rw_mesh_vtk_struct *vtk, int section, int n, const int *values, const char *name) {
  return rw_mesh_vtk_add_scalars(vtk, section, n, VTK_INT, values, name);
}

int rw_mesh_vtk_add_mask_points(rw_mesh_vtk_struct *vtk, int n, const int *values, const char *name) {
  return rw_mesh_vtk_add_scalars(vtk, VTK_SECTION_POINTS, n, VTK_INT, values, name);
}

int rw_mesh_vtk_add_mask_cells(rw_mesh_vtk_struct *vtk, int n, const int *values, const char *name) {
  return rw_mesh_vtk_add_scalars(vtk, VTK_SECTION_CELLS, n, VTK_INT, values, name);
}

int rw_mesh_vtk_add_function(rw_mesh_vtk_struct *vtk, int section, int n, const double *values, const char *name) {
  return rw_mesh_vtk_add_scalars(vtk, section, n, VTK_DOUBLE, values, name);
}

int rw_mesh_vtk_add_function_points(rw_mesh_vtk_struct *vtk, int n, const double *values, const char *name) {
  return rw_mesh_vtk_add_scalars(vtk, VTK_SECTION_POINTS, n, VTK_DOUBLE, values, name);
}

int rw_mesh_vtk_add_function_cells(rw_mesh_vtk_struct *vtk, int n, const double *values, const char *name) {
  return rw_mesh_vtk_add_scalars(vtk, VTK_SECTION_CELLS, n, VTK_DOUBLE, values, name);
}

int _vtk_append_point_scalars(rw_mesh_vtk_struct *vtk, int n, int type, const void *values, const char *name) {
  return rw_mesh_vtk_add_scalars(vtk, VTK_SECTION_POINTS, n, type, values, name);
}

int _vtk_append_cell_scalars(rw_mesh_vtk_struct *vtk, int n, int type, const void *values, const char *name) {
  return rw_mesh_vtk_add_scalars(vtk, VTK_SECTION_CELLS, n, type, values, name);
}

int rw_mesh_vtk_add_vectors(rw_mesh_vtk_struct *vtk, int section, int n, int type, const void *values,
                            const char *name) {
  addVectors(vtk, section, n > 0 ? n : 0, type, copyValues(values, n, 3, type), name);
  return 0;
}

int rw_mesh_vtk_add_vectors_mask(rw_mesh_vtk_struct *vtk, int section, int n, int type, const void *values,
                                 const int *mask, const char *name) {
  // Without a mask, all n tuples are copied and n is recorded.
  if (mask == nullptr) return rw_mesh_vtk_add_vectors(vtk, section, n, type, values, name);
  int kept = 0;
  vtk_values copied = copyMaskedValues(values, n, 3, type, mask, &kept);
  // The recorded tuple count is the number of kept tuples, not n.
  addVectors(vtk, section, kept, type, std::move(copied), name);
  return 0;
}

vtk_data_field *vtk_data_field_add_field(rw_mesh_vtk_struct *vtk, int section, const char *name) {
  rw_mesh_vtk_dataset_struct *data = _vtk_add_data(vtk, section);
  data->attribute_type = VTK_FIELD;
  data->name = nameOf(name);
  data->ntuples = 1;
  // The returned field lives inside the new entry's data variant.
  return &data->data.emplace<vtk_data_field>();
}

namespace {

void addFieldArray(vtk_data_field *field, const char *name, int ntuples, int ncomponents, int type,
                   vtk_values values) {
  vtk_data_field_array array;
  array.name = nameOf(name);
  // Negative counts are stored as 0, while copyValues has already copied nothing for them.
  array.ntuples = ntuples > 0 ? ntuples : 0;
  array.ncomponents = ncomponents > 0 ? ncomponents : 0;
  array.data_type = type;
  array.values = std::move(values);
  field->arrays.push_back(std::move(array));
  // narrays mirrors arrays.size() after each push.
  field->narrays = static_cast<int>(field->arrays.size());
}

}  // namespace

int vtk_data_field_add_array(vtk_data_field *field, const char *name, int ntuples, int ncomponents, int type,
                             const void *values) {
  addFieldArray(field, name, ntuples, ncomponents, type, copyValues(values, ntuples, ncomponents, type));
  return 0;
}

int vtk_data_field_add_array_mask(vtk_data_field *field, const char *name, int ntuples, int ncomponents, int type,
                                  const void *values, const int *mask) {
  if (mask == nullptr) return vtk_data_field_add_array(field, name, ntuples, ncomponents, type, values);
  int kept = 0;
  vtk_values copied = copyMaskedValues(values, ntuples, ncomponents, type, mask, &kept);
  // The array records the kept tuple count, while ncomponents stays as given.
  addFieldArray(field, name, kept, ncomponents, type, std::move(copied));
  return 0;
}
