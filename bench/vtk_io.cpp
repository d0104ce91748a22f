// Writes and reads a generated tetrahedral mesh as legacy VTK (ASCII, then
// BINARY) and reports the times and the file sizes.
//   bench_vtk_io [n] [dir]   (n x n x n cubes of 6 tetrahedra, default 70:
//                             about two million tetrahedra, an 80 MB ASCII file)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rw_mesh/vtk_reader.h"
#include "rw_mesh/vtk_write_simplified.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/vtk_mesh_loader.h"

namespace {

double seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Returns -1 if the file cannot be opened, otherwise the byte offset of its end.
long fileSize(const std::string &path) {
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return -1;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  return size;
}

}  // namespace

int main(int argc, char **argv) {
  // Default 70 gives 71^3 = 357911 points and 6 * 70^3 = 2058000 tetrahedra.
  const int n = argc > 1 ? std::atoi(argv[1]) : 70;
  const std::string dir = argc > 2 ? argv[2] : ".";
  const int m = n + 1;
  std::vector<double> points;
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < m; ++j)
      for (int i = 0; i < m; ++i) points.insert(points.end(), {i * 0.1, j * 0.1 + 1e-7 * i, k * 0.1});
  // Each cube split into 6 tetrahedra around its main diagonal.
  static const int kTets[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};
  std::vector<int> conn, sizes, types, cellMask;
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        int corner[8];
        // Bits of c choose the corner: bit 0 adds 1 to i, bit 1 to j, bit 2 to k. So c = 0 is (i,
        // j, k) and c = 7 is (i + 1, j + 1, k + 1), the two ends of the diagonal every tetrahedron
        // shares.
        for (int c = 0; c < 8; ++c) corner[c] = (i + (c & 1)) + m * ((j + ((c >> 1) & 1)) + m * (k + (c >> 2)));
        for (const auto &t : kTets) {
          for (int v : t) conn.push_back(corner[v]);
          sizes.push_back(4);
          types.push_back(10);
          // Cell marks repeat every seven layers in k, so both writers get marks that vary.
          cellMask.push_back(k % 7);
        }
      }
  const int npoints = m * m * m, ncells = static_cast<int>(sizes.size());
  std::vector<int> pointMask(npoints, 1);
  std::printf("points %d cells %d\n", npoints, ncells);

  // Flag value 0 writes the ASCII file and 4 the BINARY one, as the file names and labels show.
  for (int flags : {0, 4}) {
    const std::string path = dir + (flags ? "/bench_vtk_binary.vtk" : "/bench_vtk_ascii.vtk");
    auto start = std::chrono::steady_clock::now();
    const int written = write_format_vtk_unstructured_simplified(npoints, points.data(), 1, pointMask.data(), 0,
                                                                 nullptr, ncells, conn.data(), sizes.data(),
                                                                 types.data(), nullptr, 1, cellMask.data(), 0,
                                                                 nullptr, path.c_str(), flags);
    std::printf("%s write %d: %.3f s, %ld bytes\n", flags ? "BINARY" : "ASCII", written, seconds(start),
                fileSize(path));
    start = std::chrono::steady_clock::now();
    // A fresh mesh for each pass, so the second read does not add to the first.
    UnstructedMesh mesh;
    const int read = unstructedMeshLoadFromVtkFile(&mesh, path.c_str());
    std::printf("%s read %d: %.3f s, %d cells\n", flags ? "BINARY" : "ASCII", read, seconds(start), mesh.ncells);
    // Setting the environment variable KEEP leaves both files in place for inspection.
    if (std::getenv("KEEP") == nullptr) std::remove(path.c_str());
  }
  return 0;
}
