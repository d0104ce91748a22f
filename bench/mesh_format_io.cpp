// Writes and reads back a MESH file of a large tetrahedral grid and prints
// the times: bench_mesh_format_io [cells per edge] [work directory]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rw_mesh/mesh_format.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char **argv) {
  int n = argc > 1 ? std::atoi(argv[1]) : 80;
  std::string path = std::string(argc > 2 ? argv[2] : ".") + "/bench.mesh";
  // np1 is the number of lattice points along each edge; with the default n = 80 there are 81^3 =
  // 531 441 points.
  int np1 = n + 1;
  std::vector<double> points;
  for (int k = 0; k <= n; k++)
    for (int j = 0; j <= n; j++)
      for (int i = 0; i <= n; i++) points.insert(points.end(), {i * 0.1, j * 0.1, k * 0.1});
  std::vector<int> tets;
  // The i index runs fastest, matching the order in which the points were pushed.
  auto id = [np1](int i, int j, int k) { return i + np1 * (j + np1 * k); };
  for (int k = 0; k < n; k++)
    for (int j = 0; j < n; j++)
      for (int i = 0; i < n; i++) {
        // The corners follow hexahedron order: the bottom face 0 to 3 goes around the square, and
        // top corners 4 to 7 lie above them.
        int c[8] = {id(i, j, k),         id(i + 1, j, k),         id(i + 1, j + 1, k),
                    id(i, j + 1, k),     id(i, j, k + 1),         id(i + 1, j, k + 1),
                    id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)};
        // Each cube is cut into six tetrahedra through these corner numbers, giving 6 * 80^3 = 3
        // 072 000 tetrahedra at the default size.
        const int split[6][4] = {{0, 1, 3, 4}, {1, 2, 3, 6}, {1, 3, 4, 6},
                                 {1, 4, 5, 6}, {3, 4, 6, 7}, {1, 6, 3, 2}};
        for (const auto &t : split) tets.insert(tets.end(), {c[t[0]], c[t[1]], c[t[2]], c[t[3]]});
      }
  int np = static_cast<int>(points.size() / 3);
  int ntet = static_cast<int>(tets.size() / 4);

  auto t0 = std::chrono::steady_clock::now();
  // A nonzero status exits with 1, so no time is printed for a failed write.
  if (write_format_mesh(np, points.data(), nullptr, 3, 0, nullptr, nullptr, 0, nullptr, nullptr, ntet,
                        tets.data(), nullptr, 0, nullptr, nullptr, path.c_str()) != 0)
    return 1;
  double tw = seconds_since(t0);

  t0 = std::chrono::steady_clock::now();
  int rnp = 0, rntet = 0;
  std::vector<double> rpoints;
  std::vector<int> rtets;
  if (read_format_mesh(&rnp, &rpoints, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       &rntet, &rtets, nullptr, nullptr, nullptr, nullptr, path.c_str()) != 0)
    return 1;
  double tr = seconds_since(t0);
  // same is 1 only when the read connectivity equals the written one element by element and the
  // point counts match; coordinates are not compared.
  std::printf("%d points, %d tetrahedra: write %.3f s, read %.3f s, same %d\n", np, ntet, tw, tr,
              rtets == tets && rnp == np);
  std::remove(path.c_str());
  return 0;
}
