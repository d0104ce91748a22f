/*
 * Loads the CGNS shared library at run time and fills the function table with its symbols. Loading
 * happens once, on the first call of cgns_library. The outcome, either success or the failure
 * text, is kept for every later call, and each call after a failure records the same error again.
 */
#include "rw_mesh/cgns_library.h"

#include <dlfcn.h>

#include <string>

#include "rw_mesh/error_state.h"

#ifndef VORLIX_CGNS_LIBRARY
#define VORLIX_CGNS_LIBRARY "libcgns.so"
#endif

namespace {

template <class Function>
bool resolve(void *handle, const char *name, Function *function) {
  *function = reinterpret_cast<Function>(dlsym(handle, name));
  // A null symbol counts as missing.
  return *function != nullptr;
}

// Opens the library found at build time, else the same file name on the
// loader's search path; fills the table. An empty text on success.
std::string load(CgnsLibrary *lib) {
  const std::string path = VORLIX_CGNS_LIBRARY;
  // RTLD_NOW resolves all symbols when the library is opened, so a library with unresolvable
  // dependencies fails here rather than at a later call.
  void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const std::string::size_type slash = path.rfind('/');
    // Retrying with the bare file name lets the loader search its usual path when the build-time
    // location does not hold the file.
    if (slash != std::string::npos) handle = dlopen(path.c_str() + slash + 1, RTLD_NOW | RTLD_LOCAL);
  }
  if (handle == nullptr) {
    const char *why = dlerror();
    // When dlerror gives no text, the path itself serves as the reason.
    return why != nullptr ? why : path;
  }
  // The && chain stops at the first missing symbol. Later members then stay null, and the table is
  // never handed out.
  const bool found = resolve(handle, "cg_set_file_type", &lib->cg_set_file_type) &&
                     resolve(handle, "cg_open", &lib->cg_open) && resolve(handle, "cg_close", &lib->cg_close) &&
                     resolve(handle, "cg_get_error", &lib->cg_get_error) && resolve(handle, "cg_npe", &lib->cg_npe) &&
                     resolve(handle, "cg_base_write", &lib->cg_base_write) &&
                     resolve(handle, "cg_zone_write", &lib->cg_zone_write) &&
                     resolve(handle, "cg_coord_write", &lib->cg_coord_write) &&
                     resolve(handle, "cg_section_write", &lib->cg_section_write) &&
                     resolve(handle, "cg_sol_write", &lib->cg_sol_write) &&
                     resolve(handle, "cg_field_write", &lib->cg_field_write) &&
                     resolve(handle, "cg_boco_write", &lib->cg_boco_write) &&
                     resolve(handle, "cg_goto", &lib->cg_goto) &&
                     resolve(handle, "cg_gridlocation_write", &lib->cg_gridlocation_write);
  if (!found) return path + ": a CGNS function is missing";
  return std::string();
}

}  // namespace

const CgnsLibrary *cgns_library() {
  static CgnsLibrary lib{};
  // A function-local static is initialised once, on the first call, so the library is opened at
  // most once per process.
  static const std::string failure = load(&lib);
  if (!failure.empty()) {
    rw_mesh_set_errorf(0, "Can't load the CGNS library: %s", failure.c_str());
    return nullptr;
  }
  return &lib;
}
