#pragma once
// Box callbacks of the box-search tree for polygon faces and triangles: the
// bounding box of an item grown by `inflation` on every side.

#include <vector>

struct PlcRegionContext {
  const double *points;            // 3 per point
  const std::vector<int> *faces;   // vertex list of each face
  const int *face_sizes;
  double inflation;
};

struct TriangleRegionContext {
  const double *points;     // 3 per point
  const int *triangles;     // 3 point indices per triangle
  double inflation;
};

// Box of face `item`; a face without vertices gives the inverted start box
// (1e10 .. -1e10) grown by the inflation. Returns 0.
int ADT_region(int item, double *min, double *max, void *context);
// Box of triangle `item`. Returns 0.
int ADT_triangle_region(int item, double *min, double *max, void *context);
