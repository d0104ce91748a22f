#include "rw_mesh/tecplot_grid.h"

#include <cstdio>
#include <string>

#include "rw_mesh/input_bounds.h"
#include "rw_mesh/number_scan.h"

int read_line(LineReader *file, std::string_view *line) { return rw_mesh_read_line(file, line); }

namespace {

// Points are addressed with int indices three values apart.
constexpr long long kMaxPoints = 2147483647LL / 3;

// The first three integers of a zone line once every non-digit is a blank.
bool zoneCounts(std::string_view line, long long counts[3]) {
  std::string digits(line);
  for (char &c : digits)
    if (c < '0' || c > '9') c = ' ';
  TextScanner s(digits);
  for (int d = 0; d < 3; ++d) {
    int v = 0;
    if (!s.scan_int(&v)) return false;
    counts[d] = v;
  }
  return true;
}

int readGrid(LineReader *in, StructedMesh *grid, long long counts[3], std::vector<int> *values) {
  std::string_view line;
  if (read_line(in, &line) < 0 || read_line(in, &line) < 0) return -1;
  const bool with_values = values != nullptr && line.find('F') != std::string_view::npos;
  if (read_line(in, &line) < 0 || !zoneCounts(line, counts)) return -1;
  if (counts[0] < 1 || counts[1] < 1 || counts[2] < 1) return -1;
  // Each count fits an int: bounding the first product keeps the second in 64 bits.
  if (counts[0] * counts[1] > kMaxPoints) return -1;
  const long long n = counts[0] * counts[1] * counts[2];
  // Every point has a line of its own, so the file bounds the count.
  const long long left = in->remaining_bytes();
  if (n > kMaxPoints || (left >= 0 && n > left)) return -1;
  std::vector<double> points;
  std::vector<int> ints;
  points.reserve(static_cast<std::size_t>(reserve_bound(in, n, 1)) * 3);
  if (with_values) ints.reserve(points.capacity() / 3);
  // i runs fastest, then j, then k: the file order is the grid's order.
  for (long long p = 0; p < n; ++p) {
    if (read_line(in, &line) < 0) return -1;
    // Values missing from a line stay 0.
    double x[3] = {0.0, 0.0, 0.0};
    TextScanner s(line);
    bool ok = true;
    for (int d = 0; d < 3 && ok; ++d) ok = s.scan_double(&x[d]);
    points.insert(points.end(), x, x + 3);
    if (with_values) {
      int v = 0;
      if (ok) s.scan_int(&v);
      ints.push_back(v);
    }
  }
  grid->points = std::move(points);
  if (values != nullptr) *values = std::move(ints);
  return 0;
}

}  // namespace

int read_format_dat(StructedMesh *grid, int *last_i, int *last_j, int *last_k, const char *path,
                    std::vector<int> *values) {
  long long counts[3] = {0, 0, 0};
  int r = -1;
  LineReader in;
  if (in.open(path) == 0) {
    try {
      r = readGrid(&in, grid, counts, values);
    } catch (const LineTooLong &) {
      r = -1;  // reported below like every other failure
    }
  }
  if (r != 0) {
    std::printf("error opening/reading input file %s \n", path);
    grid->points.clear();
    if (values != nullptr) values->clear();
    *last_i = *last_j = *last_k = -1;
    return -1;
  }
  *last_i = static_cast<int>(counts[0] - 1);
  *last_j = static_cast<int>(counts[1] - 1);
  *last_k = static_cast<int>(counts[2] - 1);
  return 0;
}
