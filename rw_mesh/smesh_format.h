#pragma once
// TetGen surface meshes (.smesh): the node list and the facet list; holes and
// regions are neither read nor written.

#include <vector>

// Facet nodes are node positions (from 0) resolved from the file's node
// numbers (NodeNumberIndex), with offsets (nfacets + 1 entries, the first 0).
// Out-pointers may be null. 0, or 1 with the failure in the error state.
int read_format_smesh(int *npoints, std::vector<double> *points, int *nfacets, std::vector<int> *facetNodes,
                      std::vector<int> *facetOffsets, const char *path);
// Cell i's nodes are connectivity[offsets[i]] up to connectivity[offsets[i + 1]].
int write_format_smesh(int npoints, const double *points, int ncells, const int *connectivity, const int *offsets,
                       const char *path);
