#include <cstdio>
#include <string_view>

#include "rw_mesh/format_file.h"
#include "rw_mesh/nastran_format.h"
#include "rw_mesh/text_writer.h"

namespace {

constexpr int kLarge = 16;  // columns of a large field
constexpr int kSmall = 8;   // columns of a small field

// A coordinate in one large field: "%16lf" when the fixed form fits, else
// the longest exponent form that fits (read back by the same number scan),
// so that no value pushes the later fields out of their columns.
void putCoordinate(TextWriter *out, double v) {
  char text[TEXT_NUMBER_ROOM];
  std::size_t n = format_fixed(text, v, 6);
  for (int precision = 10; n > kLarge && precision >= 0; --precision) n = format_exp(text, v, precision);
  out->put_field(std::string_view(text, n), kLarge);
}

void putInt(TextWriter *out, int v, int width) {
  char text[TEXT_NUMBER_ROOM];
  out->put_field(std::string_view(text, format_int(text, v)), width);
}

bool fitsSmall(int v) {
  char text[TEXT_NUMBER_ROOM];
  return format_int(text, v) <= static_cast<std::size_t>(kSmall);
}

void putBlanks(TextWriter *out, int n) { out->put_field("", n); }

// "%-8s%16d%16s%16lf%16lf%-8s\n" and "%-8s%16lf%16s%16s%16s%8s\n".
void putGrid(TextWriter *out, int number, const double *xyz) {
  out->put_field("GRID*", -kSmall);
  putInt(out, number, kLarge);
  putBlanks(out, kLarge);
  putCoordinate(out, xyz[0]);
  putCoordinate(out, xyz[1]);
  out->put_field("*", -kSmall);
  out->put_char('\n');
  out->put_field("*", -kSmall);
  putCoordinate(out, xyz[2]);
  putBlanks(out, 3 * kLarge + kSmall);
  out->put_char('\n');
}

// A CTRIA3 or CTETRA card: element, property, then the point numbers (from
// 1), in small fields, with empty fields up to column 80; in large fields (two
// lines, as GRID*) when a number does not fit in eight columns.
void putCell(TextWriter *out, const char *name, int element, int property, const int *nodes, int count) {
  int values[6] = {element, property};
  for (int k = 0; k < count; ++k) values[2 + k] = nodes[k] + 1;
  bool small = true;
  for (int k = 0; k < 2 + count; ++k) small = small && fitsSmall(values[k]);
  if (small) {
    out->put_field(name, -kSmall);
    for (int k = 0; k < 2 + count; ++k) putInt(out, values[k], -kSmall);
    putBlanks(out, (7 - count) * kSmall);
    out->put_char('\n');
    return;
  }
  char large[16];
  std::snprintf(large, sizeof large, "%s*", name);
  out->put_field(large, -kSmall);
  for (int k = 0; k < 4; ++k) putInt(out, values[k], kLarge);
  out->put_field("*", -kSmall);
  out->put_char('\n');
  out->put_field("*", -kSmall);
  for (int k = 4; k < 2 + count; ++k) putInt(out, values[k], kLarge);
  putBlanks(out, (6 - count) * kLarge + kSmall);
  out->put_char('\n');
}

}  // namespace

int write_format_nas(int npoints, const double *points, int ncells, const int *connectivity, const int *offsets,
                     const int *types, const int *properties, const char *path) {
  FilePtr file = format_open(path, "w");
  if (!file) return 1;
  TextWriter out(file.get());
  for (int i = 0; i < npoints; ++i) putGrid(&out, i + 1, points + 3 * static_cast<std::size_t>(i));
  for (int c = 0; c < ncells; ++c) {
    const int property = properties ? properties[c] : 0;
    if (types[c] == 5) putCell(&out, "CTRIA3", c + 1, property, connectivity + offsets[c], 3);
    if (types[c] == 10) putCell(&out, "CTETRA", c + 1, property, connectivity + offsets[c], 4);
  }
  out.put("ENDDATA\n");
  return format_finish_write(std::move(file), &out);
}
