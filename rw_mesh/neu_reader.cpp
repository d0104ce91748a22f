// Reader of GAMBIT neutral files.
#include <string_view>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/input_bounds.h"
#include "rw_mesh/neu_format.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/string_ops.h"
#include "src/mesh/cell_faces.h"

namespace {

// Sections close with a line equal to this text. expectEnd and skipSection need the whole line to
// match, while run also accepts it with blanks around it.
constexpr std::string_view kEnd = "ENDOFSECTION";

// VTK cell type of each NTYPE; NTYPE 1 (edge) is not read.
int vtkTypeOfNeu(int ntype) {
  // The table is indexed by NTYPE. NTYPE 0 or 1, or any NTYPE outside 0..7, gives -1, which
  // readCell reports as an unknown cell type. For example, NTYPE 6 gives CELL_TETRA.
  static const int table[8] = {-1, -1, CELL_QUAD, CELL_TRIANGLE, CELL_VOXEL, CELL_WEDGE, CELL_TETRA, CELL_PYRAMID};
  return (ntype >= 0 && ntype < 8) ? table[ntype] : -1;
}

// A fixed column: at most `width` characters taken off the front of a line.
std::string_view takeColumn(std::string_view *rest, std::size_t width) {
  // substr clamps to what is left, so a short line gives a shorter column. Callers that need the
  // full width check column.size() themselves.
  std::string_view column = rest->substr(0, width);
  rest->remove_prefix(column.size());
  return column;
}

// "%d" on a column.
bool columnInt(std::string_view column, int *value) {
  // Leading blanks are skipped, and anything after the number is ignored. A blank or empty column
  // fails.
  TextScanner s(column);
  return s.scan_int(value);
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::size_t leadingSpace(std::string_view text) {
  std::size_t k = 0;
  while (k < text.size() && isSpace(text[k])) ++k;
  return k;
}

// "%<width>d" and "%<width>lf" within a scan of a line: white space skipped,
// then the number taken from at most `width` characters.
bool scanInt(std::string_view *rest, std::size_t width, int *value) {
  // Blanks before the number do not count toward the width. For example, width 10 on "   42   7"
  // skips three blanks, reads 42 and leaves "   7".
  std::size_t k = leadingSpace(*rest);
  std::size_t used = parse_int_prefix(rest->substr(k, width), value);
  if (used == 0) return false;
  rest->remove_prefix(k + used);
  return true;
}

bool scanDouble(std::string_view *rest, std::size_t width, double *value) {
  std::size_t k = leadingSpace(*rest);
  std::size_t used = parse_double_prefix(rest->substr(k, width), value);
  if (used == 0) return false;
  rest->remove_prefix(k + used);
  return true;
}

// The first field of a section line ("%20c"), trimmed; false for an empty line.
bool leadingName(std::string_view line, std::size_t width, std::string_view *name) {
  // A line shorter than the width is trimmed whole.
  if (line.empty()) return false;
  *name = string_trim_view(line.substr(0, width));
  return true;
}

bool isBlank(std::string_view text) { return leadingSpace(text) == text.size(); }

// The next word of a text, taken off its front; empty when none is left.
std::string_view nextWord(std::string_view *text) {
  text->remove_prefix(leadingSpace(*text));
  std::size_t k = 0;
  while (k < text->size() && !isSpace((*text)[k])) ++k;
  std::string_view word = text->substr(0, k);
  text->remove_prefix(k);
  return word;
}

// Whether a line opens the named section. Writers align the name as they
// like: it is recognised in the first 20 columns, or by its words after
// blanks of any width, whatever follows them (a version number).
bool isSection(std::string_view line, std::string_view name) {
  std::string_view field;
  // A line such as "   ELEMENTS/CELLS 2.4.6" fails the 20-column test because the version is cut
  // into the field. It then passes the word test because only the name's words are compared.
  if (leadingName(line, 20, &field) && field == name) return true;
  std::string_view words = name;
  // The loop stops when the name runs out of words, so extra words on the line are never checked.
  // An empty name matches every line.
  for (std::string_view expected = nextWord(&words); !expected.empty(); expected = nextWord(&words))
    if (nextWord(&line) != expected) return false;
  return true;
}

class NeuReader {
 public:
  // The record is filled in place and stays the caller's; the reader keeps only the pointer.
  NeuReader(LineReader *in, neu_mesh_struct *record, int flags) : in_(in), rec_(record), flags_(flags) {}
  int run();

 private:
  // Comment lines are skipped but still counted, so counter_ is the physical number of the last
  // line read.
  bool next() { return read_line_skip_comments_neu(in_, &line_, &counter_) >= 0; }
  int fail(const char *message) {
    // Each message carries the count of lines read so far, which points at the offending line (or
    // the last line, at the end of the file).
    rw_mesh_set_error(counter_, message);
    return 1;
  }
  int readHeader();
  int readPoints();
  int readCells();
  int readCell();
  int readBoundarySet();
  int skipSection();
  int expectEnd();
  int finish();

  LineReader *in_;
  neu_mesh_struct *rec_;
  int flags_;
  int counter_ = 0;
  std::string_view line_;
  // Counts announced by the header; the record's counts follow what was read.
  int npoints_ = 0, ncells_ = 0, nbcs_ = 0;
  bool points_read_ = false, cells_read_ = false;
};

int NeuReader::readHeader() {
  // The header must be exactly these lines, in this order, with no other sections before it.
  if (!next() || !isSection(line_, "CONTROL INFO")) return fail("Incorrect header section");
  if (!next() || string_trim_view(line_) != "** GAMBIT NEUTRAL FILE") return fail("Incorrect header section");
  // These three lines are read only to be passed over; their content is never checked.
  for (int k = 0; k < 3; ++k)  // title, program and date
    if (!next()) return fail("Incorrect header section");
  // The whole line is compared, so the column labels must have exactly this spacing and no
  // trailing blanks.
  if (!next() || line_ != "     NUMNP     NELEM     NGRPS    NBSETS     NDFCD     NDFVL")
    return fail("Incorrect header section");
  if (!next()) return fail("Incorrect header section");
  int v[6];
  std::string_view rest = line_;
  // Each of the six integers must fit in 10 characters after its blanks. Only NUMNP, NELEM, NBSETS
  // and NDFCD are kept.
  for (int k = 0; k < 6; ++k)
    if (!scanInt(&rest, 10, &v[k])) return fail("Incorrect header section");
  if (v[0] < 0 || v[1] < 0 || v[3] < 0) return fail("Incorrect header section");
  if (v[4] != 2 && v[4] != 3) return fail("Incorrect coordinate directions (dimension)");
  npoints_ = v[0];
  ncells_ = v[1];
  nbcs_ = v[3];
  rec_->dim = v[4];
  // The closing line is compared whole, with no surrounding blanks allowed here.
  if (!next() || line_ != kEnd) return fail("Incorrect header section");
  return 0;
}

int NeuReader::readPoints() {
  const int dim = rec_->dim;
  rec_->npoints = 0;
  rec_->points.clear();
  rec_->points.reserve(static_cast<std::size_t>(reserve_bound(in_, npoints_, 2 * dim + 2)) * dim);
  for (int i = 0; i < npoints_; ++i) {
    if (!next()) return fail("Incorrect section NODAL COORDINATES. Not enough lines");
    std::string_view rest = line_;
    // The node's own number is parsed but not stored. Points are kept in line order, so cells
    // refer to nodes by line position counted from 1.
    int number = 0;
    double x[3];
    bool ok = scanInt(&rest, 10, &number);
    // x holds 3 values, which is enough because the header allows only 2 or 3 directions. Text
    // after the last coordinate is ignored.
    for (int d = 0; d < dim && ok; ++d) ok = scanDouble(&rest, 20, &x[d]);
    if (!ok) return fail("Incorrect section NODAL COORDINATES");
    rec_->points.insert(rec_->points.end(), x, x + dim);
  }
  // npoints is set only after every line has parsed, so after a failure it stays 0 while points
  // may hold part of the data.
  rec_->npoints = npoints_;
  points_read_ = true;
  return expectEnd();
}

int NeuReader::readCell() {
  std::string_view rest = line_;
  int number = 0, ntype = 0, count = 0;
  if (!columnInt(takeColumn(&rest, 8), &number)) return fail("Incorrect section ELEMENTS/CELLS");
  // readCells seeds offsets with one 0, so back() is always the current length of connectivity.
  const int offset = rec_->offsets.back();
  // A line holding only the element number becomes a CELL_NONE of size 0. This keeps the numbering
  // of later cells for boundary entries, and the writer writes such a cell back in the same form.
  if (isBlank(rest)) {  // an emptied cell: its element number alone
    rec_->types.push_back(CELL_NONE);
    rec_->sizes.push_back(0);
    rec_->offsets.push_back(offset);
    return 0;
  }
  // The layout is: columns 9 to 11 hold NTYPE, 12 to 14 the node count, and column 15 is skipped.
  if (!columnInt(takeColumn(&rest, 3), &ntype) || !columnInt(takeColumn(&rest, 3), &count))
    return fail("Incorrect section ELEMENTS/CELLS");
  takeColumn(&rest, 1);
  const int type = vtkTypeOfNeu(ntype);
  if (type < 0) return fail("Incorrect section ELEMENTS/CELLS. Unknown cell type");
  const int size = rw_mesh_cell_type_size(type);
  // The declared node count must equal the fixed count of the mapped type, so a tetrahedron line
  // must list exactly as many nodes as CELL_TETRA has.
  if (count != size) return fail("Incorrect section ELEMENTS/CELLS. Node count doesn't match the cell type");
  const int node_sub = (flags_ & NEU_NODES_AS_IN_FILE) ? 0 : 1;
  int nodes[8];
  for (int k = 0; k < size; ++k) {
    // The first seven nodes follow column 15 in 8-character fields. The eighth comes after 15
    // leading characters on the next line, which only an eight-node cell reaches.
    if (k == 7) {  // the eighth node is on a continuation line
      if (!next()) return fail("Incorrect section ELEMENTS/CELLS. Not enough lines");
      rest = line_;
      if (takeColumn(&rest, 15).size() < 15) return fail("Incorrect section ELEMENTS/CELLS");
    }
    std::string_view column = takeColumn(&rest, 8);
    // A field must be a full 8 characters, so a line that ends early fails instead of yielding a
    // short last field.
    if (column.size() < 8 || !columnInt(column, &nodes[k])) return fail("Incorrect section ELEMENTS/CELLS");
    // The range comes from the header's NUMNP and not from the points read, so it holds whatever
    // the order of the sections.
    if (nodes[k] < 1 || nodes[k] > npoints_) return fail("Incorrect section ELEMENTS/CELLS. Node number out of range");
    nodes[k] -= node_sub;
  }
  // Wedge and pyramid nodes are swapped into the stored order here. The writer's _cw and _cp
  // tables undo these swaps.
  if (type == CELL_WEDGE) {
    std::swap(nodes[1], nodes[2]);
    std::swap(nodes[4], nodes[5]);
  } else if (type == CELL_PYRAMID) {
    std::swap(nodes[2], nodes[3]);
  }
  rec_->connectivity.insert(rec_->connectivity.end(), nodes, nodes + size);
  rec_->types.push_back(type);
  rec_->sizes.push_back(size);
  rec_->offsets.push_back(offset + size);
  return 0;
}

int NeuReader::readCells() {
  rec_->ncells = 0;
  rec_->connectivity.clear();
  rec_->types.clear();
  rec_->sizes.clear();
  // offsets stays one entry longer than the cells read, so offsets[i + 1] - offsets[i] is the size
  // of cell i.
  rec_->offsets.assign(1, 0);
  // The shortest cell line is an element number alone.
  std::size_t room = static_cast<std::size_t>(reserve_bound(in_, ncells_, 9));
  rec_->types.reserve(room);
  rec_->sizes.reserve(room);
  rec_->offsets.reserve(room + 1);
  for (int i = 0; i < ncells_; ++i) {
    if (!next()) return fail("Incorrect section ELEMENTS/CELLS. Not enough lines");
    if (readCell() != 0) return 1;
  }
  // connectivity was never reserved, so spare capacity left by its growth is released here.
  rec_->connectivity.shrink_to_fit();
  rec_->ncells = ncells_;
  cells_read_ = true;
  return expectEnd();
}

int NeuReader::readBoundarySet() {
  // A boundary set in a file whose header announced NBSETS 0 is an error, not a section to skip.
  if (nbcs_ == 0) return fail("Incorrect section BOUNDARY CONDITIONS. Count of Boundary Conditions set zero");
  // rec_->nbcs counts the sets stored so far, so reading one more set than announced fails.
  if (rec_->nbcs >= nbcs_) return fail("Incorrect section BOUNDARY CONDITIONS. Too many Boundary Conditions sections");
  if (rec_->bcs.empty()) rec_->bcs.reserve(static_cast<std::size_t>(reserve_bound(in_, nbcs_, 40)));
  if (!next()) return fail("Incorrect section BOUNDARY CONDITIONS. Not enough lines");
  std::string_view rest = line_;
  // The set name fills the first 32 characters. A numeric name becomes the id; otherwise the id is
  // the set's ordinal from 1, so a set named "wall" read third gets id 3.
  std::string_view name = takeColumn(&rest, 32);
  int itype = 0, count = 0, nvalues = 0;
  // Only ITYPE 1 is accepted. The value count is parsed, but every entry is then read as three
  // integers.
  if (name.empty() || !scanInt(&rest, 10, &itype) || !scanInt(&rest, 10, &count) ||
      !scanInt(&rest, 10, &nvalues) || itype != 1 || count < 0)
    return fail("Incorrect section BOUNDARY CONDITIONS");
  BoundaryCondition bc;
  if (!columnInt(name, &bc.id)) bc.id = rec_->nbcs + 1;
  std::size_t room = static_cast<std::size_t>(reserve_bound(in_, count, 6));
  bc.cells.reserve(room);
  bc.faces.reserve(room);
  const int cell_sub = (flags_ & NEU_NODES_AS_IN_FILE) ? 0 : 1;
  const int face_sub = (flags_ & NEU_FACES_AS_IN_FILE) ? 0 : 1;
  for (int e = 0; e < count; ++e) {
    if (!next()) return fail("Incorrect section BOUNDARY CONDITIONS. Not enough lines");
    rest = line_;
    int cell = 0, ntype = 0, face = 0;
    // The entry's own NTYPE is parsed but never compared with the type of the cell it names.
    if (!scanInt(&rest, 10, &cell) || !scanInt(&rest, 5, &ntype) || !scanInt(&rest, 5, &face))
      return fail("Incorrect section BOUNDARY CONDITIONS");
    // The entry must name a cell that has been read and one of its faces.
    int nfaces = 0;
    // Only cells already read count, so any boundary set placed before ELEMENTS/CELLS fails on its
    // first entry.
    if (cell >= 1 && cell <= rec_->ncells) cellFaceTable(rec_->types[cell - 1], &nfaces);
    if (face < 1 || face > nfaces) return fail("Incorrect section BOUNDARY CONDITIONS. Wrong cell or face number");
    // The stored numbers follow the flags: with flags 0, file cell 5 and face 2 are stored as 4
    // and 1.
    bc.cells.push_back(cell - cell_sub);
    bc.faces.push_back(face - face_sub);
  }
  bc.count = count;
  rec_->bcs.push_back(std::move(bc));
  rec_->nbcs = static_cast<int>(rec_->bcs.size());
  return expectEnd();
}

int NeuReader::skipSection() {
  // The section's opening line is not compared. Lines are read until one equals kEnd exactly,
  // which is how ELEMENT GROUP sections are passed over.
  do {
    if (!next()) return fail("Unknown section don't have end");
  } while (line_ != kEnd);
  return 0;
}

int NeuReader::expectEnd() {
  if (!next() || line_ != kEnd) return fail("Section don't have end");
  return 0;
}

// The end of the file: the points and cells that the header announced must
// have been read. Fewer boundary sets than announced are kept as read.
int NeuReader::finish() {
  // A section whose announced count is 0 may be absent.
  if (npoints_ > 0 && !points_read_) return fail("Section NODAL COORDINATES is missing");
  if (ncells_ > 0 && !cells_read_) return fail("Section ELEMENTS/CELLS is missing");
  return 0;
}

int NeuReader::run() {
  if (readHeader() != 0) return 1;
  for (;;) {
    if (!next()) return finish();
    // An empty line between sections is rejected rather than skipped.
    if (line_.empty()) return fail("Incorrect  section name");
    if (string_trim_view(line_) == kEnd) continue;  // some writers end a section twice
    int r = 0;
    if (isSection(line_, "NODAL COORDINATES"))
      r = readPoints();
    else if (isSection(line_, "ELEMENTS/CELLS"))
      r = readCells();
    else if (isSection(line_, "BOUNDARY CONDITIONS"))
      r = readBoundarySet();
    else
      r = skipSection();
    if (r != 0) return r;
  }
}

}  // namespace

// line_counter may be null, in which case no lines are counted.
int read_line_skip_comments_neu(LineReader *file, std::string_view *line, int *line_counter) {
  int n = 0;
  while ((n = rw_mesh_read_line(file, line)) >= 0) {
    if (line_counter != nullptr) ++*line_counter;
    // Empty lines are returned with length 0, not skipped; only lines starting with '/' are.
    if (line->empty() || (*line)[0] != '/') return n;
  }
  return -1;
}

int read_format_neu_struct(neu_mesh_struct *record, const char *path, int flags) {
  // The old contents are released first, so after a failure the record holds only what this read
  // stored.
  neu_mesh_struct_free(record);
  rw_mesh_enter_file(path);
  LineReader in;
  if (in.open(path) != 0) {
    rw_mesh_set_error(0, "Can't find file");
    return 1;
  }
  NeuReader reader(&in, record, flags);
  return format_read_guarded(1, [&] { return reader.run(); });
}
