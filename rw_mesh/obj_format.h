#pragma once
// Wavefront OBJ geometry: vertices ("v"), polygonal faces ("f") and smoothing
// groups ("s"); every other line is ignored.

#include <vector>

// Face nodes are counted from 0, with offsets (nfaces + 1 entries, the first
// 0) and one smoothing group per face. Out-pointers may be null. 0, or 1 with
// the failure in the error state.
int read_format_obj(int *npoints, std::vector<double> *points, int *nfaces, std::vector<int> *faceNodes,
                    std::vector<int> *faceOffsets, std::vector<int> *faceGroups, const char *path);
// Cell i's nodes are connectivity[offsets[i]] up to connectivity[offsets[i + 1]].
int write_format_obj(int npoints, const double *points, int ncells, const int *connectivity, const int *offsets,
                     const char *path);
