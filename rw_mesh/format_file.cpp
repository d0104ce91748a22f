#include "rw_mesh/format_file.h"

#include <sys/stat.h>

#include "rw_mesh/error_state.h"
#include "rw_mesh/text_output.h"

FilePtr format_open(const char *path, const char *mode) {
  rw_mesh_enter_file(path);
  FilePtr file(std::fopen(path, mode));
  if (!file) rw_mesh_set_error(0, "Can't find file");
  return file;
}

int format_finish_write(FilePtr file, TextOutput *out) {
  bool ok = out == nullptr || out->flush();
  if (std::ferror(file.get())) ok = false;
  if (std::fclose(file.release()) != 0) ok = false;
  if (ok) return 0;
  rw_mesh_set_error(0, "Can't write file");
  return 1;
}

long long format_bytes_left(std::FILE *file) {
  struct stat st;
  if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  long pos = std::ftell(file);
  if (pos < 0) return -1;
  return static_cast<long long>(st.st_size) - pos;
}
