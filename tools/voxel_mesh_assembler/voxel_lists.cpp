#include "tools/voxel_mesh_assembler/voxel_lists.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ios>

#include "rw_mesh/line_reader.h"
#include "rw_mesh/number_scan.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/point_gluing.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"

namespace voxel_mesh_assembler {

namespace {

constexpr int kSlot = 8;         // connectivity entries of every cell
constexpr int kCellFields = 12;  // integers of a cell record

enum class ReadText { kRead, kUnreadable, kTooLong };

// Reads the whole list. A regular file is read up to its size; any other
// stream (a pipe, a device) no further than the line readers' bound, so that
// a stream that never ends is refused instead of filling memory. A directory
// opens but cannot be read.
ReadText readText(const std::string &path, std::string *text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadText::kUnreadable;
  std::error_code error;
  const std::filesystem::path file(path);
  const bool regular = std::filesystem::is_regular_file(file, error);
  const std::int64_t size = regular ? static_cast<std::int64_t>(std::filesystem::file_size(file, error)) : 0;
  const std::int64_t bound = std::max<std::int64_t>(error ? 0 : size, LineReader::max_line_bytes());
  try {
    char chunk[1 << 16];
    while (in.read(chunk, sizeof(chunk)) || in.gcount() > 0) {
      if (static_cast<std::int64_t>(text->size()) + in.gcount() > bound) return ReadText::kTooLong;
      text->append(chunk, static_cast<size_t>(in.gcount()));
    }
  } catch (const std::ios_base::failure &) {
    return ReadText::kUnreadable;
  }
  return in.bad() ? ReadText::kUnreadable : ReadText::kRead;
}

// False, with the failure printed, when the list cannot be taken in whole.
bool loadList(const std::string &path, std::string *text) {
  switch (readText(path, text)) {
    case ReadText::kRead: return true;
    case ReadText::kUnreadable: report_open_error(path.c_str()); return false;
    case ReadText::kTooLong:
      std::printf("error reading file %s: longer than %lld bytes\n", path.c_str(),
                  static_cast<long long>(LineReader::max_line_bytes()));
      return false;
  }
  return false;
}

}  // namespace

int readVertexList(UnstructedMesh *mesh, int count, const std::string &path) {
  std::string text;
  if (!loadList(path, &text)) return 1;
  // Points arrive one record at a time, so a count larger than the file
  // holds allocates nothing it cannot fill.
  std::vector<double> points;
  TextScanner scan(text);
  for (int k = 0; k < count; ++k) {
    int number = 0;
    double xyz[3];
    if (!scan.scan_int(&number) || !scan.scan_double(&xyz[0]) || !scan.scan_double(&xyz[1]) ||
        !scan.scan_double(&xyz[2])) {
      std::printf("error reading file %s: vertex record %d of %d is missing or incomplete\n", path.c_str(), k + 1,
                  count);
      return 1;
    }
    points.insert(points.end(), xyz, xyz + 3);
  }
  mesh->points = std::move(points);
  mesh->npoints = count;
  return 0;
}

int readCellList(UnstructedMesh *mesh, int count, const std::string &path) {
  std::string text;
  if (!loadList(path, &text)) return 1;
  std::vector<int> cells, types, sizes;
  TextScanner scan(text);
  for (int c = 0; c < count; ++c) {
    int field[kCellFields];
    for (int f = 0; f < kCellFields; ++f) {
      if (!scan.scan_int(&field[f])) {
        std::printf("error reading file %s: cell record %d of %d is missing or incomplete\n", path.c_str(), c + 1,
                    count);
        return 1;
      }
    }
    const int *vertex = field + 1;
    const bool quad = vertex[4] == 0 && vertex[5] == 0 && vertex[6] == 0 && vertex[7] == 0;
    const int size = quad ? 4 : 8;
    for (int k = 0; k < size; ++k) {
      if (vertex[k] < 1 || vertex[k] > mesh->npoints) {
        std::printf("error reading file %s: cell record %d names vertex %d outside 1..%d\n", path.c_str(), c + 1,
                    vertex[k], mesh->npoints);
        return 1;
      }
    }
    for (int k = 0; k < kSlot; ++k) cells.push_back(k < size ? vertex[k] - 1 : -1);
    types.push_back(quad ? CELL_QUAD : CELL_VOXEL);
    sizes.push_back(size);
  }
  mesh->ncells = count;
  mesh->cells = std::move(cells);
  mesh->cell_types = std::move(types);
  mesh->cell_sizes = std::move(sizes);
  mesh->cell_offsets.resize(static_cast<size_t>(count) + 1);
  for (int c = 0; c <= count; ++c) mesh->cell_offsets[c] = kSlot * c;
  return 0;
}

int run(int nvertices, int ncells, const std::string &vertexFile, const std::string &cellFile,
        const std::string &fileOut) {
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (readVertexList(&mesh, nvertices, vertexFile) != 0) return 1;
  if (readCellList(&mesh, ncells, cellFile) != 0) return 1;
  std::puts("gluing");
  gluingPointsUnstructedMesh(&mesh, 1e-6, 2);
  std::puts("writing");
  if (write_mesh_format_file(&mesh, fileOut.c_str()) != 0) {
    report_write_error(fileOut.c_str());
    return 1;
  }
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}

}  // namespace voxel_mesh_assembler
