/*
 * Reads and writes the Netgen neutral mesh text: a point count and coordinate lines, then
 * tetrahedra and then boundary faces. Each of those two groups is a count followed by one line per
 * item: a label and its point numbers. On reading, readFile drives one NeutralReader over a single
 * LineReader in the file's fixed order, filling local buffers that read_format_neutral_netgen
 * hands to the caller only after the whole read succeeded. Writing produces the same layout
 * through a TextWriter. Both directions turn point numbers between 0-based and 1-based, and both
 * reorder tetrahedron nodes through fileOrder.
 */
#include "rw_mesh/netgen_neutral.h"

#include <cstdio>
#include <string_view>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/input_bounds.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/text_writer.h"

namespace {

// Netgen lists a tetrahedron with its first face turned away from the fourth
// node, the opposite of the cell order kept in memory: the third and fourth
// point numbers change places on reading and on writing alike.
constexpr int kTetraOrder[4] = {0, 1, 3, 2};
// Faces keep their order; only the tetrahedra are reordered.
constexpr int kFaceOrder[3] = {0, 1, 2};

// Any width other than 4 gets the three-entry identity order, so callers pass only 4 or 3.
const int *fileOrder(int width) { return width == 4 ? kTetraOrder : kFaceOrder; }

// One group of items of the file: a label and `width` point numbers each.
struct Group {
  // The count as read; when it is zero or negative no items are read and the caller's outputs for
  // this group stay as they were.
  int count = 0;
  // width entries per item, in memory order.
  std::vector<int> nodes;   // point numbers from 0
  std::vector<int> labels;  // material or condition per item
};

class NeutralReader {
 public:
  explicit NeutralReader(LineReader *in) : in_(in) {}
  // The message is tied to the current line number; 3 is the read-failure code that readFile
  // passes up unchanged.
  int fail(const char *message) {
    rw_mesh_set_error(line_, message);
    return 3;
  }
  // A count line (empty lines before it skipped); false when it holds no number.
  bool readCount(int *count) {
    // read_line_skip_null advances line_ itself; a negative result means the file ended, which the
    // caller reports as an unreadable count.
    if (read_line_skip_null(in_, &text_, &line_) < 0) return false;
    TextScanner s(text_);
    return s.scan_int(count);
  }
  int readPoints(int count, std::vector<double> *points);
  int readItems(Group *group, int width, int npoints, const char *unreadable, const char *wrong_point);

 private:
  // The next line, whatever it holds (empty at the end of the file).
  TextScanner dataLine() {
    // Only a successful read advances the counter, so a failure at the end of the file is reported
    // at the last line read.
    if (read_line_trim(in_, &text_) >= 0) ++line_;
    return TextScanner(text_);
  }

