#pragma once
// Meshes from legacy VTK files: the flat reader that delivers an unstructured
// grid as arrays with its data flattened into mask and function matrices,
// and the loader of an UnstructedMesh.

#include <vector>

#include "src/mesh/mesh_records.h"

// Reads an unstructured grid. Every out-pointer may be NULL (that item is not
// delivered); delivered arrays are the caller's. Point and cell matrices are
// row-major with one row per point or cell. 0, or 1 with the reason in the
// error state (a grid of another kind: "It isn't unstructed grid, it's some
// other type of grid", line 0).
int read_format_vtk_unstructured_simplified(int *npoints, std::vector<double> *points, int *nPointMasks,
                                            std::vector<int> *pointMasks, int *nPointFunctions,
                                            std::vector<double> *pointFunctions, int *ncells,
                                            std::vector<int> *connectivity, std::vector<int> *sizes,
                                            std::vector<int> *types, std::vector<int> *offsets, int *nCellMasks,
                                            std::vector<int> *cellMasks, int *nCellFunctions,
                                            std::vector<double> *cellFunctions, const char *path, int flags);

// Fills an empty mesh with the points, cells, point mask and cell mask of a
// legacy VTK file, whatever its name (the first integer array of a section is
// its mask). 0, or 1 after printing the error state; the mesh is then unchanged.
int unstructedMeshLoadFromVtkFile(UnstructedMesh *mesh, const char *path);
