// Reader of Netgen volume mesh files.
#include <cstdio>
#include <string_view>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/input_bounds.h"
#include "rw_mesh/netgen_volume.h"
#include "rw_mesh/node_numbers.h"
#include "rw_mesh/number_scan.h"
#include "src/mesh/mesh_records.h"

namespace {

// The cell type of a volume element of n nodes, or -1 for no such element.
int volumeTypeOfSize(int n) {
  // Only 4, 5, 6 and 8 nodes name a volume element.
  switch (n) {
    case 4: return CELL_TETRA;
    case 5: return CELL_PYRAMID;
    case 6: return CELL_WEDGE;
    case 8: return CELL_HEXAHEDRON;
    default: return -1;
  }
}

// Keeps the parse state of one file: the record being filled, the line counter and the current
// line, whether points have been read, and the running count of skipped identifications. run reads
// section keywords and hands each section to its reader.
class VolReader {
 public:
  VolReader(LineReader *reader, vol_netgen_mesh_struct *record) : rec_(record) {
    volFileInit(&in_);
    in_.reader = reader;
  }
  int run();

 private:
  // The next line that is neither empty nor a comment (empty at the end).
  int next() {
    // An emptied view matches no keyword in run and fails every number scan.
    int n = read_line_skip_comments_vol_netgen(&in_, &text_, &line_);
    if (n < 0) text_ = std::string_view();
    return n;
  }
  int firstInt(int *value) {
    TextScanner s(text_);
    // Only the first integer of the line is read; the rest is ignored.
    return s.scan_int(value) ? 1 : 0;
  }
  int fail(const char *message) {
    rw_mesh_set_error(line_, message);
    return 1;
  }
  // Reads a count line: 0 with the count, else 1 with one of the two failures.
  int readCount(int *count, const char *unreadable, const char *negative) {
    // next's result is not checked, because at the end of the file the emptied line fails firstInt
    // and gives the unreadable message.
    next();
    if (firstInt(count) == 0) return fail(unreadable);
    if (*count < 0) return fail(negative);
    return 0;
  }
  int readDimension();
  int readGeomtype();
  int readSurfaceElements();
  int readVolumeElements();
  int readPoints();
  int skipSection(const char *unreadable, const char *negative, bool end_allowed);
  int skipIdentifications();
  int skipIdentificationTypes();
  int finish();

