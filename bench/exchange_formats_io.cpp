// Writes and reads back a large tetrahedral grid in the solver exchange
// formats (GAMBIT neutral, Netgen neutral, Netgen volume; CGNS written only)
// and a Tecplot point grid, and prints the times:
//   bench_exchange_formats_io [cells per edge] [work directory]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rw_mesh/cgns_writer.h"
#include "rw_mesh/netgen_neutral.h"
#include "rw_mesh/netgen_volume.h"
#include "rw_mesh/neu_format.h"
#include "rw_mesh/tecplot_grid.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Points are stored flat as x, y, z triples (3 * npoints doubles); tets holds four point indices
// per tetrahedron (4 * ntets ints).
struct Grid {
  int npoints = 0, ntets = 0;
  std::vector<double> points;
  std::vector<int> tets;
};

// n^3 cubes of (n+1)^3 lattice points, six tetrahedra per cube.
Grid tetGrid(int n) {
  Grid g;
  const int m = n + 1;
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < m; ++j)
      for (int i = 0; i < m; ++i) g.points.insert(g.points.end(), {0.1 * i, 0.2 * j, 0.3 * k});
  g.npoints = m * m * m;
  // All six tetrahedra share the cube diagonal from corner 0 to corner 7, so together they fill
  // the cube.
  static const int kTets[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        int c[8];
        // The bits of corner v pick the offsets: bit 0 adds 1 to i, bit 1 to j, and bit 2 to k.
        // For example, v = 6 is (i, j + 1, k + 1).
        for (int v = 0; v < 8; ++v) c[v] = (i + (v & 1)) + m * ((j + ((v >> 1) & 1)) + m * (k + (v >> 2)));
        for (const auto &t : kTets)
          for (int v : t) g.tets.push_back(c[v]);
      }
  // With the default n = 60 this gives 216 000 cubes, 1 296 000 tetrahedra and 61^3 = 226 981
  // points.
  g.ntets = 6 * n * n * n;
  return g;
}

void report(const char *what, std::chrono::steady_clock::time_point t0, int status) {
  std::printf("%-28s %8.3f s (status %d)\n", what, secondsSince(t0), status);
}

}  // namespace

int main(int argc, char **argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 60;
  const std::string dir = argc > 2 ? argv[2] : ".";
  Grid g = tetGrid(n);
  std::printf("%d points, %d tetrahedra\n", g.npoints, g.ntets);
  // These arrays describe every cell as type 10 with four nodes; offsets has ntets + 1 entries
  // with offsets[i] = 4 * i, so cell i spans tets[4i] to tets[4i + 3].
  std::vector<int> offsets(g.ntets + 1), sizes(g.ntets, 4), types(g.ntets, 10);
  for (int i = 0; i <= g.ntets; ++i) offsets[i] = 4 * i;

  const std::string neu = dir + "/bench.neu";
  auto t0 = std::chrono::steady_clock::now();
  // Each status is only printed by report, and the next step runs whatever it was, so a failed
  // write is still followed by a timed read of the same path.
  int r = write_format_neu_simplified_uniform(3, g.npoints, g.points.data(), g.ntets, g.tets.data(), 10, 0, nullptr,
                                              nullptr, nullptr, nullptr, neu.c_str(), 2);
  report("GAMBIT neutral write", t0, r);
  t0 = std::chrono::steady_clock::now();
  neu_mesh_struct record;
  r = read_format_neu_struct(&record, neu.c_str(), 2);
  report("GAMBIT neutral read", t0, r);

  const std::string neung = dir + "/bench.neung";
  t0 = std::chrono::steady_clock::now();
  r = write_format_neutral_netgen(g.npoints, g.points.data(), g.ntets, g.tets.data(), nullptr, 0, nullptr, nullptr,
                                  neung.c_str());
  report("Netgen neutral write", t0, r);
  t0 = std::chrono::steady_clock::now();
  // The read fills its own vectors, so g keeps the grid that later steps write.
  int np = 0, nt = 0, nf = 0;
  std::vector<double> pts;
  std::vector<int> tets, mats, faces, bcs;
  r = read_format_neutral_netgen(&np, &pts, &nt, &tets, &mats, &nf, &faces, &bcs, neung.c_str());
  report("Netgen neutral read", t0, r);

  vol_netgen_mesh_struct vol;
  vol.npoints = g.npoints;
  // The vector assignments give vol its own copies of the grid arrays, so the write below does not
  // touch g.
  vol.points = g.points;
  vol.nvol = g.ntets;
  vol.volConn = g.tets;
  vol.volTypes = types;
  vol.volSizes = sizes;
  vol.volOffsets = offsets;
  const std::string volPath = dir + "/bench.vol";
  t0 = std::chrono::steady_clock::now();
  r = write_format_vol_netgen_mesh_struct(&vol, volPath.c_str());
  report("Netgen volume write", t0, r);
  t0 = std::chrono::steady_clock::now();
  // The read goes back into vol, the same struct that was just written from.
  r = read_format_vol_netgen_mesh_struct(&vol, volPath.c_str());
  report("Netgen volume read", t0, r);

  const std::string cgns = dir + "/bench.cgns";
  t0 = std::chrono::steady_clock::now();
  // CGNS is only written here; no read of it is timed.
  r = write_format_cgns_unstructured_simplified(g.npoints, g.points.data(), 0, nullptr, 0, nullptr, g.ntets,
                                                g.tets.data(), sizes.data(), types.data(), offsets.data(), 0, nullptr,
                                                0, nullptr, cgns.c_str(), 0);
  report("CGNS write", t0, r);

  const std::string dat = dir + "/bench.dat";
  std::FILE *f = std::fopen(dat.c_str(), "w");
  if (f != nullptr) {
    const int m = n + 1;
    // The ordered zone has I = J = K = m in POINT packing, and its point order (i fastest) matches
    // the lattice order of g.points; only the read is timed, not this write.
    std::fprintf(f, "TITLE = \"bench\"\nVARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=%d, J=%d, K=%d, F=POINT\n", m, m, m);
    for (int p = 0; p < g.npoints; ++p)
      std::fprintf(f, "%.10e %.10e %.10e\n", g.points[3 * p], g.points[3 * p + 1], g.points[3 * p + 2]);
    std::fclose(f);
    StructedMesh grid;
    int li = 0, lj = 0, lk = 0;
    t0 = std::chrono::steady_clock::now();
    r = read_format_dat(&grid, &li, &lj, &lk, dat.c_str(), nullptr);
    report("Tecplot grid read", t0, r);
  }
  // All five paths are removed even if a step failed to create its file; std::remove then only
  // returns nonzero.
  for (const std::string &p : {neu, neung, volPath, cgns, dat}) std::remove(p.c_str());
  return 0;
}
