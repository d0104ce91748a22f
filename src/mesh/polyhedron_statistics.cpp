/*
 * Measures a Polyhedron and writes text files about it. Three helpers turn the edge and face index
 * arrays into per-edge lengths, per-triangle areas and per-triangle qualities. The main function
 * computes all three lists before writing anything. It writes counts, the Euler characteristic and
 * min/mean/max of each non-empty list into the _common file, then writes each list one value per
 * line into its own file. A _common file that cannot be opened goes to die_on_line; a later open,
 * write or close failure only turns the returned status into EOF.
 */
#include "src/mesh/polyhedron_statistics.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "utils/distance_measures.h"
#include "utils/log.h"
#include "utils/triangle_measures.h"

namespace {

// edges holds two point indices per edge and points three coordinates per point, so edge 2 joins
// the points named by edges[4] and edges[5]; a negative nedges gives an empty list.
std::vector<double> edgeLengths(const Polyhedron *s) {
  std::vector<double> lengths(std::max(s->nedges, 0));
  for (size_t e = 0; e < lengths.size(); ++e)
    lengths[e] = distance_point_to_point(s->points.data() + 3 * static_cast<size_t>(s->edges[2 * e]),
                                         s->points.data() + 3 * static_cast<size_t>(s->edges[2 * e + 1]));
  return lengths;
}

// Coordinates of corner k (0 to 2) of triangle t, faces holding three point indices per triangle.
const double *corner(const Polyhedron *s, size_t t, int k) {
  return s->points.data() + 3 * static_cast<size_t>(s->faces[3 * t + k]);
}

std::vector<double> triangleAreas(const Polyhedron *s) {
  std::vector<double> areas(std::max(s->nfaces, 0));
  for (size_t t = 0; t < areas.size(); ++t)
    areas[t] = triangle_square(corner(s, t, 0), corner(s, t, 1), corner(s, t, 2));
  return areas;
}

std::vector<double> triangleQualities(const Polyhedron *s) {
  std::vector<double> quality(std::max(s->nfaces, 0));
  for (size_t t = 0; t < quality.size(); ++t) quality[t] = triangle_quality(s->points.data(), s->faces.data() + 3 * t);
  return quality;
}

// "\tmin", "\tavr" and "\tmax" lines of a non-empty list.
void writeRange(std::FILE *f, const std::vector<double> &values) {
  // Needs at least one value, as values[0] seeds both the minimum and the maximum; callers test
  // for emptiness first. Example: {2, 5, 3} gives min 2, avr 3.333e+00, max 5.
  double lo = values[0], hi = values[0], sum = 0;
  for (double v : values) {
    if (v < lo) lo = v;
    if (v > hi) hi = v;
    sum += v;
  }
  std::fprintf(f, "\tmin %.3e\n", lo);
  std::fprintf(f, "\tavr %.3e\n", sum / static_cast<double>(values.size()));
  std::fprintf(f, "\tmax %.3e\n", hi);
}

// One value per line; 0, or EOF when the file cannot be created or written.
int writeValues(const std::string &path, const std::vector<double> &values) {
  std::FILE *f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return EOF;
  for (double v : values) std::fprintf(f, "%.3e\n", v);
  // Checked before fclose so that an earlier write error is reported even when closing succeeds;
  // otherwise fclose's own result is returned.
  const bool failed = std::ferror(f) != 0;
  const int closed = std::fclose(f);
  return failed ? EOF : closed;
}

}  // namespace

int polyhedron_compute_characteristics_and_write(const Polyhedron *surface, const char *prefix) {
  const std::string base(prefix);
  const std::string common = base + "_common.txt", edges = base + "_edges.txt", squares = base + "_squares.txt",
                    quality = base + "_quality.txt";

  std::FILE *f = std::fopen(common.c_str(), "w");
  if (f == nullptr) die_on_line(486, "src/mesh/polyhedron");
  const std::vector<double> lengths = edgeLengths(surface);
  const std::vector<double> areas = triangleAreas(surface);
  const std::vector<double> qualities = triangleQualities(surface);

  std::fprintf(f, "Polyhedron:\n");
  std::fprintf(f, "\tCount of points = %d\n", surface->npoints);
  std::fprintf(f, "\tCount of edges = %d\n", surface->nedges);
  std::fprintf(f, "\tCount of faces = %d\n", surface->nfaces);
  // V - E + F; a closed tetrahedron gives 4 - 6 + 4 = 2.
  std::fprintf(f, "\tEuler characteristic = %d\n", surface->npoints - surface->nedges + surface->nfaces);
  if (!lengths.empty()) {
    std::fprintf(f, "\nEdges lenghts\n");
    writeRange(f, lengths);
  }
  // qualities has one entry per face, like areas, so this one test guards both sections.
  if (!areas.empty()) {
    std::fprintf(f, "\nFaces square\n");
    writeRange(f, areas);
    std::fprintf(f, "\nFaces quality\n");
    writeRange(f, qualities);
  }
  const bool failed = std::ferror(f) != 0;
  int status = std::fclose(f);
  if (failed) status = EOF;

  // An empty list creates no file and leaves status as it is.
  if (!lengths.empty() && writeValues(edges, lengths) != 0) status = EOF;
  if (!areas.empty()) {
    if (writeValues(squares, areas) != 0) status = EOF;
    if (writeValues(quality, qualities) != 0) status = EOF;
  }
  return status;
}
