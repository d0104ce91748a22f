/*
 * Computes the measures of a tetrahedral mesh into a TetraQualities record. computeQualities first
 * fills quality and volume, then collects the distinct edges with their lengths and counts the
 * distinct faces. It then sizes the remaining per-cell arrays, which measureCell fills by index
 * with edge extremes, aspect ratio, face angles and dihedral angles. Only the first four nodes of
 * a cell are read.
 */
#include "tools/cellgrade/tetra_qualities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "tools/common/tetrahedron_measures.h"
#include "utils/vector_kernels.h"

namespace cellgrade {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kSqrt6 = 2.449489742783178;

// The six vertex pairs of a cell, in measuring order.
constexpr int kEdgePairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
// The four faces of the face walk.
constexpr int kWalkFaces[4][3] = {{1, 0, 2}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
// The five measured face angles: corner, then the two other vertices.
constexpr int kFaceCorners[5][3] = {{1, 0, 2}, {0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};

const int *cellNodes(const UnstructedMesh *mesh, int c) { return mesh->cells.data() + mesh->cell_offsets[c]; }

const double *point(const UnstructedMesh *mesh, int p) { return mesh->points.data() + static_cast<size_t>(p) * 3; }

void computeEdges(const UnstructedMesh *mesh, TetraQualities *q) {
  std::vector<std::array<int, 2>> edges;
  edges.reserve(static_cast<size_t>(mesh->ncells) * 6);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *t = cellNodes(mesh, c);
    // Storing each edge as (smaller node, larger node) makes every copy of a shared edge equal, so
    // sort and unique keep one; two tetras sharing a face give 12 pairs and 9 distinct edges.
    for (const auto &e : kEdgePairs) edges.push_back({std::min(t[e[0]], t[e[1]]), std::max(t[e[0]], t[e[1]])});
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  q->nedges = static_cast<int>(edges.size());
  q->edgeLength.resize(edges.size());
  for (size_t i = 0; i < edges.size(); ++i)
    q->edgeLength[i] = vecdiff(point(mesh, edges[i][0]), point(mesh, edges[i][1]));
}

// Every face counts once, whichever of its cells (and orientations) it comes from.
void countFaces(const UnstructedMesh *mesh, TetraQualities *q) {
  std::vector<std::array<int, 3>> faces;
  faces.reserve(static_cast<size_t>(mesh->ncells) * 4);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *t = cellNodes(mesh, c);
    for (const auto &f : kWalkFaces) {
      std::array<int, 3> face = {t[f[0]], t[f[1]], t[f[2]]};
      // Sorting the three nodes makes both orientations of a shared face identical; two tetras
      // sharing a face give 8 faces, 7 of them distinct.
      std::sort(face.begin(), face.end());
      faces.push_back(face);
    }
  }
  std::sort(faces.begin(), faces.end());
  q->nfaces = static_cast<int>(std::unique(faces.begin(), faces.end()) - faces.begin());
}

void measureCell(const UnstructedMesh *mesh, int c, TetraQualities *q) {
  const int *t = cellNodes(mesh, c);
  const double *P[4] = {point(mesh, t[0]), point(mesh, t[1]), point(mesh, t[2]), point(mesh, t[3])};

  // lmin and lmax start from edge 0-1, which the loop measures again, so both always hold real
  // edge lengths.
  double lmin = vecdiff(P[0], P[1]), lmax = lmin;
  for (const auto &e : kEdgePairs) {
    const double l = vecdiff(P[e[0]], P[e[1]]);
    if (l < lmin) lmin = l;
    if (l > lmax) lmax = l;
  }
  q->minEdgeLength[c] = lmin;
  q->maxEdgeLength[c] = lmax;

  double radius = 0.0;
  // The ratio is infinite when the sphere call returns 0 or the shortest edge has zero length.
  // Otherwise it is circumradius / shortest edge * 4 / sqrt 6, which is 1 for a regular
  // tetrahedron of edge a, whose circumradius is a * sqrt 6 / 4.
  if (tetrahedron_circumscribed_sphere(P[0], P[1], P[2], P[3], nullptr, &radius) == 0 || lmin == 0.0)
    q->aspectRatio[c] = std::numeric_limits<double>::infinity();
  else
    q->aspectRatio[c] = radius / lmin * 4 / kSqrt6;

  double amin = 0.0, amax = 0.0;
  for (int k = 0; k < 5; ++k) {
    const int *corner = kFaceCorners[k];
    double u[3], v[3];
    // u and v run from the corner to the two other vertices; k == 0 seeds both extremes, and the
    // angles are turned from radians into degrees below.
    vecdec(vecmov(u, P[corner[1]]), P[corner[0]]);
    vecdec(vecmov(v, P[corner[2]]), P[corner[0]]);
    const double a = vecang(u, v);
    if (k == 0 || a < amin) amin = a;
    if (k == 0 || a > amax) amax = a;
  }
  q->minFaceAngle[c] = amin * 180 / kPi;
  q->maxFaceAngle[c] = amax * 180 / kPi;

  q->minDihedralAngle[c] = tetrahedron_min_angle(mesh->points.data(), t) * 180 / kPi;
  q->maxDihedralAngle[c] = tetrahedron_max_angle(mesh->points.data(), t) * 180 / kPi;
}

}  // namespace

// Both functions reset the record to its default of zero counts and empty arrays.
void initQualities(TetraQualities *q) { *q = TetraQualities{}; }

void freeQualities(TetraQualities *q) { *q = TetraQualities{}; }

int _comp_face(const int *a, const int *b) {
  for (int r = 0; r < 3; ++r)
    if (b[0] == a[r] && b[1] == a[(r + 1) % 3] && b[2] == a[(r + 2) % 3]) return 1;
  for (int r = 0; r < 3; ++r)
    if (b[0] == a[r] && b[1] == a[(r + 2) % 3] && b[2] == a[(r + 1) % 3]) return -1;
  return 0;
}

int computeQualities(const UnstructedMesh *mesh, TetraQualities *q) {
  const size_t n = static_cast<size_t>(mesh->ncells);
  q->quality.resize(n);
  q->volume.resize(n);
  for (int c = 0; c < mesh->ncells; ++c) {
    q->quality[c] = tetrahedron_quality(mesh->points.data(), cellNodes(mesh, c));
    q->volume[c] = tetrahedron_volume(mesh->points.data(), cellNodes(mesh, c));
  }
  computeEdges(mesh, q);
  countFaces(mesh, q);
  // measureCell writes these arrays by cell index, so they must be sized before it runs.
  for (auto *a : {&q->aspectRatio, &q->minEdgeLength, &q->maxEdgeLength, &q->minFaceAngle, &q->maxFaceAngle,
                  &q->minDihedralAngle, &q->maxDihedralAngle})
    a->resize(n);
  for (int c = 0; c < mesh->ncells; ++c) measureCell(mesh, c, q);
  return 0;
}

}  // namespace cellgrade
