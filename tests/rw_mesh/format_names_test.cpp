/*
 * Checks which format recognisers accept a path. Every recogniser in a table is run over each
 * sample path, and the names of those that accept it, joined by spaces in table order, are
 * compared with an expected list. The cases show that matching is case sensitive, that it needs a
 * stem before the extension and that it ignores a directory named like a file. Several recognisers
 * also accept an extension followed by a longer suffix, and one path can satisfy two recognisers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rw_mesh/format_names.h"

namespace {

// Pairs the short name used in the expected lists with a recogniser that returns nonzero when it
// accepts a path.
struct Recogniser {
  const char *name;
  int (*fn)(const char *);
};

// The order of this table fixes the order of names in a joined result, so "t.tec" expects "tec
// dat" and not "dat tec".
const std::vector<Recogniser> kRecognisers = {
    {"mesh", is_mesh_file},   {"off", is_mesh_off},          {"vtk", is_vtk_file},
    {"layered", is_vtk_multilayered_file},                   {"cgns", is_cgns_file},
    {"neu", is_neu_file},     {"neung", is_neutral_netgen_file}, {"vol", is_vol_netgen_file},
    {"volgz", is_vol_gz_netgen_file},                        {"stl", is_stl_file},
    {"obj", is_obj_file},     {"smesh", is_smesh_file},      {"nas", is_nas_file},
    {"tec", is_tec_file},     {"dat", is_dat_file},          {"vtu", is_vtu_file},
    {"ngeom", is_ngeom_file},
};

// The recognisers that accept a path, as a space-separated list.
std::string accepted(const char *path) {
  std::string out;
  for (const auto &r : kRecognisers)
    if (r.fn(path)) out += (out.empty() ? "" : " ") + std::string(r.name);
  return out;
}

}  // namespace

// An empty expected string means no recogniser accepted the path. "a_multilayered.vtk" gives "vtk
// layered" because both the plain and the multilayered recogniser accept it, while the bare
// "multilayered.vtk" is accepted only as vtk.
TEST(FormatNames, WholePathIsMatched) {
  const std::vector<std::pair<const char *, const char *>> cases = {
      {"mesh.vtk", "vtk"},
      {"mesh.VTK", ""},
      {"A.VTK", ""},
      {".vtk", ""},
      {"dir.vtk/mesh", ""},
      {"out/dir/m.vtk", "vtk"},
      {"multilayered.vtk", "vtk"},
      {"a_multilayered.vtk", "vtk layered"},
      {"amultilayered.vtk", "vtk layered"},
      {"x.mesh", "mesh"},
      {"x.smesh", "smesh"},
      {"x.neu", "neu"},
      {"x.neung", "neung"},
      {"x.vol", "vol"},
      {"x.vol.gz", "volgz"},
      {"x.volxgz", "volgz"},
      {"x.stl", "stl"},
      {"x.stl.gz", ""},
      {"x.obj", "obj"},
      {"x.obj.gz", "obj"},
      {"part.objects", "obj"},
      {"grid.nastran", "nas"},
      {"a.vtu.bak", "vtu"},
      {"a.ngeom", "ngeom"},
      {"a.smesh.old", "smesh"},
      {"t.tec", "tec dat"},
      {"t.dat", "dat"},
      {"t.off", "off"},
      {"t.cgns", "cgns"},
      {"", ""},
      {"vtk", ""},
  };
  for (const auto &[path, expected] : cases) EXPECT_EQ(accepted(path), expected) << path;
}

// A stem of 200000 characters checks that length alone changes nothing: the ".vtk" ending still
// matches and obj still does not.
TEST(FormatNames, LongPathsAreHandled) {
  std::string path(200000, 'a');
  path += ".vtk";
  EXPECT_EQ(is_vtk_file(path.c_str()), 1);
  EXPECT_EQ(is_obj_file(path.c_str()), 0);
}
