#pragma once
// The records of the mesh model: unstructured mesh, boundary condition and
// structured point grid. Every record owns its arrays; an empty vector is an
// absent array.

#include <cstddef>
#include <vector>

using std::size_t;

// Cell type codes (VTK numbering); 0 marks an emptied cell.
enum CellType {
  CELL_NONE = 0,
  CELL_TRIANGLE = 5,
  CELL_POLYGON = 7,
  CELL_QUAD = 9,
  CELL_TETRA = 10,
  CELL_VOXEL = 11,
  CELL_HEXAHEDRON = 12,
  CELL_WEDGE = 13,
  CELL_PYRAMID = 14,
};

struct BoundaryCondition {
  std::vector<int> cells;  // cell of each entry
  std::vector<int> faces;  // local face number (from 1), 0 = deleted entry
  int count = 0;
  int id = 0;
};

struct UnstructedMesh {
  std::vector<double> points;       // x, y, z of each point
  std::vector<int> point_mask;      // empty or one per point
  int npoints = 0;
  std::vector<int> cells;           // flat connectivity
  int ncells = 0;
  std::vector<int> cell_offsets;    // ncells + 1 entries
  std::vector<int> cell_sizes;
  std::vector<int> cell_types;
  std::vector<int> cell_mask;       // empty or one per cell
  std::vector<BoundaryCondition> bcs;
  int nbcs = 0;
  std::vector<int> p2c_counts;              // length of each point's cell list
  std::vector<std::vector<int>> p2c_lists;  // cells that use each point
  std::vector<int> p2c_capacity;            // allocated length of each list
};

struct StructedMesh {
  std::vector<double> points;  // 3 x nx x ny x nz
  int nx = 0;
  int ny = 0;
  int nz = 0;
};

UnstructedMesh *initUnstructedMesh(UnstructedMesh *mesh);
StructedMesh *initStructedMesh(StructedMesh *grid);
BoundaryCondition *initBoundaryCondition(BoundaryCondition *bc);
void freeUnstructedMesh(UnstructedMesh *mesh);
void freeStructedMesh(StructedMesh *grid);
void freeBoundaryCondition(BoundaryCondition *bc);

// Integer equality helpers (1 or 0).
int _eq2(int a, int b);
int _eq3(int a, int b, int c);
int _eq2_2(int a, int b, int c, int d);
int _eq4(int a, int b, int c, int d);
