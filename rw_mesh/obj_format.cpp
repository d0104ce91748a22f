/*
 * Reads and writes Wavefront OBJ geometry. read_format_obj hands each line to readLines, which
 * sends "v", "f" and "s" lines to readVertex, readFace and readSmoothingGroup; all of them append
 * to one ObjData, whose vectors reach the caller only after the whole file was read. A positive
 * face reference to a vertex that comes later is accepted while reading and checked once at the
 * end through maxForward. write_format_obj writes points as "v" lines and cells as "f" lines with
 * indices counted from 1.
 */
#include "rw_mesh/obj_format.h"

#include <climits>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/string_ops.h"
#include "rw_mesh/text_writer.h"

namespace {

// Face f's 0-based nodes are nodes[offsets[f]] up to nodes[offsets[f + 1]], and groups[f] is its
// smoothing group; points holds x, y, z for each vertex.
struct ObjData {
  std::vector<double> points;
  std::vector<int> nodes;
  std::vector<int> offsets{0};
  std::vector<int> groups;
  int group = 0;       // current smoothing group
  int maxForward = 0;  // largest positive reference met
  int maxForwardLine = 0;
  int npoints() const { return static_cast<int>(points.size() / 3); }
};

bool readVertex(std::string_view rest, int line, ObjData *obj) {
  TextScanner scan(rest);
  double v[4];
  int n = 0;
  while (n < 4 && scan.scan_double(&v[n])) ++n;
  // Fewer than three numbers fail; a fourth (weight) is read but not kept. The INT_MAX test keeps
  // npoints() within int.
  if (n < 3 || obj->npoints() == INT_MAX) {
    rw_mesh_set_error(line, "Error reading vertix");
    return false;
  }
  obj->points.insert(obj->points.end(), v, v + 3);
  return true;
}

bool readFace(std::string_view rest, int line, ObjData *obj) {
  int count = string_count_of_words(rest);
  // Each word is one reference. An empty face fails, and the node total must stay within INT_MAX
  // so that every offset fits in an int.
  if (count < 1 || obj->nodes.size() + count > static_cast<std::size_t>(INT_MAX)) {
    rw_mesh_set_error(line, "Error reading face");
    return false;
  }
  WordCursor words(rest);
  for (int k = 0; k < count; ++k) {
    int v = 0;
    // next_int takes the number at the front of the word, so "7/2/5" gives vertex 7.
    if (!words.next_int(&v)) {
      rw_mesh_set_error(line, "Error reading face");
      return false;
    }
    if (v == 0) {
      rw_mesh_set_error(line, "Error reading surface. Zero vertex index");
      return false;
    }
    // Negative references count back from the vertices read so far: with 3 points, -1 gives node 2
    // and -4 gives -1, which is refused below. Positive ones are not bounded here, because the
    // vertex may come later in the file.
    int node = v > 0 ? v - 1 : obj->npoints() + v;
    if (node < 0) {
      rw_mesh_set_error(line, "Error reading face. Vertex index out of range");
      return false;
    }
    if (v > obj->maxForward) {
      obj->maxForward = v;
      obj->maxForwardLine = line;
    }
    obj->nodes.push_back(node);
  }
  obj->offsets.push_back(static_cast<int>(obj->nodes.size()));
  obj->groups.push_back(obj->group);
  return true;
}

// The rest of an "s" line: an integer, or "off" (smoothing switched off),
// which is group 0.
bool readSmoothingGroup(WordCursor words, int *group) {
  // An integer after "s" (white space skipped) is the group; otherwise the next word must be
  // "off", so "s" alone or "s x" fails.
  if (TextScanner(words.rest).scan_int(group)) return true;
  std::string_view word;
  if (!words.next(&word) || word != "off") return false;
  *group = 0;
  return true;
}

bool readLines(LineReader *in, ObjData *obj) {
  std::string_view line;
  while (read_line_trim(in, &line) >= 0) {
    const int number = in->line_number();
    // Blank and comment lines are skipped, and so are lines whose first word is not "v", "f" or
    // "s".
    if (line.empty() || line[0] == '#') continue;
    WordCursor words(line);
    std::string_view word;
    words.next(&word);
    if (word == "v") {
      if (!readVertex(words.rest, number, obj)) return false;
    } else if (word == "f") {
      if (!readFace(words.rest, number, obj)) return false;
    } else if (word == "s" && !readSmoothingGroup(words, &obj->group)) {
      rw_mesh_set_error(number, "Error reading surface");
      return false;
    }
  }
  // References to vertices that the file never gives.
  if (obj->maxForward > obj->npoints()) {
    rw_mesh_set_error(obj->maxForwardLine, "Error reading face. Vertex index out of range");
    return false;
  }
  return true;
}

}  // namespace

int read_format_obj(int *npoints, std::vector<double> *points, int *nfaces, std::vector<int> *faceNodes,
                    std::vector<int> *faceOffsets, std::vector<int> *faceGroups, const char *path) {
  LineReader in;
  if (format_open_reader(&in, path) != 0) return 1;
  ObjData obj;
  if (format_read_guarded(1, [&] { return readLines(&in, &obj) ? 0 : 1; }) != 0) return 1;
  int faces = static_cast<int>(obj.groups.size());
  // With no faces the offsets are handed back empty rather than as {0}.
  if (faces == 0) obj.offsets.clear();
  if (npoints) *npoints = obj.npoints();
  if (points) *points = std::move(obj.points);
  if (nfaces) *nfaces = faces;
  if (faceNodes) *faceNodes = std::move(obj.nodes);
  if (faceOffsets) *faceOffsets = std::move(obj.offsets);
  if (faceGroups) *faceGroups = std::move(obj.groups);
  return 0;
}

int write_format_obj(int npoints, const double *points, int ncells, const int *connectivity, const int *offsets,
                     const char *path) {
  FilePtr file = format_open(path, "w");
  if (!file) return 1;
  TextWriter out(file.get());
  // Each vertex gets six decimals and a trailing weight 1.0; a negative npoints writes none.
  for (std::size_t i = 0; i < static_cast<std::size_t>(npoints > 0 ? npoints : 0); ++i) {
    out.put("v ");
    for (int c = 0; c < 3; ++c) {
      out.put_fixed(points[3 * i + c], 6);
      out.put_char(' ');
    }
    out.put("1.0\n");
  }
  for (int c = 0; c < ncells; ++c) {
    out.put_char('f');
    for (int k = offsets[c]; k < offsets[c + 1]; ++k) {
      out.put_char(' ');
      // Nodes are stored from 0 and written from 1.
      out.put_int(connectivity[k] + 1);
    }
    out.put_char('\n');
  }
  return format_finish_write(std::move(file), &out);
}
