/*
 * Builds a symmetric mesh from one half. Points are reflected in a plane, and each cell's node
 * order is turned so its orientation survives the reflection. Boundary entries are renumbered to
 * follow their faces, then the reflected mesh is joined with the copy read earlier and glued along
 * the plane. reverseCellNodes records how each cell was turned, so face renumbering can pick the
 * matching rule per cell.
 */
#include "tools/mirror/mirror_mesh.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "src/mesh/cell_faces.h"
#include "src/mesh/cell_orientation.h"
#include "src/mesh/mesh_append.h"
#include "src/mesh/point_gluing.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "utils/vector_kernels.h"

namespace mirror {

namespace {

// Types whose reversed node list is the same cell with the other orientation.
bool reversalTurnsOrientation(int type) {
  return type != CELL_TETRA && type != CELL_HEXAHEDRON && type != CELL_WEDGE && type != CELL_PYRAMID;
}

// Face number that face f of a cell of this type has once its node list of
// `size` nodes is reversed (the face with the same node set), 0 when none.
int reversedFace(int type, int size, int f) {
  int nfaces = 0;
  const int(*table)[4] = cellFaceTable(type, &nfaces);
  if (table == nullptr || f < 1 || f > nfaces || size != cellTypeNodeCount(type)) return 0;
  unsigned want = 0;
  // want is the set of node positions that face f occupies after reversal, where position p moves
  // to size − 1 − p. Example: for 3 nodes, a face on positions {0, 1} becomes {2, 1}.
  for (int k = 0; k < 4 && table[f - 1][k] >= 0; ++k) want |= 1u << (size - 1 - table[f - 1][k]);
  for (int g = 0; g < nfaces; ++g) {
    unsigned have = 0;
    // have is the set of positions face g uses; equal sets name the same geometric face.
    for (int k = 0; k < 4 && table[g][k] >= 0; ++k) have |= 1u << table[g][k];
    if (have == want) return g + 1;
  }
  return 0;
}

}  // namespace

int reflectPoints(UnstructedMesh *mesh, const double point[3], const double normal[3]) {
  int onPlane = 0;
  for (int i = 0; i < mesh->npoints; ++i) {
    double *P = &mesh->points[3 * static_cast<size_t>(i)];
    double diff[3];
    vecdec(vecmov(diff, P), point);
    // normal is unit length when run calls this, so d is the signed distance. Example: plane z =
    // 0, n = (0,0,1), P = (1,2,3) gives d = 3 and P' = (1,2,−3).
    const double d = vecmls(diff, normal);
    if (std::fabs(d) > kPlaneTolerance) {
      for (int k = 0; k < 3; ++k) P[k] = P[k] - 2 * d * normal[k];
    } else {
      ++onPlane;
    }
  }
  return onPlane;
}

void reverseCellNodes(UnstructedMesh *mesh) {
  // How each cell was turned, so that one pass renumbers all entries.
  enum : char { kUnchanged, kReversed, kInverted };
  std::vector<char> turned(static_cast<size_t>(mesh->ncells), kUnchanged);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int size = mesh->cell_sizes[c];
    // Cells of zero or one node have no orientation to turn.
    if (size <= 1) continue;
    if (!reversalTurnsOrientation(mesh->cell_types[c])) {
      if (invertCellNodes(mesh, c)) turned[c] = kInverted;
      continue;
    }
    int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    // Swapping mirrored pairs reverses the list; with an odd size the middle node stays put.
    for (int k = 0; k < size / 2; ++k) std::swap(nodes[k], nodes[size - 1 - k]);
    turned[c] = kReversed;
  }
  // Without boundary entries there are no face numbers to renumber.
  if (mesh->nbcs == 0) return;
  renumberChangedCellFaces(mesh, turned, [mesh, &turned](int c, int f) {
    const int type = mesh->cell_types[c];
    return turned[c] == kInverted ? invertedCellFace(type, f) : reversedFace(type, mesh->cell_sizes[c], f);
  });
}

int run(const MirrorConfig &config) {
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  UnstructedMesh copy = mesh;
  std::puts("reflecting points");
  double normal[3];
  vecmov(normal, config.normal);
  // Normalised so that d in reflectPoints is a true distance and the reflection is 2·d along the
  // normal.
  vecnrm(normal);
  const int onPlane = reflectPoints(&mesh, config.point, normal);
  std::printf("%d points are on the distance from %g to %g from the surface\n", onPlane, -kPlaneTolerance,
              kPlaneTolerance);
  // Reflection turns each cell's orientation inside out; reversing the nodes restores it.
  reverseCellNodes(&mesh);
  if (unstructedMeshAppendUnstructedMesh(&mesh, &copy, 0) < 0) return 1;  // the append said why
  freeUnstructedMesh(&copy);
  std::puts("gluing meshes");
  // Points left on the plane were not moved, so they coincide with their copies and are glued with
  // the same tolerance.
  gluingPointsUnstructedMesh(&mesh, kPlaneTolerance, 2);
  std::printf("Count of boundaries %d\n", mesh.nbcs);
  if (write_mesh_plain_step(&mesh, out) != 0) return 1;
  freeUnstructedMesh(&mesh);
  return 0;
}

}  // namespace mirror
