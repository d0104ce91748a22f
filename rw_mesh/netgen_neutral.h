#pragma once
// Netgen neutral files (".neung"): a point count and the points, a
// tetrahedron count and the tetrahedra (material, four point numbers), a
// boundary-face count and the faces (condition number, three point numbers).
// Point numbers count from 1 in the file and from 0 in memory.

#include <vector>

// 0; 1 when the file cannot be opened; 3 on a read failure (recorded in the
// error state). Out-pointers may be NULL. The outputs of a group whose count
// is not positive are left as the caller set them.
int read_format_neutral_netgen(int *npoints, std::vector<double> *points, int *ntets, std::vector<int> *tets,
                               std::vector<int> *tet_materials, int *nfaces, std::vector<int> *faces,
                               std::vector<int> *face_conditions, const char *path);

// Materials and conditions may be NULL (written as 0). 0, or 1 when the file
// cannot be created or written.
int write_format_neutral_netgen(int npoints, const double *points, int ntets, const int *tets,
                                const int *tet_materials, int nfaces, const int *faces,
                                const int *face_conditions, const char *path);
