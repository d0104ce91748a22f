#pragma once
// Appending data arrays to a VTK record. Names and values are copied in the
// width of their type (a type outside 1..11 copies no values); a NULL name
// leaves the array without one. All return 0 unless noted.

#include "rw_mesh/vtk_struct.h"

// A new empty data array at the end of the section's list (1 points, 2 cells,
// anything else the dataset-level list).
rw_mesh_vtk_dataset_struct *_vtk_add_data(rw_mesh_vtk_struct *vtk, int section);

// One-component SCALARS array with lookup table "default".
int rw_mesh_vtk_add_scalars(rw_mesh_vtk_struct *vtk, int section, int n, int type, const void *values,
                            const char *name);
int rw_mesh_vtk_add_mask(rw_mesh_vtk_struct *vtk, int section, int n, const int *values, const char *name);
int rw_mesh_vtk_add_mask_points(rw_mesh_vtk_struct *vtk, int n, const int *values, const char *name);
int rw_mesh_vtk_add_mask_cells(rw_mesh_vtk_struct *vtk, int n, const int *values, const char *name);
int rw_mesh_vtk_add_function(rw_mesh_vtk_struct *vtk, int section, int n, const double *values, const char *name);
int rw_mesh_vtk_add_function_points(rw_mesh_vtk_struct *vtk, int n, const double *values, const char *name);
int rw_mesh_vtk_add_function_cells(rw_mesh_vtk_struct *vtk, int n, const double *values, const char *name);
int _vtk_append_point_scalars(rw_mesh_vtk_struct *vtk, int n, int type, const void *values, const char *name);
int _vtk_append_cell_scalars(rw_mesh_vtk_struct *vtk, int n, int type, const void *values, const char *name);

// VECTORS array of n tuples of 3 values, no lookup table.
int rw_mesh_vtk_add_vectors(rw_mesh_vtk_struct *vtk, int section, int n, int type, const void *values,
                            const char *name);
// With a mask (n ints) only the tuples whose entry is non-zero are kept, in order.
int rw_mesh_vtk_add_vectors_mask(rw_mesh_vtk_struct *vtk, int section, int n, int type, const void *values,
                                 const int *mask, const char *name);

// A new empty FIELD block (ntuples 1) in the section; arrays are then added to
// the returned field, which stays valid while the record holds it.
vtk_data_field *vtk_data_field_add_field(rw_mesh_vtk_struct *vtk, int section, const char *name);
int vtk_data_field_add_array(vtk_data_field *field, const char *name, int ntuples, int ncomponents, int type,
                             const void *values);
// With a mask (ntuples ints) only the tuples whose entry is non-zero are copied.
int vtk_data_field_add_array_mask(vtk_data_field *field, const char *name, int ntuples, int ncomponents, int type,
                                  const void *values, const int *mask);
