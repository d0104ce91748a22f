#pragma once
// The integer arrays of version-5 files (OFFSETS and CONNECTIVITY) in BINARY
// form: the type word after the keyword gives the width and signedness of the
// values, which are read big-endian and widened to 64 bits.

#include <string_view>
#include <vector>

#include "rw_mesh/line_reader.h"

struct VtkIndexType {
  int width = 0;
  bool is_signed = true;
};

// The type of an integer type word: "vtktypeint8" to "vtktypeint64",
// "vtktypeuint8" to "vtktypeuint64", and the integer value types other than
// "bit" with their widths ("vtkIdType" as "int"). false for any other word.
bool vtk_index_type(std::string_view word, VtkIndexType *type);

// count values of the type, bounded by the rest of the file before anything
// is allocated; `what` names the array in the failure messages. Unsigned
// values beyond the 64-bit signed range are held as its largest value.
int vtk_read_index_array(LineReader *file, long long count, VtkIndexType type, std::vector<long long> *out,
                         int *counter, const char *what);
