// Netgen volume reader.
#include "fuzz/support/fuzz_input.h"
#include "rw_mesh/netgen_volume.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *path = fuzz_input_file(data, size, ".vol");
  vol_netgen_mesh_struct record;
  // The record is initialised before the read and freed after it, so each run starts empty and
  // releases what the reader put in it.
  vol_netgen_mesh_struct_init(&record);
  read_format_vol_netgen_mesh_struct(&record, path);
  vol_netgen_mesh_struct_free(&record);
  return 0;
}
