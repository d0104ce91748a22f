/*
 * Matches a path against one slre pattern per format. Each predicate is independent of the others,
 * so one path can satisfy several of them.
 */
#include "rw_mesh/format_names.h"

#include "rw_mesh/slre.h"

// The leading .+ needs at least one character before the dot, so a bare ".mesh" does not match.
int is_mesh_file(const char *path) { return slre_match_one("^.+\\.mesh$", path); }
int is_mesh_off(const char *path) { return slre_match_one("^.+\\.off$", path); }
int is_vtk_file(const char *path) { return slre_match_one("^.+\\.vtk$", path); }
int is_vtk_multilayered_file(const char *path) {
  // A path ending in multilayered.vtk also satisfies is_vtk_file, so which of the two a caller
  // acts on depends on the order it tests them.
  return slre_match_one("^.+multilayered\\.vtk$", path);
}
int is_cgns_file(const char *path) { return slre_match_one("^.+\\.cgns$", path); }
int is_neu_file(const char *path) { return slre_match_one("^.+\\.neu$", path); }
int is_neutral_netgen_file(const char *path) { return slre_match_one("^.+\\.neung$", path); }
int is_vol_netgen_file(const char *path) { return slre_match_one("^.+\\.vol$", path); }
int is_vol_gz_netgen_file(const char *path) { return slre_match_one("^.+\\.vol.gz$", path); }
int is_stl_file(const char *path) { return slre_match_one("^.+\\.stl$", path); }
int is_obj_file(const char *path) { return slre_match_one("^.+\\.obj", path); }
int is_smesh_file(const char *path) { return slre_match_one("^.+\\.smesh", path); }
int is_nas_file(const char *path) { return slre_match_one("^.+\\.nas", path); }
int is_tec_file(const char *path) { return slre_match_one("^.+\\.tec$", path); }
int is_dat_file(const char *path) {
  // The || stops at the first match; a .tec name passes here as well as in is_tec_file.
  return slre_match_one("^.+\\.dat$", path) || slre_match_one("^.+\\.tec$", path);
}
int is_vtu_file(const char *path) { return slre_match_one("^.+\\.vtu", path); }
int is_ngeom_file(const char *path) { return slre_match_one("^.+\\.ngeom", path); }