  volFile in_;
  vol_netgen_mesh_struct *rec_;
  int line_ = 0;
  std::string_view text_;
  bool points_read_ = false;
  long long identified_pairs_ = 0;  // point pairs of skipped identifications
};

int VolReader::readDimension() {
  int dim = 0;
  next();
  if (firstInt(&dim) == 0) return fail("Error reading dimension");
  if (dim < 1 || dim > 3) {
    char message[96];
    std::snprintf(message, sizeof(message), "Unsupported dimension %d, must be 1, 2 or 3", dim);
    return fail(message);
  }
  // Points already read keep the dimension that they were read with.
  if (points_read_ && dim != rec_->dim) return fail("Error reading dimension. Points already read");
  rec_->dim = dim;
  return 0;
}

int VolReader::readGeomtype() {
  int type = 0;
  next();
  if (firstInt(&type) == 0) return fail("Error reading geomtype");
  // 0, 11 and 12 are accepted; the value is checked but not kept.
  if (type != 0 && type != 11 && type != 12) {
    char message[96];
    std::snprintf(message, sizeof(message), "Unsupported geomtype %d, must be 11 or 12", type);
    return fail(message);
  }
  return 0;
}

int VolReader::readSurfaceElements() {
  int count = 0;
  if (readCount(&count, "Error reading surfaceelementsuv", "Error reading surfaceelementsuv. Count cant be negative"))
    return 1;
  // A second surface section replaces the first; the offsets restart from a single 0.
  rec_->nsurf = 0;
  rec_->surfBc.clear();
  rec_->surfSizes.clear();
  rec_->surfConn.clear();
  rec_->surfOffsets.assign(1, 0);
  std::size_t room = static_cast<std::size_t>(reserve_bound(in_.reader, count, 16));
  rec_->surfBc.reserve(room);
  rec_->surfSizes.reserve(room);
  rec_->surfOffsets.reserve(room + 1);
  rec_->surfConn.reserve(room * 3);
  for (int e = 0; e < count; ++e) {
    next();
    WordCursor w(text_);
    int surfnr = 0, bc = 0, domin = 0, domout = 0, n = 0;
    // The surface number, domin and domout are read only to reach the size; text after the node
    // numbers, such as the uv values, is ignored, so surfUV stays empty.
    if (!w.next_int(&surfnr) || !w.next_int(&bc) || !w.next_int(&domin) || !w.next_int(&domout))
      return fail("Error reading surfaceelementsuv");
    if (!w.next_int(&n)) return fail("Error reading surfaceelementsuv. Wrong element size");
    if (n != 3 && n != 4) return fail("Error reading surfaceelementsuv. Wrong element size, must be 3 or 4");
    for (int k = 0; k < n; ++k) {
      int node = 0;
      if (!w.next_int(&node)) return fail("Error reading surfaceelementsuv");
      // Node numbers are not range-checked here, because the points come later in the file; finish
      // checks them.
      rec_->surfConn.push_back(node_from_one(node));
    }
    rec_->surfBc.push_back(bc);
    rec_->surfSizes.push_back(n);
    // The offsets are running totals, for example sizes 3 and 4 give offsets 0, 3, 7.
    rec_->surfOffsets.push_back(rec_->surfOffsets.back() + n);
  }
  // The reservation assumed 3 nodes per element, so any unused space is released here.
  rec_->surfConn.shrink_to_fit();
  rec_->nsurf = count;
  return 0;
}

int VolReader::readVolumeElements() {
  int count = 0;
  if (readCount(&count, "Error reading volumeelements", "Error reading volumeelements. Count cant be negative"))
    return 1;
  rec_->nvol = 0;
  rec_->volSizes.clear();
  rec_->volMat.clear();
  rec_->volTypes.clear();
  rec_->volConn.clear();
  rec_->volOffsets.assign(1, 0);
  std::size_t room = static_cast<std::size_t>(reserve_bound(in_.reader, count, 12));
  rec_->volSizes.reserve(room);
  rec_->volMat.reserve(room);
  rec_->volTypes.reserve(room);
  rec_->volOffsets.reserve(room + 1);
  rec_->volConn.reserve(room * 4);
  for (int e = 0; e < count; ++e) {
    next();
    WordCursor w(text_);
    // Eight entries cover the largest element that volumeTypeOfSize accepts.
    int material = 0, n = 0, listed[8];
    if (!w.next_int(&material)) return fail("Error reading volumeelements");
    if (!w.next_int(&n)) return fail("Error reading volumeelements. Wrong element size");
    const int type = volumeTypeOfSize(n);
    if (type < 0) return fail("Error reading volumeelements. Wrong element size, must be 4, 5, 6 or 8");
    for (int k = 0; k < n; ++k) {
      if (!w.next_int(&listed[k])) return fail("Error reading volumeelements");
      listed[k] = node_from_one(listed[k]);
    }
    const int *order = vol_netgen_node_order(type);
    // Example: a tetra listed {a,b,c,d} is stored as {a,b,d,c}; a hexahedron listed 0..7 is stored
    // as 0,3,2,1,4,7,6,5.
    for (int k = 0; k < n; ++k) rec_->volConn.push_back(listed[order != nullptr ? order[k] : k]);
    rec_->volMat.push_back(material);
    rec_->volTypes.push_back(type);
    rec_->volSizes.push_back(n);
    rec_->volOffsets.push_back(rec_->volOffsets.back() + n);
  }
  rec_->nvol = count;
  return 0;
}

int VolReader::readPoints() {
  int count = 0;
  if (readCount(&count, "Error reading points", "Error reading points. Count cant be negative")) return 1;
  const int dim = rec_->dim;
  rec_->npoints = 0;
  rec_->points.clear();
  // The dim in force when the section starts fixes how many values each point keeps.
  rec_->points.reserve(static_cast<std::size_t>(reserve_bound(in_.reader, count, 2 * dim)) * dim);
  for (int i = 0; i < count; ++i) {
    double x[3];
    // Running out of lines fails like a bad number.
    bool ok = next() >= 0;
    TextScanner values(text_);
    for (int d = 0; d < dim && ok; ++d) ok = values.scan_double(&x[d]);
    if (!ok) return fail("Error reading points");
    // Only dim values are kept, so with dim 2 the line "1 2 3" stores 1 and 2.
    rec_->points.insert(rec_->points.end(), x, x + dim);
  }
  rec_->npoints = count;
  points_read_ = true;
  return 0;
}

// A section of `count` lines that is not kept.
int VolReader::skipSection(const char *unreadable, const char *negative, bool end_allowed) {
  int count = 0;
  if (readCount(&count, unreadable, negative)) return 1;
  for (int i = 0; i < count; ++i)
    if (next() < 0) return end_allowed ? 0 : fail(unreadable);
  return 0;
}

// Pairs of points that Netgen keeps matched between close or periodic
// surfaces, one pair and its kind a line. The mesh record has no place for
// them.
int VolReader::skipIdentifications() {
  int count = 0;
  if (readCount(&count, "Error reading identifications", "Error reading identifications. Count cant be negative"))
    return 1;
  for (int i = 0; i < count; ++i)
    if (next() < 0) return fail("Error reading identifications");
  // The total is used only for the message that finish prints.
  identified_pairs_ += count;
  return 0;
}

// The kind of each identification, all on one line.
int VolReader::skipIdentificationTypes() {
  int count = 0;
  if (readCount(&count, "Error reading identificationtypes",
                "Error reading identificationtypes. Count cant be negative"))
    return 1;
  if (count == 0) return 0;
  // All count kinds must be on this one line, and they are checked as integers only.
  if (next() < 0) return fail("Error reading identificationtypes");
  TextScanner kinds(text_);
  for (int i = 0, kind = 0; i < count; ++i)
    if (!kinds.scan_int(&kind)) return fail("Error reading identificationtypes");
  return 0;
}

// Every element must name existing points. The points come last in the
// file, so this is known only at its end and belongs to no single line.
int VolReader::finish() {
  // Both connectivity arrays are checked against the final point count. Surfaces are checked
  // first, so their message is the one reported when both fail.
  auto inRange = [this](const std::vector<int> &conn) {
    for (int node : conn)
      if (node < 0 || node >= rec_->npoints) return false;
    return true;
  };
  const char *message = !inRange(rec_->surfConn)  ? "Error reading surfaceelementsuv. Wrong point number"
                        : !inRange(rec_->volConn) ? "Error reading volumeelements. Wrong point number"
                                                  : nullptr;
  if (message == nullptr) {
    // The note goes to standard output, and only on success.
    if (identified_pairs_ > 0) std::printf("Skipped %lld identified point pairs\n", identified_pairs_);
    return 0;
  }
  rw_mesh_set_error(0, message);
  return 1;
}

int VolReader::run() {
  next();
  // The first line that is neither empty nor a comment must be exactly mesh3d.
  if (text_ != "mesh3d") return fail("Incorrect header section, must be mesh3d");
  for (;;) {
    next();
    const std::string_view s = text_;
    int r = 0;
    if (s == "dimension") {
      r = readDimension();
    } else if (s == "geomtype") {
      r = readGeomtype();
    } else if (s == "surfaceelements" || s == "surfaceelementsgi" ||
               s == "surfaceelementsuv") {
      r = readSurfaceElements();
    } else if (s == "volumeelements") {
      r = readVolumeElements();
    } else if (s == "points") {
      r = readPoints();
    } else if (s == "edgesegmentsgi2") {
      r = skipSection("Error reading edgesegmentsgi2", "Error reading edgesegmentsgi2. Count cant be negative",
                      false);
    } else if (s == "materials") {
      r = skipSection("Error reading materials", "Error reading materials. Count cant be negative", true);
    } else if (s == "bcnames") {
      r = skipSection("Error reading bcnames", "Error reading bcnames. Count cant be negative", true);
    } else if (s == "cd2names") {
      // cd2names reports its failures with the bcnames messages.
      r = skipSection("Error reading bcnames", "Error reading bcnames. Count cant be negative", false);
    } else if (s == "face_colours") {
      r = skipSection("Error reading face_colours", "Error reading face_colours. Count cant be negative", true);
    } else if (s == "pointelements") {
      r = skipSection("Error reading pointelements", "Error reading pointelements. Count cant be negative",
                      false);
    } else if (s == "identifications") {
      r = skipIdentifications();
    } else if (s == "identificationtypes") {
      r = skipIdentificationTypes();
    } else if (s == "endmesh") {
      // endmesh is the only way run ends with success.
      return finish();
    } else {
      std::printf("Unknown section `%.*s`\n", static_cast<int>(s.size()), s.data());
      return fail("Unknown section");
    }
    if (r != 0) return r;
  }
}

}  // namespace

int read_format_vol_netgen_mesh_struct(vol_netgen_mesh_struct *record, const char *path) {
  return _read_format_vol_netgen_mesh_struct(record, path, 0);
}

int _read_format_vol_netgen_mesh_struct(vol_netgen_mesh_struct *record, const char *path, int compressed) {
  rw_mesh_enter_file(path);
  // The record is reset before anything else, so after a failure it holds defaults or whatever was
  // read up to that point.
  vol_netgen_mesh_struct_free(record);
  if (compressed != 0) {
    rw_mesh_set_error(0, "ZLIB disabled, GZ unsupported");
    return 1;
  }
  LineReader in;
  if (in.open(path) != 0) {
    rw_mesh_set_error(0, "Can't find file");
    return 1;
  }
  VolReader reader(&in, record);
  return format_read_guarded(1, [&] { return reader.run(); });
}
