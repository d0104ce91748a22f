#pragma once
// Writing legacy VTK files straight from flat arrays. Masks and functions are
// row-major matrices: one row per point (or cell), one int (or double) column
// per array; each column becomes one SCALARS array.

// Unstructured grid. At least one of sizes and offsets must be given.
int write_format_vtk_unstructured_simplified(int npoints, const double *points, int nPointMasks,
                                             const int *pointMasks, int nPointFunctions,
                                             const double *pointFunctions, int ncells, const int *connectivity,
                                             const int *sizes, const int *types, const int *offsets,
                                             int nCellMasks, const int *cellMasks, int nCellFunctions,
                                             const double *cellFunctions, const char *path, int flags);

// Structured grid of nx * ny * nz points; cell matrices have
// (nx - 1)(ny - 1)(nz - 1) rows.
int write_format_vtk_structured_simplified(int nx, int ny, int nz, const double *points, int nPointMasks,
                                           const int *pointMasks, int nPointFunctions,
                                           const double *pointFunctions, int nCellMasks, const int *cellMasks,
                                           int nCellFunctions, const double *cellFunctions, const char *path,
                                           int flags);

// Cells of one type (5, 9, 10, or 7 with polygonSizes) on points of
// dimension 2 or 3, written as ASCII; 1 when refused.
int write_format_vtk_uniform_simplified(int npoints, const double *points, int dimension, int nPointMasks,
                                        const int *pointMasks, int nPointFunctions, const double *pointFunctions,
                                        int ncells, const int *connectivity, int type, const int *polygonSizes,
                                        int nCellMasks, const int *cellMasks, int nCellFunctions,
                                        const double *cellFunctions, const char *path);
