#pragma once
// The border lines of each material of a triangle surface, written as lists
// of point indices to a text file.

#include <cstdio>
#include <vector>

#include "src/mesh/mesh_records.h"

namespace seamtracer {

// Every material, or one (material >= 0), or the outside (material == -1).
constexpr int kAllMaterials = -2;

// The border contours of the triangle surface (cell mask = materials; a
// surface without one is a single material 0), in the order the border
// search gives them.
struct MaterialContours {
  int ncontours = 0;
  std::vector<int> seg_counts;
  std::vector<std::vector<int>> segments;
  std::vector<int> pairs;
};
MaterialContours find_material_contours(const UnstructedMesh *mesh);

// Writes the comment lines and one section per selected material (the
// contours of the material chained into lines, open lines first), printing
// "Material %d with %d contours\n" and "Found uncyclic border %d, material
// %d\n" on standard output. Returns the number of sections written.
int write_material_contours(MaterialContours *contours, int material, std::FILE *out);

}  // namespace seamtracer
