#pragma once
// Finding data arrays of a VTK record by name.

#include "rw_mesh/vtk_struct.h"

// Values of the first array with that name that has values, searching the
// point data and then the cell data (SCALARS arrays, and the first matching
// array of each FIELD block); *section gets 1 or 2 and *type the value type.
// nullptr when none; the values belong to the record.
const void *rw_mesh_vtk_extract_scalar_by_name(const rw_mesh_vtk_struct *vtk, int *section, int *type,
                                               const char *name);

// Values and value type of a SCALARS array of that name, or of the first
// array of that name in a FIELD block; nullptr otherwise.
const void *rw_mesh_vtk_dataset_analisis_by_name(const rw_mesh_vtk_dataset_struct *data, int *type,
                                                 const char *name);
