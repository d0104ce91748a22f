// Times mesh_converter on a generated ASCII legacy VTK file of about two
// million tetrahedra (about 80 MB): VTK to MESH and VTK to VTK.
//   bench_convert [cells_per_side] [work_dir]
// Prints the input size, wall time, CPU time (user + system), MB/s of input
// and peak memory.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A block of n x n x n cubes, each split into six tetrahedra.
void writeVtk(const std::string &path, int n) {
  std::FILE *f = std::fopen(path.c_str(), "w");
  if (!f) {
    std::perror(path.c_str());
    std::exit(1);
  }
  const int np = n + 1;
  const long npoints = static_cast<long>(np) * np * np, ncells = 6L * n * n * n;
  std::fprintf(f, "# vtk DataFile Version 3.0\nbenchmark block\nASCII\nDATASET UNSTRUCTURED_GRID\n");
  std::fprintf(f, "POINTS %ld double\n", npoints);
  for (int k = 0; k < np; ++k)
    for (int j = 0; j < np; ++j)
      for (int i = 0; i < np; ++i) std::fprintf(f, "%.16g %.16g %.16g\n", i * 0.1, j * 0.1 + 1e-3 * i, k * 0.1);
  std::fprintf(f, "CELLS %ld %ld\n", ncells, 5 * ncells);
  auto id = [np](int i, int j, int k) { return i + np * (j + np * k); };
  static const int tets[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        int c[8];
        for (int b = 0; b < 8; ++b) c[b] = id(i + (b & 1), j + ((b >> 1) & 1), k + ((b >> 2) & 1));
        for (const auto &t : tets) std::fprintf(f, "4 %d %d %d %d\n", c[t[0]], c[t[1]], c[t[2]], c[t[3]]);
      }
  std::fprintf(f, "CELL_TYPES %ld\n", ncells);
  for (long c = 0; c < ncells; ++c) std::fputs("10\n", f);
  std::fclose(f);
}

void run(const std::string &program, const std::string &in, const std::string &out, double megabytes) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
    execl(program.c_str(), "mesh_converter", in.c_str(), out.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // CPU time of the child (user + system): on a loaded machine the wall time
  // also counts the time the converter waited for a core.
  const auto cpu = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  const double user = cpu(usage.ru_utime), system = cpu(usage.ru_stime);
  std::printf("%-28s status %d  wall %6.2f s  %7.1f MB/s  cpu %6.2f s (user %.2f sys %.2f)  %7.1f MB/s cpu  "
              "peak %7.1f MB\n",
              (std::filesystem::path(in).filename().string() + " -> " + std::filesystem::path(out).filename().string()).c_str(),
              WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds, megabytes / seconds, user + system, user, system,
              megabytes / (user + system), usage.ru_maxrss / 1024.0);
}

}  // namespace

int main(int argc, char **argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 70;
  const std::string dir = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  const std::string program =
      (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "mesh_converter").string();
  const std::string big = dir + "/big.vtk";
  writeVtk(big, n);
  const double mb = std::filesystem::file_size(big) / 1e6;
  std::printf("input %s: %.1f MB, %d tetrahedra\n", big.c_str(), mb, 6 * n * n * n);
  run(program, big, dir + "/big.mesh", mb);
  run(program, big, dir + "/big_out.vtk", mb);
  if (!std::getenv("KEEP_BENCH_FILES")) std::filesystem::remove(big);
  std::filesystem::remove(dir + "/big.mesh");
  std::filesystem::remove(dir + "/big_out.vtk");
  return 0;
}
