// Glues two halves of a generated hexahedral block that share their middle
// layer of points and reports the time taken.
//   bench_glue_points [n]   (block of n x n x n cells, default 100)

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "src/mesh/mesh.h"
#include "src/mesh/mesh_append.h"
#include "src/mesh/point_gluing.h"

namespace {

// A block of hexahedra over nx x ny x nz points with its points starting at z0.
UnstructedMesh block(int nx, int ny, int nz, double z0) {
  StructedMesh g;
  g.nx = nx;
  g.ny = ny;
  g.nz = nz;
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) g.points.insert(g.points.end(), {double(i), double(j), z0 + k});
  UnstructedMesh m;
  convertStructedMeshToUnstructedMesh(&g, &m);
  return m;
}

}  // namespace

int main(int argc, char **argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const int half = n / 2;
  UnstructedMesh mesh = block(n + 1, n + 1, half + 1, 0.0);
  UnstructedMesh upper = block(n + 1, n + 1, n - half + 1, half);
  unstructedMeshAppendUnstructedMesh(&mesh, &upper, 0);
  std::printf("points %d cells %d\n", mesh.npoints, mesh.ncells);
  const auto start = std::chrono::steady_clock::now();
  gluingPointsUnstructedMesh(&mesh, 1e-6, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("glued to %d points in %.3f s\n", mesh.npoints, seconds);
  return 0;
}