  LineReader *in_;
  int line_ = 0;
  std::string_view text_;
};

int NeutralReader::readPoints(int count, std::vector<double> *points) {
  points->reserve(static_cast<std::size_t>(reserve_bound(in_, count, 6)) * 3);
  for (int i = 0; i < count; ++i) {
    TextScanner s = dataLine();
    double x[3];
    // A missing or non-numeric coordinate fails the whole read; text after the third number is not
    // looked at.
    if (!s.scan_double(&x[0]) || !s.scan_double(&x[1]) || !s.scan_double(&x[2])) return fail("Can't read points");
    points->insert(points->end(), x, x + 3);
  }
  return 0;
}

int NeutralReader::readItems(Group *group, int width, int npoints, const char *unreadable,
                             const char *wrong_point) {
  std::size_t room = static_cast<std::size_t>(reserve_bound(in_, group->count, 2 * (width + 1)));
  group->nodes.reserve(room * width);
  group->labels.reserve(room);
  const int *order = fileOrder(width);
  for (int i = 0; i < group->count; ++i) {
    TextScanner s = dataLine();
    // v[0] is the label and v[1..width] are the point numbers as listed, so width can be at most
    // 4.
    int v[5];
    for (int k = 0; k <= width; ++k)
      if (!s.scan_int(&v[k])) return fail(unreadable);
    group->labels.push_back(v[0]);
    for (int k = 0; k < width; ++k) {
      // Example: the tetra line "7 1 2 3 4" gives v = {7,1,2,3,4}; the order {0,1,3,2} takes v[1],
      // v[2], v[4], v[3], which are stored as 0, 1, 3, 2.
      const int point = v[1 + order[k]];
      // File numbers run from 1 to npoints; with no points every item fails here.
      if (point < 1 || point > npoints) return fail(wrong_point);
      group->nodes.push_back(point - 1);
    }
  }
  return 0;
}

int readFile(LineReader *file, int *npoints, std::vector<double> *points, Group *tets, Group *faces) {
  NeutralReader in(file);
  if (!in.readCount(npoints)) return in.fail("Can't read count of points");
  if (*npoints > 0 && in.readPoints(*npoints, points) != 0) return 3;
  // A negative point count reads no points and counts as zero for the range checks.
  const int np = *npoints > 0 ? *npoints : 0;
  if (!in.readCount(&tets->count)) return in.fail("Can't read count of tetras");
  if (tets->count > 0 && in.readItems(tets, 4, np, "Can't read tetras", "Wrong point number in tetras") != 0)
    return 3;
  if (!in.readCount(&faces->count)) return in.fail("Can't read count of boundary faces");
  if (faces->count > 0 &&
      in.readItems(faces, 3, np, "Can't read boundary faces", "Wrong point number in boundary faces") != 0)
    return 3;
  return 0;
}

template <typename T>
void handOver(std::vector<T> *out, std::vector<T> &value) {
  if (out != nullptr) *out = std::move(value);
}

// A count line, then per item its label (0 without labels) and its point
// numbers from 1, in the file's order.
void writeItems(TextWriter &out, int count, const int *nodes, const int *labels, int width) {
  out.put_int(count);
  out.put_char('\n');
  const int *order = fileOrder(width);
  for (int i = 0; i < count; ++i) {
    // Without labels every item is written with label 0.
    out.put_int(labels != nullptr ? labels[i] : 0);
    for (int k = 0; k < width; ++k) {
      out.put_char(' ');
      // Example: stored tetra nodes {0,1,3,2} are picked in the order 0, 1, 2, 3 and written as "1
      // 2 3 4", undoing the swap made on reading.
      out.put_int(nodes[width * i + order[k]] + 1);
    }
    out.put_char('\n');
  }
}

}  // namespace

int read_format_neutral_netgen(int *npoints, std::vector<double> *points, int *ntets, std::vector<int> *tets,
                               std::vector<int> *tet_materials, int *nfaces, std::vector<int> *faces,
                               std::vector<int> *face_conditions, const char *path) {
  rw_mesh_enter_file(path);
  LineReader in;
  if (in.open(path) != 0) {
    rw_mesh_set_error(0, "Can't find file");
    return 1;
  }
  int np = 0;
  std::vector<double> pts;
  Group tet_group, face_group;
  int r = format_read_guarded(1, [&] { return readFile(&in, &np, &pts, &tet_group, &face_group); });
  if (r != 0) return r;
  // Each output is set only when its group's count is positive; handOver moves the buffer out,
  // emptying the local vector.
  if (np > 0) {
    if (npoints != nullptr) *npoints = np;
    handOver(points, pts);
  }
  if (tet_group.count > 0) {
    if (ntets != nullptr) *ntets = tet_group.count;
    handOver(tets, tet_group.nodes);
    handOver(tet_materials, tet_group.labels);
  }
  if (face_group.count > 0) {
    if (nfaces != nullptr) *nfaces = face_group.count;
    handOver(faces, face_group.nodes);
    handOver(face_conditions, face_group.labels);
  }
  return 0;
}

int write_format_neutral_netgen(int npoints, const double *points, int ntets, const int *tets,
                                const int *tet_materials, int nfaces, const int *faces,
                                const int *face_conditions, const char *path) {
  rw_mesh_enter_file(path);
  // Mode "w" truncates any existing file.
  std::FILE *file = std::fopen(path, "w");
  if (file == nullptr) {
    rw_mesh_set_error(0, "Can't find file");
    return 1;
  }
  bool written = false;
  {
    TextWriter out(file);
    out.put_int(npoints);
    out.put_char('\n');
    for (int i = 0; i < npoints; ++i) {
      for (int d = 0; d < 3; ++d) {
        if (d > 0) out.put_char(' ');
        out.put_fixed(points[3 * i + d], 6);
      }
      out.put_char('\n');
    }
    writeItems(out, ntets, tets, tet_materials, 4);
    writeItems(out, nfaces, faces, face_conditions, 3);
    written = out.flush();
  }
  // A failed flush and a failed close both give the same write error; the file may then hold part
  // of the mesh.
  if (std::fclose(file) != 0 || !written) {
    rw_mesh_set_error(0, "Can't write file");
    return 1;
  }
  return 0;
}
