#include "rw_mesh/obj_format.h"

#include <climits>
#include <cstring>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/text_output.h"
#include "rw_mesh/word_cursor.h"

namespace {

struct ObjData {
  std::vector<double> points;
  std::vector<int> nodes;
  std::vector<int> offsets{0};
  std::vector<int> groups;
  int group = 0;         // current smoothing group
  int maxForward = 0;    // largest positive reference met
  int maxForwardLine = 0;
  int npoints() const { return static_cast<int>(points.size() / 3); }
};

bool readVertex(const char *rest, int line, ObjData *obj) {
  double v[4];
  if (scan_doubles(rest, v, 4) < 3 || obj->npoints() == INT_MAX) {
    rw_mesh_set_error(line, "Error reading vertix");
    return false;
  }
  obj->points.insert(obj->points.end(), v, v + 3);
  return true;
}

bool readFace(char *rest, int line, ObjData *obj) {
  int count = words_left(rest);
  if (count < 1 || obj->nodes.size() + count > static_cast<std::size_t>(INT_MAX)) {
    rw_mesh_set_error(line, "Error reading face");
    return false;
  }
  for (char *word; (word = next_word(rest)) != nullptr;) {
    int v = 0;
    if (!word_to_int(word, &v)) {
      rw_mesh_set_error(line, "Error reading face");
      return false;
    }
    if (v == 0) {
      rw_mesh_set_error(line, "Error reading surface. Zero vertex index");
      return false;
    }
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

bool readLines(std::FILE *file, ObjData *obj) {
  char line[1024];
  int number = 0;
  while (read_line_trim(file, line) >= 0) {
    ++number;
    if (line[0] == '\0' || line[0] == '#') continue;
    char *rest = line;
    const char *word = next_word(rest);
    if (std::strcmp(word, "v") == 0) {
      if (!readVertex(rest, number, obj)) return false;
    } else if (std::strcmp(word, "f") == 0) {
      if (!readFace(rest, number, obj)) return false;
    } else if (std::strcmp(word, "s") == 0 && !word_to_int(rest, &obj->group)) {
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
  FilePtr file = format_open(path, "r");
  if (!file) return 1;
  ObjData obj;
  if (!readLines(file.get(), &obj)) return 1;
  int faces = static_cast<int>(obj.groups.size());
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
  TextOutput out(file.get());
  for (std::size_t i = 0; i < static_cast<std::size_t>(npoints > 0 ? npoints : 0); ++i) {
    out.str("v ");
    out.lf(points[3 * i]);
    out.ch(' ');
    out.lf(points[3 * i + 1]);
    out.ch(' ');
    out.lf(points[3 * i + 2]);
    out.str(" 1.0\n");
  }
  for (int c = 0; c < ncells; ++c) {
    out.ch('f');
    for (int k = offsets[c]; k < offsets[c + 1]; ++k) {
      out.ch(' ');
      out.d(connectivity[k] + 1);
    }
    out.ch('\n');
  }
  return format_finish_write(std::move(file), &out);
}
