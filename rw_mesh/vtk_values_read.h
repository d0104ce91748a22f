#pragma once
// Reading the value arrays of a legacy VTK file, in ASCII words or in
// big-endian binary blocks, and converting them to doubles. Every reader
// keeps the caller's line counter (1 per text line, 1 per binary array) and
// records its failure in the error state.

#include <string_view>

#include "rw_mesh/line_reader.h"
#include "rw_mesh/vtk_struct.h"

// Value type of a type word, 1..11 ("vtkIdType" gives int), 0 for any other word.
int _parse_vtk_type(std::string_view word);
// Zeroed space for count values of the type.
vtk_values _vtk_type_allocate(int type, long long count);

// One ASCII word converted to a value of the type (bit: '0' or '1'; the other
// integer types as decimal numbers within their range; float and double).
// false when the word does not convert.
bool _read_vtk_type_ascii(int type, std::string_view word, void *out);
bool _read_vtk_type_offset_ascii(int type, std::string_view word, void *array, long long index);
// The same, converted to double as point coordinates are.
bool _read_vtk_type_as_REAL_offset_ascii(int type, std::string_view word, double *array, long long index);

// count values into buffer (count x width bytes). 0 or 1.
int _read_vtk_array_type_ascii(LineReader *file, long long count, int type, void *buffer, int *counter);
int _read_vtk_array_type_binary(LineReader *file, long long count, int type, void *buffer, int *counter);
// The same; `what`, when given, names the array in the failure messages
// ("Error in reading binary data of POINTS").
int vtk_read_binary_array(LineReader *file, long long count, int type, void *buffer, int *counter,
                          const char *what);
// count values of width bytes each, most significant byte first, brought to
// the machine's order; then one line end, as for the arrays of a value type.
int vtk_read_big_endian(LineReader *file, long long count, int width, void *buffer, int *counter,
                        const char *what);
int _read_vtk_array_type(LineReader *file, long long count, int type, void *buffer, int *counter, bool binary);
// count values of the type converted into doubles. 0 or 1.
int _read_vtk_array_as_REAL_type(LineReader *file, long long count, int type, double *out, int *counter,
                                 bool binary);
// Each value converted by its type's own width and signedness.
void _vtk_convert_type_array_to_REAL(int type, long long count, const void *values, double *out);

// Whether count values of the given width can still be in the file (an ASCII
// value takes at least one byte). When not, records the failure that reading
// them would meet (naming the binary array `what` when given) and returns
// false; callers check this before allocating.
bool vtk_array_fits(LineReader *file, long long count, int width, int counter, bool binary,
                    const char *what = nullptr);
// Checks the size, allocates and reads count values of the type into *out.
int vtk_read_values(LineReader *file, long long count, int type, vtk_values *out, int *counter, bool binary);
