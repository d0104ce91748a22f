#include <charconv>
#include <cstring>

#include "rw_mesh/format_file.h"
#include "rw_mesh/nastran_format.h"
#include "rw_mesh/text_output.h"

namespace {

constexpr int kLarge = 16;  // columns of a large field
constexpr int kSmall = 8;   // columns of a small field

// A coordinate in one large field: "%16lf" when the fixed form fits, else
// the longest exponent form that fits (read back by the same number scan),
// so that no value pushes the later fields out of their columns.
void putCoordinate(TextOutput *out, double v) {
  char text[400];
  int n = format_lf(text, v);
  for (int precision = 10; n > kLarge && precision >= 0; --precision) n = format_le(text, v, precision);
  out->blanks(kLarge - n);
  out->raw(text, n);
}

bool fitsSmall(int v) {
  char text[16];
  auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  (void)ec;
  return end - text <= kSmall;
}

void putGrid(TextOutput *out, int number, const double *xyz) {
  out->str("GRID*", -kSmall);
  out->d(number, kLarge);
  out->blanks(kLarge);
  putCoordinate(out, xyz[0]);
  putCoordinate(out, xyz[1]);
  out->str("*", -kSmall);
  out->ch('\n');
  out->str("*", -kSmall);
  putCoordinate(out, xyz[2]);
  out->blanks(3 * kLarge + kSmall);
  out->ch('\n');
}

// A CTRIA3 or CTETRA card: element, property, then the point numbers (from
// 1), in small fields; in large fields (two lines) when a number does not fit
// in eight columns.
void putCell(TextOutput *out, const char *name, int element, int property, const int *nodes, int count) {
  int values[6] = {element, property};
  for (int k = 0; k < count; ++k) values[2 + k] = nodes[k] + 1;
  bool small = true;
  for (int k = 0; k < 2 + count; ++k) small = small && fitsSmall(values[k]);
  if (small) {
    out->str(name, -kSmall);
    for (int k = 0; k < 2 + count; ++k) out->d(values[k], -kSmall);
    out->blanks((7 - count) * kSmall);
    out->ch('\n');
    return;
  }
  char large[16];
  std::snprintf(large, sizeof large, "%s*", name);
  out->str(large, -kSmall);
  for (int k = 0; k < 4; ++k) out->d(values[k], kLarge);
  out->str("*", -kSmall);
  out->ch('\n');
  out->str("*", -kSmall);
  for (int k = 4; k < 2 + count; ++k) out->d(values[k], kLarge);
  out->blanks((6 - count) * kLarge + kSmall);
  out->ch('\n');
}

}  // namespace

int write_format_nas(int npoints, const double *points, int ncells, const int *connectivity, const int *offsets,
                     const int *types, const int *properties, const char *path) {
  FilePtr file = format_open(path, "w");
  if (!file) return 1;
  TextOutput out(file.get());
  for (int i = 0; i < npoints; ++i) putGrid(&out, i + 1, points + 3 * static_cast<std::size_t>(i));
  for (int c = 0; c < ncells; ++c) {
    int property = properties ? properties[c] : 0;
    if (types[c] == 5) putCell(&out, "CTRIA3", c + 1, property, connectivity + offsets[c], 3);
    if (types[c] == 10) putCell(&out, "CTETRA", c + 1, property, connectivity + offsets[c], 4);
  }
  out.str("ENDDATA\n");
  return format_finish_write(std::move(file), &out);
}
