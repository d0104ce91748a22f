#pragma once
// The face-based polyhedral mesh: every face knows the cells on its sides.

#include <vector>

#include "src/mesh/mesh_records.h"

struct PolyhedralMesh {
  int npoints = 0;
  std::vector<double> points;        // 3 per point
  int nfaces = 0;
  std::vector<int> face_nodes;       // nodes of all faces, face after face
  std::vector<int> face_marks;       // empty or one per face; > 0 marks the face
  std::vector<int> face_offsets;     // nfaces + 1
  std::vector<int> face_cells;       // (cell0, cell1) per face, -1 for none; outward for cell0
  int ncells = 0;
  int nmasks = 0;
  std::vector<std::vector<int>> cell_masks;  // nmasks arrays of ncells values
};

PolyhedralMesh *polyhedralMeshInit(PolyhedralMesh *record);
void polyhedralMeshFree(PolyhedralMesh *record);

// Faces of the volume cells: every boundary face and every interior face
// once, from the higher-numbered of its cells. Returns 0, or 1 (record left
// empty, error state set) when the mesh holds cells that are not volume cells.
int convertUnstructedMeshToPolyhedralMesh(UnstructedMesh *mesh, PolyhedralMesh *out);

// Sorts ascending, moves the distinct values to the front, fills the rest
// with -1; returns the number of distinct values.
int array_sort_and_uniq(int count, int *array);

// Sorts n quality values into nclasses classes (0 for values not above 0).
int create_quality_mask(const double *values, int *classes, int n, int nclasses, std::vector<int> *histogram);
