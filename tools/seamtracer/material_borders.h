#pragma once
// The lines along which the cell materials of a triangle surface meet, and
// the lines of its free boundary (material -1 stands for the outside).

#include <vector>

// Finds the border edges (two triangles of different materials, or one
// triangle) of the surface of ntri triangles (three points each) and chains
// them into contours, one per line. Contour c has seg_counts[c] directed
// segments segments[c] (from, to per step), its edge list edge_lists[c]
// (optional), its cyclic flag cyclic[c] (optional, 1 cyclic, 0 open) and the
// material pair pairs[2c], pairs[2c + 1], the first being the material of the
// triangles that run the shared edges in the contour's direction. One contour
// per material pair comes first, in ascending pair order; further pieces of a
// pair follow after all of those. Returns 0.
int contour_between_materials(int ntri, const int *tri, const int *materials, int *ncontours,
                              std::vector<int> *seg_counts, std::vector<std::vector<int>> *segments,
                              std::vector<std::vector<int>> *edge_lists, std::vector<int> *cyclic,
                              std::vector<int> *pairs);
