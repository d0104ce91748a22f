/*
 * Writes the triangle surface and its qualities as VTK files. writeTriangles builds a
 * triangle-only unstructured record (VTK type 5, three nodes per cell), attaches the given cell
 * arrays and an optional point array, then writes and frees it. saveVtkWithData writes the surface
 * itself. saveEdgesVtkWithData writes a derived mesh in which each edge becomes two triangles, one
 * toward the centroid of each neighbouring triangle, so per-edge values show as cell data.
 */
#include "tools/facetgrade/triangle_vtk.h"

#include <climits>
#include <cstddef>
#include <vector>

#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"

namespace facetgrade {

namespace {

constexpr double kThird = 0.3333333333333333;

// Writes a record of ncells triangles and releases it.
int writeTriangles(int npoints, const double *points, const std::vector<int> &triangles,
                   const std::vector<std::pair<const std::vector<double> *, const char *>> &cellFunctions,
                   const std::vector<double> *pointFunction, const char *pointName, const char *path) {
  const int n = static_cast<int>(triangles.size() / 3);
  std::vector<int> sizes(n, 3), types(n, 5), offsets(static_cast<size_t>(n) + 1);
  // Offsets run 0, 3, 6, ... with n + 1 entries, so cell c ends at offsets[c + 1].
  for (int c = 0; c <= n; ++c) offsets[c] = 3 * c;
  auto vtk = rw_mesh_vtk_create_unstructured_simplified(npoints, points, n, triangles.data(), sizes.data(),
                                                        types.data(), offsets.data());
  // A failed create returns 1 with nothing to free.
  if (!vtk) return 1;
  for (const auto &f : cellFunctions) rw_mesh_vtk_add_function_cells(vtk.get(), n, f.first->data(), f.second);
  if (pointFunction) rw_mesh_vtk_add_function_points(vtk.get(), npoints, pointFunction->data(), pointName);
  const int status = write_format_vtk_struct(vtk.get(), path, 0);
  rw_mesh_vtk_struct_free(vtk.get());
  return status != 0 ? 1 : 0;
}

}  // namespace

int saveVtkWithData(const Polyhedron *surface, const TriangleQualities *q, const char *path) {
  // A null path is not an error: nothing is written and 0 is returned.
  if (!path) return 0;
  const std::vector<int> triangles(surface->faces.begin(),
                                   surface->faces.begin() + 3 * static_cast<size_t>(surface->nfaces));
  return writeTriangles(surface->npoints, surface->points.data(), triangles,
                        {{&q->quality, "Quality"},
                         {&q->area, "Area"},
                         {&q->minAngle, "MinAngle"},
                         {&q->maxAngle, "MaxAngle"},
                         {&q->aspectRatio, "Aspectratio"}},
                        &q->devNormals, "DevNormals", path);
}

int saveEdgesVtkWithData(const Polyhedron *surface, const TriangleQualities *q, const char *path) {
  if (!path) return 0;
  const Polyhedron *s = surface;
  const size_t np = static_cast<size_t>(s->npoints), nf = static_cast<size_t>(s->nfaces);
  const size_t ne = static_cast<size_t>(s->nedges);
  // The centroid of triangle t is numbered np + t, and that number must fit in an int.
  if (np + nf > static_cast<size_t>(INT_MAX)) return 1;  // the centroids would not be numbered

  std::vector<double> points(s->points.begin(), s->points.begin() + 3 * np);
  // The point array holds the surface points followed by one centroid per triangle.
  points.resize(3 * (np + nf));
  for (size_t t = 0; t < nf; ++t) {
    const int *tri = s->faces.data() + 3 * t;
    for (int k = 0; k < 3; ++k)
      points[3 * (np + t) + k] =
          (s->points[3 * static_cast<size_t>(tri[0]) + k] + s->points[3 * static_cast<size_t>(tri[1]) + k] +
           s->points[3 * static_cast<size_t>(tri[2]) + k]) *
          kThird;
  }

  // A side of an edge without a triangle gets a cell folded onto the edge.
  std::vector<int> triangles(6 * ne);
  std::vector<double> length(2 * ne), angle(2 * ne);
  for (size_t e = 0; e < ne; ++e) {
    const int p = s->edges[2 * e], r = s->edges[2 * e + 1];
    const int t1 = s->edge_faces[2 * e], t2 = s->edge_faces[2 * e + 1];
    // The two cells run the edge in opposite directions (p, r and r, p). A side without a triangle
    // repeats an edge end, e.g. t1 = -1 gives (p, r, r).
    const int cells[2][3] = {{p, r, t1 >= 0 ? static_cast<int>(np) + t1 : r},
                             {r, p, t2 >= 0 ? static_cast<int>(np) + t2 : p}};
    for (int c = 0; c < 2; ++c)
      for (int k = 0; k < 3; ++k) triangles[6 * e + 3 * c + k] = cells[c][k];
    // Both cells of an edge carry the same length and angle, so these arrays are 2*ne long and
    // follow the cell order.
    length[2 * e] = length[2 * e + 1] = q->edgeLength[e];
    angle[2 * e] = angle[2 * e + 1] = q->edgeAngle[e];
  }
  return writeTriangles(static_cast<int>(np + nf), points.data(), triangles, {{&length, "length"}, {&angle, "angle"}},
                        nullptr, nullptr, path);
}

}  // namespace facetgrade
