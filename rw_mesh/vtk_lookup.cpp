/*
 * Finds data arrays by name. matchData tests one data block: either a SCALARS block by its own
 * name, or each array of a FIELD block. The two public functions apply it to a single block, or to
 * every block of the point data and then of the cell data.
 */
#include "rw_mesh/vtk_lookup.h"

#include <cstring>

namespace {

// An empty stored name never matches, not even an empty wanted name.
bool sameName(const std::string &have, const char *want) { return !have.empty() && have == want; }

// The matching array of one data array: sets *type when the name matches and
// gives its values (nullptr when it has none or nothing matches).
const void *matchData(const rw_mesh_vtk_dataset_struct &data, int *type, const char *name) {
  if (const auto *scalars = std::get_if<rw_mesh_vtk_scalars_struct>(&data.data)) {
    if (data.attribute_type != VTK_SCALARS || !sameName(data.name, name)) return nullptr;
    if (type != nullptr) *type = scalars->data_type;
    return scalars->values.empty() ? nullptr : scalars->values.data();
  }
  if (const auto *field = std::get_if<vtk_data_field>(&data.data)) {
    if (data.attribute_type != VTK_FIELD) return nullptr;
    for (const vtk_data_field_array &array : field->arrays) {
      if (!sameName(array.name, name)) continue;
      // The first array with the name ends this block's search even when it has no values. *type
      // is still written, so a later match may overwrite it.
      if (type != nullptr) *type = array.data_type;
      return array.values.empty() ? nullptr : array.values.data();
    }
  }
  return nullptr;
}

}  // namespace

const void *rw_mesh_vtk_extract_scalar_by_name(const rw_mesh_vtk_struct *vtk, int *section, int *type,
                                               const char *name) {
  if (name == nullptr) return nullptr;
  const rw_mesh_vtk_data_list *lists[2] = {&vtk->point_data, &vtk->cell_data};
  for (int s = 0; s < 2; ++s) {
    for (const rw_mesh_vtk_dataset_struct &data : *lists[s]) {
      const void *values = matchData(data, type, name);
      if (values == nullptr) continue;
      // Section 1 is the point data and section 2 the cell data.
      if (section != nullptr) *section = s + 1;
      return values;
    }
  }
  return nullptr;
}

const void *rw_mesh_vtk_dataset_analisis_by_name(const rw_mesh_vtk_dataset_struct *data, int *type,
                                                 const char *name) {
  if (name == nullptr) return nullptr;
  return matchData(*data, type, name);
}
