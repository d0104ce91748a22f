/*
 * Fills the quality arrays of PlcQualities from a polyhedral complex. These cover per-point normal
 * deviation, per-face curvature, edge lengths, corner angles, areas and the Euler number. They
 * also flag boundary and non-manifold edges and faces, and faces with a repeated vertex. Each
 * compute function sizes its arrays to the current counts and reads nothing another one writes.
 * init_plc_qualities resets everything except the edge length bounds.
 */
#include "src/primary_geometry/plc_qualities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "utils/distance_measures.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace {

constexpr double DEGREES = 180 / 3.141592653589793;

const double *point_at(const PolyhedralComplex *s, int p) { return &s->points[3 * static_cast<std::size_t>(p)]; }

// Vertex at position i of face f, positions taken mod the face size.
const double *vertex(const PolyhedralComplex *s, int f, int i) {
  const int n = s->face_sizes[f];
  // The position is wrapped twice so negative positions work: n = 4, i = -1 gives 3.
  return point_at(s, s->faces[f][((i % n) + n) % n]);
}

// Largest angle between the normal of p and a corner-triangle normal of its faces.
void normal_deviation(const PolyhedralComplex *s, int p, PlcQualities *q) {
  const double *N = &s->point_normals[3 * static_cast<std::size_t>(p)];
  double value = 0;
  double *worst = &q->worst_normals[3 * static_cast<std::size_t>(p)];
  // worst starts as the point normal, so a point with no usable corner reports 0 degrees, cosine 1
  // and its own normal.
  vecmov(worst, N);
  static const std::vector<int> no_faces;
  // Points beyond the point_faces list count as in no face.
  const std::vector<int> &faces = s->point_faces.size() > static_cast<std::size_t>(p) ? s->point_faces[p] : no_faces;
  for (int f : faces) {
    const std::vector<int> &face = s->faces[f];
    const int a = static_cast<int>(std::find(face.begin(), face.begin() + s->face_sizes[f], p) - face.begin());
    // Corners at p, at its previous vertex and at its next one, each a triangle holding p.
    const int corners[3][3] = {{a - 1, a, a + 1}, {a - 2, a - 1, a}, {a, a + 1, a + 2}};
    for (const auto &c : corners) {
      double n[3];
      // Corners for which triangle_normal returns nonzero are left out.
      if (triangle_normal(vertex(s, f, c[0]), vertex(s, f, c[1]), vertex(s, f, c[2]), n) != 0) continue;
      const double angle = vecang(n, N);
      if (angle > value) {
        value = angle;
        vecmov(worst, n);
      }
    }
  }
  q->cos_dev_normals[p] = std::cos(value);
  q->dev_normals[p] = value * 180 / 3.141592653589793;
}

// Largest normal turn per distance between the three-vertex windows of a face.
double face_curvature(const PolyhedralComplex *s, int f) {
  const int n = s->face_sizes[f];
  // A window without a normal (collinear points) contributes the null vector.
  std::vector<double> normals(3 * static_cast<std::size_t>(std::max(n, 0)), 0.0);
  // Window k spans vertices k, k+1 and k+2 and stands at vertex k+1.
  for (int k = 0; k < n; ++k) triangle_normal(vertex(s, f, k), vertex(s, f, k + 1), vertex(s, f, k + 2), &normals[3 * k]);
  double curvature = 0;
  for (int k = 0; k < n; ++k)
    for (int m = 0; m < n; ++m) {
      if (k == m) continue;
      const double delta = vecdiff(vertex(s, f, k + 1), vertex(s, f, m + 1));
      // Coincident window centres give 1e10 whatever the angle, so a face whose vertex list holds
      // two coincident points at such positions reaches at least 1e10.
      const double value = delta > 1e-12 ? vecang(&normals[3 * k], &normals[3 * m]) / delta : 1e10;
      if (value > curvature) curvature = value;
    }
  return curvature;
}

void face_angles(const PolyhedralComplex *s, int f, double *min_angle, double *max_angle) {
  const int n = s->face_sizes[f];
  *min_angle = 0;
  *max_angle = 0;
  // Faces under 3 vertices keep 0 for both bounds.
  if (n < 3) return;
  for (int step = 0; step < n; ++step) {
    const int j = (step + 1) % n;  // vertex 1 first, vertex 0 last
    double u[3], v[3];
    vecdec(vecmov(u, vertex(s, f, j - 1)), vertex(s, f, j));
    vecdec(vecmov(v, vertex(s, f, j + 1)), vertex(s, f, j));
    const double angle = vecang(u, v);
    if (step == 0) {
      *min_angle = angle;
      *max_angle = angle;
    } else {
      if (angle < *min_angle) *min_angle = angle;
      if (angle > *max_angle) *max_angle = angle;
    }
  }
  *min_angle *= DEGREES;
  *max_angle *= DEGREES;
}

double face_area(const PolyhedralComplex *s, int f) {
  const int n = s->face_sizes[f];
  double area = 0;
  // Fan from vertex 0: triangle (0, i-1, i) adds half the length of the cross product of its sides
  // from vertex i-1. A unit square gives 0.5 + 0.5 = 1.
  for (int i = 2; i < n; ++i) {
    double u[3], v[3];
    vecdec(vecmov(u, vertex(s, f, 0)), vertex(s, f, i - 1));
    vecdec(vecmov(v, vertex(s, f, i)), vertex(s, f, i - 1));
    area += 0.5 * veclen(vecmlv(u, v));
  }
  return area;
}

}  // namespace

