/*
 * Finds the cell across one local face, through the point-to-cell lists or a scan of all cells,
 * and builds a table with one slot per local face of every cell. The table is filled from
 * buildFaceNeighbours and faceNeighbour, and each match is written into both cells' slots so that
 * the pair is looked up once.
 */
#include "src/mesh/cell_adjacency.h"

#include "src/mesh/cell_faces.h"
#include "src/mesh/face_neighbours.h"

// Unlisted types get 0 slots, so their cells have no entries in the cell-to-cell table.
int cellToCellSlots(int type) {
  switch (type) {
    case CELL_TRIANGLE: return 3;
    case CELL_QUAD:
    case CELL_TETRA: return 4;
    case CELL_VOXEL:
    case CELL_HEXAHEDRON: return 6;
    case CELL_WEDGE:
    case CELL_PYRAMID: return 5;
    default: return 0;
  }
}

namespace {

// Tries one candidate; 1 when it holds the face.
int tryCandidate(const UnstructedMesh *mesh, int cell, int candidate, const int face[4], int *nbr, int *nbr_face) {
  // A cell is never its own neighbour, and candidates whose type has no face table are skipped
  // before checkFaceOnCell.
  if (candidate == cell) return 0;
  int nfaces = 0;
  if (cellFaceTable(mesh->cell_types[candidate], &nfaces) == nullptr) return 0;
  int local = 0;
  if (checkFaceOnCell(mesh, candidate, face, &local) != 1) return 0;
  *nbr = candidate;
  *nbr_face = local;
  return 1;
}

}  // namespace

int findCellNeighborForFace(const UnstructedMesh *mesh, int cell, int face, int *nbr, int *nbr_face) {
  int nodes[4];
  if (getFaceOfCell(mesh, cell, face, nodes) != 0) return -1;
  turnOutFace(nodes);
  const int first = nodes[0];
  // With the lists, only the cells of the face's first node are tried; without them, every face
  // costs a pass over all cells.
  if (!mesh->p2c_lists.empty()) {
    if (first < 0 || first >= mesh->npoints) return 0;
    for (int candidate : mesh->p2c_lists[first])
      if (tryCandidate(mesh, cell, candidate, nodes, nbr, nbr_face)) return 1;
    return 0;
  }
  for (int candidate = 0; candidate < mesh->ncells; ++candidate)
    if (tryCandidate(mesh, cell, candidate, nodes, nbr, nbr_face)) return 1;
  return 0;
}

int checkCellNeighborForFace(const UnstructedMesh *mesh, int cell, int face) {
  int nbr = 0, nbr_face = 0;
  return findCellNeighborForFace(mesh, cell, face, &nbr, &nbr_face);
}

int unstructedMeshConstructCellToCell(const UnstructedMesh *mesh, std::vector<int> *nbr, std::vector<int> *offs) {
  offs->assign(static_cast<size_t>(mesh->ncells) + 1, 0);
  // Prefix sums of slot counts; e.g. a triangle followed by a tetra gives offs 0, 3, 7.
  for (int c = 0; c < mesh->ncells; ++c) (*offs)[c + 1] = (*offs)[c] + cellToCellSlots(mesh->cell_types[c]);
  nbr->assign(static_cast<size_t>((*offs)[mesh->ncells]), -1);
  FaceNeighbours faces;
  buildFaceNeighbours(mesh, &faces);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int slots = (*offs)[c + 1] - (*offs)[c];
    for (int s = 0; s < slots; ++s) {
      // A slot already filled as the back link of an earlier cell is skipped.
      if ((*nbr)[(*offs)[c] + s] != -1) continue;
      int other = 0, otherFace = 0;
      // Local faces are numbered from 1, so slot s is face s + 1.
      if (faceNeighbour(faces, c, s + 1, &other, &otherFace) != 1) continue;
      (*nbr)[(*offs)[c] + s] = other;
      // The back link is written only when otherFace is a valid slot of the other cell.
      if (otherFace >= 1 && otherFace <= (*offs)[other + 1] - (*offs)[other])
        (*nbr)[(*offs)[other] + otherFace - 1] = c;
    }
  }
  return 0;
}
