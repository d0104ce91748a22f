#pragma once
// Building VTK records from flat mesh arrays. Every array is copied; the
// caller keeps its own.

#include <memory>

#include "rw_mesh/vtk_struct.h"

// Unstructured grid from points (3 doubles each), cells given by their
// connectivity, sizes, types and offsets (ncells + 1 entries); the first
// offsets[ncells] connectivity entries are copied. No data arrays.
std::unique_ptr<rw_mesh_vtk_struct> rw_mesh_vtk_create_unstructured_simplified(int npoints, const double *points,
                                                                               int ncells, const int *connectivity,
                                                                               const int *sizes, const int *types,
                                                                               const int *offsets);

// Unstructured grid of cells that all have one type (0, 5, 9, 10, 11, 12, 13
// or 14); nullptr for any other type. ncells <= 0 gives points and no cells.
std::unique_ptr<rw_mesh_vtk_struct> rw_mesh_vtk_create_unstructured_simplified_uniform(int npoints,
                                                                                       const double *points,
                                                                                       int ncells,
                                                                                       const int *connectivity,
                                                                                       int type);

// The same from points given as (x, y); z is 0.
std::unique_ptr<rw_mesh_vtk_struct> rw_mesh_vtk_create_unstructured_simplified_uniform_2d(int npoints,
                                                                                          const double *points,
                                                                                          int ncells,
                                                                                          const int *connectivity,
                                                                                          int type);

// Structured grid of nx * ny * nz points.
std::unique_ptr<rw_mesh_vtk_struct> rw_mesh_vtk_create_structured_simplified(int nx, int ny, int nz,
                                                                             const double *points);
