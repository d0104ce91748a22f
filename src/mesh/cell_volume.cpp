/*
 * Computes signed volumes of the volume cell types by handing each cell's point coordinates to the
 * volume routines of utils/cell_volumes.h. CellPoints turns a node position into a pointer to that
 * point's three coordinates. Every function first checks that the cell has the expected type and a
 * matching size, and returns 0 otherwise.
 */
#include "src/mesh/cell_volume.h"

#include "src/mesh/cell_faces.h"
#include "utils/cell_volumes.h"

namespace {

// Point of node position k of the cell.
struct CellPoints {
  const UnstructedMesh *mesh;
  const int *nodes;
  // Points are stored as consecutive x, y, z triples; the size_t cast keeps 3 times the point
  // number from overflowing int.
  const double *operator[](int k) const { return mesh->points.data() + 3 * static_cast<size_t>(nodes[k]); }
};

bool fits(const UnstructedMesh *mesh, int cell, int type) {
  return cell >= 0 && cell < mesh->ncells && mesh->cell_types[cell] == type &&
         mesh->cell_sizes[cell] == cellTypeNodeCount(type);
}

CellPoints pointsOf(const UnstructedMesh *mesh, int cell) {
  return CellPoints{mesh, mesh->cells.data() + mesh->cell_offsets[cell]};
}

}  // namespace

double volumeCellTetra(const UnstructedMesh *mesh, int cell) {
  if (!fits(mesh, cell, CELL_TETRA)) return 0;
  const CellPoints p = pointsOf(mesh, cell);
  return tetvolume(p[0], p[1], p[2], p[3]);
}

double volumeCellPyramid(const UnstructedMesh *mesh, int cell) {
  if (!fits(mesh, cell, CELL_PYRAMID)) return 0;
  const CellPoints p = pointsOf(mesh, cell);
  return pyramvolume(p[0], p[1], p[2], p[3], p[4]);
}

double volumeCellWedge(const UnstructedMesh *mesh, int cell) {
  if (!fits(mesh, cell, CELL_WEDGE)) return 0;
  const CellPoints p = pointsOf(mesh, cell);
  // The measure is positive when its first triangle's normal points towards
  // the second; a wedge's own triangle 0-1-2 faces away from 3-4-5, so the
  // top goes first.
  return prismvolcenter(p[3], p[4], p[5], p[0], p[1], p[2]);
}

double volumeCellHexahedron(const UnstructedMesh *mesh, int cell) {
  if (!fits(mesh, cell, CELL_HEXAHEDRON)) return 0;
  const CellPoints p = pointsOf(mesh, cell);
  return hexvolcenter(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

double volumeCellVoxel(const UnstructedMesh *mesh, int cell) {
  if (!fits(mesh, cell, CELL_VOXEL)) return 0;
  const CellPoints p = pointsOf(mesh, cell);
  // A voxel numbers nodes 2 and 3, and 6 and 7, the other way round from a hexahedron, so they are
  // passed swapped to reuse the hexahedron measure.
  return hexvolcenter(p[0], p[1], p[3], p[2], p[4], p[5], p[7], p[6]);
}

double volumeCell(const UnstructedMesh *mesh, int cell) {
  if (cell < 0 || cell >= mesh->ncells) return 0;
  switch (mesh->cell_types[cell]) {
    case CELL_TETRA: return volumeCellTetra(mesh, cell);
    case CELL_PYRAMID: return volumeCellPyramid(mesh, cell);
    case CELL_WEDGE: return volumeCellWedge(mesh, cell);
    case CELL_HEXAHEDRON: return volumeCellHexahedron(mesh, cell);
    case CELL_VOXEL: return volumeCellVoxel(mesh, cell);
    // Triangles, quads, polygons and emptied cells get no volume here.
    default: return 0;
  }
}
