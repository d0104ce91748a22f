#pragma once
// Error state shared by every reader and writer of the format library.
//
// A reader or writer stores the path it works on when it is entered
// (rw_mesh_enter_file does that and selects the "C" numeric locale), and a
// line number and message only when it fails. The state is never cleared: a
// later successful call replaces the file name but keeps the last message and
// line number. Line 0 means a failure that belongs to no line (file not
// found, wrong kind of file, CGNS error); otherwise the line number is the
// running line counter of the failing reader (the line being read, from 1).
//
// Every copy into the state is bounded: a longer path or message is cut to
// 255 or 1023 characters.

#include <cstddef>

constexpr std::size_t RW_MESH_FILENAME_SIZE = 256;
constexpr std::size_t RW_MESH_COMMENT_SIZE = 1024;

extern char __error_filename[RW_MESH_FILENAME_SIZE];
extern char __error_comment[RW_MESH_COMMENT_SIZE];
extern int __error_lineNumber;

// Copies the path into __error_filename (NULL stores an empty name).
void rw_mesh_set_filename(const char *path);
// Stores the line number and copies the message into __error_comment.
void rw_mesh_set_error(int line, const char *message);
// Same, with the message built by a bounded printf-style format. Words
// quoted from a file go in as %s or %.*s arguments, never as the format.
void rw_mesh_set_errorf(int line, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Copies the state out; any pointer may be NULL (that item is skipped).
// message must hold RW_MESH_COMMENT_SIZE and filename RW_MESH_FILENAME_SIZE chars.
void rw_mesh_get_error(int *line, char *message, char *filename);
// Prints "Error parsing file '<name>' on line <n>: <message>;" on stdout.
void rw_mesh_print_error();

// What a text reader or writer does when it is entered: select the "C"
// numeric locale (so '.' is the decimal separator whatever the environment)
// and store the path with rw_mesh_set_filename. Returns the name that
// setlocale returned ("C").
const char *rw_mesh_enter_file(const char *path);

// Number of vertices of a cell of the given VTK type: 0 for 0 (empty cell),
// 3 triangle (5), -1 polygon (7, variable), 4 quad (9) and tetra (10),
// 8 voxel (11) and hexahedron (12), 6 wedge (13), 5 pyramid (14), and -2
// (unsupported) for every other value.
int rw_mesh_cell_type_size(int type);