PlcQualities *init_plc_qualities(PlcQualities *q) {
  // The edge length bounds survive the reset; everything else returns to its default.
  const double min_length = q->min_edge_length;
  const double max_length = q->max_edge_length;
  *q = PlcQualities{};
  q->min_edge_length = min_length;
  q->max_edge_length = max_length;
  return q;
}

// Freeing is the same reset, so the edge length bounds are kept.
void free_plc_qualities(PlcQualities *q) { init_plc_qualities(q); }

int polyhedral_complex_compute_curvature_and_normals_quality(const PolyhedralComplex *surface, PlcQualities *q) {
  const std::size_t np = static_cast<std::size_t>(std::max(surface->npoints, 0));
  // Returns 1, leaving q unchanged, when point_normals is empty or holds fewer than 3 values per
  // point.
  if (surface->point_normals.empty() || surface->point_normals.size() < 3 * np) return 1;
  q->dev_normals.assign(np, 0.0);
  q->cos_dev_normals.assign(np, 0.0);
  q->worst_normals.assign(3 * np, 0.0);
  for (int p = 0; p < surface->npoints; ++p) normal_deviation(surface, p, q);
  q->curvature.assign(static_cast<std::size_t>(std::max(surface->nfaces, 0)), 0.0);
  for (int f = 0; f < surface->nfaces; ++f) q->curvature[f] = face_curvature(surface, f);
  printf("Curvature and normals were computed successfully\n");
  return 0;
}

int polyhedral_complex_compute_geometric_measures(const PolyhedralComplex *surface, PlcQualities *q) {
  const PolyhedralComplex *s = surface;
  // Euler characteristic V + F - E: a cube gives 8 + 6 - 12 = 2.
  q->euler = s->npoints + s->nfaces - s->nedges;
  // With no edges, min stays infinite and max stays 0.
  q->min_edge_length = std::numeric_limits<double>::infinity();
  q->max_edge_length = 0;
  q->edge_lengths.assign(static_cast<std::size_t>(std::max(s->nedges, 0)), 0.0);
  for (int e = 0; e < s->nedges; ++e) {
    const double length = distance_point_to_point(point_at(s, s->edges[2 * e]), point_at(s, s->edges[2 * e + 1]));
    if (length < q->min_edge_length) q->min_edge_length = length;
    if (length > q->max_edge_length) q->max_edge_length = length;
    q->edge_lengths[e] = length;
  }
  const std::size_t nf = static_cast<std::size_t>(std::max(s->nfaces, 0));
  q->min_angle.assign(nf, 0.0);
  q->max_angle.assign(nf, 0.0);
  q->area.assign(nf, 0.0);
  for (int f = 0; f < s->nfaces; ++f) {
    face_angles(s, f, &q->min_angle[f], &q->max_angle[f]);
    q->area[f] = face_area(s, f);
  }
  printf("Geometric values were computed successfully\n");
  return 0;
}

int polyhedral_complex_compute_special_edges_and_faces(const PolyhedralComplex *surface, PlcQualities *q) {
  const PolyhedralComplex *s = surface;
  const std::size_t ne = static_cast<std::size_t>(std::max(s->nedges, 0));
  const std::size_t nf = static_cast<std::size_t>(std::max(s->nfaces, 0));
  q->boundary_edges.assign(ne, 0);
  q->non_manifold_edges.assign(ne, 0);
  q->boundary_edge_count = 0;
  q->non_manifold_edge_count = 0;
  // Edges beyond edge_face_counts keep 0. An edge in 0 or 2 faces is neither boundary nor
  // non-manifold.
  for (std::size_t e = 0; e < ne && e < s->edge_face_counts.size(); ++e) {
    if (s->edge_face_counts[e] == 1) {
      q->boundary_edges[e] = 1;
      ++q->boundary_edge_count;
    } else if (s->edge_face_counts[e] > 2) {
      q->non_manifold_edges[e] = 1;
      ++q->non_manifold_edge_count;
    }
  }
  q->boundary_faces.assign(nf, 0);
  q->non_manifold_faces.assign(nf, 0);
  q->duplicated_point_faces.assign(nf, 0);
  q->boundary_face_count = 0;
  q->non_manifold_face_count = 0;
  q->duplicated_point_face_count = 0;
  // Without face neighbour counts, every face flag stays 0 and the call still returns 0.
  if (s->face_neighbour_counts.size() < nf) return 0;  // not built
  for (std::size_t f = 0; f < nf; ++f) {
    if (s->face_neighbour_counts[f] < s->face_sizes[f]) {
      q->boundary_faces[f] = 1;
      ++q->boundary_face_count;
    } else if (s->face_neighbour_counts[f] > s->face_sizes[f]) {
      q->non_manifold_faces[f] = 1;
      ++q->non_manifold_face_count;
    }
    // Repeated vertices show up as equal neighbours once sorted: [3, 8, 3, 5] becomes [3, 3, 5, 8]
    // and is flagged.
    std::vector<int> sorted(s->faces[f].begin(), s->faces[f].begin() + s->face_sizes[f]);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
      q->duplicated_point_faces[f] = 1;
      ++q->duplicated_point_face_count;
    }
  }
  return 0;
}
