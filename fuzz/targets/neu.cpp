// GAMBIT neutral reader, in both node and face orders.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/neu_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".neu");
  for (int flags : {0, NEU_NODES_AS_IN_FILE | NEU_FACES_AS_IN_FILE}) {
    neu_mesh_struct record;
    neu_mesh_struct_init(&record);
    read_format_neu_struct(&record, path, flags);
    neu_mesh_struct_free(&record);
  }
  return 0;
}
