/*
 * Runs the life cycle of the VTK record types and gives the byte width of each value type. Every
 * init, clean and free of a type that has a record assigns a default-constructed value, which
 * destroys the old vectors, strings, variants and deques. The functions of the three kinds without
 * a record take no argument and do nothing. Only the dataset free differs, keeping the attribute
 * type and tuple count.
 */
#include "rw_mesh/vtk_struct.h"

// Widths follow the file layout, not the host types: unsigned long and long take 4 bytes, and a
// bit takes a whole byte. Unknown codes give 0, which callers use to refuse allocation.
int _vtk_type_size(int type) {
  switch (type) {
    case VTK_BIT:
    case VTK_UNSIGNED_CHAR:
    case VTK_CHAR:
      return 1;
    case VTK_UNSIGNED_SHORT:
    case VTK_SHORT:
      return 2;
    case VTK_UNSIGNED_INT:
    case VTK_INT:
    case VTK_UNSIGNED_LONG:
    case VTK_LONG:
    case VTK_FLOAT:
      return 4;
    case VTK_DOUBLE:
      return 8;
    default:
      return 0;
  }
}

int rw_mesh_vtk_struct_init(rw_mesh_vtk_struct *vtk) {
  *vtk = rw_mesh_vtk_struct{};
  return 0;
}

// clean and init do the same: both leave an empty record.
int rw_mesh_vtk_struct_clean(rw_mesh_vtk_struct *vtk) { return rw_mesh_vtk_struct_init(vtk); }

int rw_mesh_vtk_struct_free(rw_mesh_vtk_struct *vtk) {
  // Assigning a fresh record releases the geometry, every data array and the lists.
  *vtk = rw_mesh_vtk_struct{};
  return 0;
}

int rw_mesh_vtk_unstructured_grid_struct_init(rw_mesh_vtk_unstructured_grid_struct *grid) {
  *grid = rw_mesh_vtk_unstructured_grid_struct{};
  return 0;
}

int rw_mesh_vtk_unstructured_grid_struct_clean(rw_mesh_vtk_unstructured_grid_struct *grid) {
  return rw_mesh_vtk_unstructured_grid_struct_init(grid);
}

int rw_mesh_vtk_unstructured_grid_struct_free(rw_mesh_vtk_unstructured_grid_struct *grid) {
  return rw_mesh_vtk_unstructured_grid_struct_init(grid);
}

int rw_mesh_vtk_structured_grid_struct_init(rw_mesh_vtk_structured_grid_struct *grid) {
  *grid = rw_mesh_vtk_structured_grid_struct{};
  return 0;
}

int rw_mesh_vtk_structured_grid_struct_clean(rw_mesh_vtk_structured_grid_struct *grid) {
  return rw_mesh_vtk_structured_grid_struct_init(grid);
}

int rw_mesh_vtk_structured_grid_struct_free(rw_mesh_vtk_structured_grid_struct *grid) {
  return rw_mesh_vtk_structured_grid_struct_init(grid);
}

int rw_mesh_vtk_structured_points_struct_init() { return 0; }
int rw_mesh_vtk_structured_points_struct_clean() { return 0; }
int rw_mesh_vtk_structured_points_struct_free() { return 0; }
int rw_mesh_vtk_rectiliner_grid_struct_init() { return 0; }
int rw_mesh_vtk_rectiliner_grid_struct_clean() { return 0; }
int rw_mesh_vtk_rectiliner_grid_struct_free() { return 0; }
int rw_mesh_vtk_polygonal_data_struct_init() { return 0; }
int rw_mesh_vtk_polygonal_data_struct_clean() { return 0; }
int rw_mesh_vtk_polygonal_data_struct_free() { return 0; }

int rw_mesh_vtk_dataset_struct_init(rw_mesh_vtk_dataset_struct *data) {
  *data = rw_mesh_vtk_dataset_struct{};
  return 0;
}

int rw_mesh_vtk_dataset_struct_clean(rw_mesh_vtk_dataset_struct *data) {
  return rw_mesh_vtk_dataset_struct_init(data);
}

int rw_mesh_vtk_dataset_struct_free(rw_mesh_vtk_dataset_struct *data) {
  // The payload and the name go; the attribute type and tuple count stay.
  data->data = std::monostate{};
  data->name.clear();
  data->name.shrink_to_fit();
  return 0;
}
