#pragma once
// CGNS files written through the CGNS mid-level library: an unstructured zone
// with one element section per run of equal cells, masks and functions as
// solutions and one boundary condition per patch, or a structured zone with
// its six boundary ranges. Every library failure is recorded in the error
// state with the library's own text and makes the writer return 1.

#include <cgnslib.h>

// Masks (ints) and functions (doubles) are row-major matrices: a matrix of m
// columns holds m values per point or cell, column k becomes one field.
// Patch p has patch_tri_counts[p] triangles (3 point numbers each, from 0) in
// patch_tris[p] and patch_quad_counts[p] quads (4 each) in patch_quads[p];
// either count array may be NULL (no faces of that kind).
int write_format_cgns_unstructured_simplified_with_bc(
    int npoints, const double *points, int nPointMasks, const int *pointMasks, int nPointFunctions,
    const double *pointFunctions, int ncells, const int *connectivity, const int *sizes, const int *types,
    const int *offsets, int nCellMasks, const int *cellMasks, int nCellFunctions, const double *cellFunctions,
    int nPatches, const int *patch_tri_counts, const int *const *patch_tris, const int *patch_quad_counts,
    const int *const *patch_quads, const int *patch_ids, const char *path, int unused);

int write_format_cgns_unstructured_simplified(int npoints, const double *points, int nPointMasks,
                                              const int *pointMasks, int nPointFunctions,
                                              const double *pointFunctions, int ncells, const int *connectivity,
                                              const int *sizes, const int *types, const int *offsets,
                                              int nCellMasks, const int *cellMasks, int nCellFunctions,
                                              const double *cellFunctions, const char *path, int unused);

// Points in the structured-grid order (i fastest, then j, then k).
int write_format_cgns_structured_simplified(int ni, int nj, int nk, const double *points, int nPointMasks,
                                            const int *pointMasks, int nPointFunctions,
                                            const double *pointFunctions, int nCellMasks, const int *cellMasks,
                                            int nCellFunctions, const double *cellFunctions, const char *path);

// Writes one cell's nodes, plus 1, in the CGNS order of its type.
void _copy_cell_vtk2cgns(int type, int count, const int *source, cgsize_t *destination);
// The CGNS element type of a VTK cell type (ElementTypeNull when none).
CGNS_ENUMT(ElementType_t) _copy_celltupe_vtk2cgns(int type);
