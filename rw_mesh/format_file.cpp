#include "rw_mesh/format_file.h"

#include "rw_mesh/error_state.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/text_writer.h"

int format_open_reader(LineReader *in, const char *path) {
  rw_mesh_enter_file(path);
  if (in->open(path) == 0) return 0;
  rw_mesh_set_error(0, "Can't find file");
  return 1;
}

void format_line_too_long(int line) { rw_mesh_set_error(line, "Line too long"); }

FilePtr format_open(const char *path, const char *mode) {
  rw_mesh_enter_file(path);
  FilePtr file(std::fopen(path, mode));
  if (!file) rw_mesh_set_error(0, "Can't find file");
  return file;
}

int format_finish_write(FilePtr file, TextWriter *out) {
  bool ok = out == nullptr || out->flush();
  if (std::ferror(file.get())) ok = false;
  // release() hands the FILE to fclose, so FileCloser does not close it a second time; a failed
  // flush, stream error or fclose each counts as a failed write.
  if (std::fclose(file.release()) != 0) ok = false;
  if (ok) return 0;
  rw_mesh_set_error(0, "Can't write file");
  return 1;
}
