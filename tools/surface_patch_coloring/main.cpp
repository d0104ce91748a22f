// surface_patch_coloring: splits a triangle surface into patches connected
// across edges (optionally cut at sharp edges) and writes it with the patch
// of each triangle, alone or combined with its colour, as the cell mask.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/mesh/polyhedron.h"
#include "src/mesh/polyhedron_coloring.h"
#include "src/vorlix/surface_conversions.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/orientation_conflict.h"
#include "tools/common/program_frame.h"

// Filled only by parse_args; the defaults below apply to any flag that is not given.
struct ColoringConfig {
  std::optional<std::string> file_in;
  std::optional<std::string> file_out;  // a copy of file_in when not given
  // When zero, polyhedron_coloring receives -1.0 instead of sharp_angle.
  int use_sharp = 0;
  double sharp_angle = 30.0;  // degrees
  int ignore_color = 0;
  int boundary_only = 0;
  // Only a value of 0 or more is reported by program_main; the value is passed to
  // polyhedron_coloring as it is.
  int material = -1;
};

namespace {

// The word read as "%lf" would read it: leading blanks, the longest number
// at its start; false when nothing is read.
bool readDouble(const char *word, double *value) {
  char *end = nullptr;
  const double v = std::strtod(word, &end);
  // No characters converted; trailing text is allowed, so "30abc" gives 30.
  if (end == word) return false;
  *value = v;
  return true;
}

// The same for "%d"; values beyond the int range are clamped to it.
bool readInt(const char *word, int *value) {
  char *end = nullptr;
  const long v = std::strtol(word, &end, 10);
  if (end == word) return false;
  *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  return true;
}

}  // namespace

void print_help(const char *program) {
  const std::string body =
      std::string(
          "If original mesh has color, it is taken into account when splitting\n"
          "Additionally program can split by sharp edges\n"
          "Call %s [-i] [-s [float]] file_in [file_out]\n\n"
          "Input file support formats:\n") +
      kSixFormatList +
      "Output files support formats, if skipped then equals file_in\n"
      "\t*.mesh - MESH format\n\t*.vtk - VTK format\n\t*.neu - NEU format\n\t*.stl - STL format\n"
      "\t*.cgns - SGNS format\n"
      "Parameters:\n"
      "\t-i\tignore original mesh color\n"
      "\t-b\tsharp edges will be found only on boundary between materials\n"
      "\t-s [float]\tdivide by sharp edge, where angle less than angle in degree (default 30)\n"
      "\t-mat\tsharp edges will be detected only for one material\n"
      "\t-h\tprint this help\n";
  print_help_text("Coloring triangle mesh on unconnected patches.\n", body.c_str(), program);
}

int parse_args(int argc, char **argv, ColoringConfig *config) {
  *config = ColoringConfig{};
  const ArgStyle style{2, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      // Returns 1 rather than exiting, so program_main ends with status 1 after printing help.
      return 1;
    }
    if (std::strcmp(word, "-s") == 0) {
      config->use_sharp = 1;
      // A trailing "-s" still turns sharp splitting on, with the default angle, and ends the scan.
      if (i + 1 >= argc) break;
      // The next word is used up only if it reads as a number; "-s mesh.stl" keeps 30 and takes
      // mesh.stl as a name, while a name such as 2.vtk would be read as the angle 2.
      if (readDouble(argv[i + 1], &config->sharp_angle)) ++i;
    } else if (std::strcmp(word, "-mat") == 0) {
      if (i + 1 >= argc) break;
      // Same rule as "-s": a word that does not read as an integer is left for the next pass and
      // material stays -1.
      if (readInt(argv[i + 1], &config->material)) ++i;
    } else if (std::strcmp(word, "-i") == 0) {
      config->ignore_color = 1;
    } else if (std::strcmp(word, "-b") == 0) {
      config->boundary_only = 1;
    } else if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) {
      return 1;
    }
  }
  if (check_file_names(style, config->file_in, config->file_out, false) != 0) return 1;
  // Without a second name the result overwrites the input file.
  if (!config->file_out) config->file_out = config->file_in;
  return 0;
}

int program_main(int argc, char **argv) {
  ColoringConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  std::printf("file in = %s\n", in);
  std::printf("file out = %s\n", out);
  if (config.ignore_color) std::puts("ignore original color");
  if (config.boundary_only) std::puts("boundary between materials will be considered ");
  if (config.use_sharp) std::printf("sharp angle = %lf\n", config.sharp_angle);
  if (config.material >= 0) std::printf("sharp edges detection for only material = %d (if exists)\n", config.material);
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  Polyhedron surface;
  polyhedron_empty(&surface);
  std::vector<int> colors;
  if (unstructedMeshConvertToTriangleSurface(&mesh, &surface.npoints, &surface.points, nullptr, &surface.nfaces,
                                             &surface.faces, &colors) != 0) {
    std::puts("Error mesh isn't triangle mesh");
    return 1;
  }
  // Patches are joined across edges: a surface whose edges cannot be built
  // has none to colour.
  if (reconstruct_naming_conflict(&surface) == POLYHEDRON_TOPOLOGY_CONFLICT) return 1;
  // A surface read without colours gets colour 0 on every face, so all faces start out in one
  // colour.
  if (colors.empty()) colors.assign(static_cast<size_t>(surface.nfaces), 0);
  std::puts("Start coloring");
  int ncolors = 0;
  // The colours are rewritten in place with the patch numbers, and ncolors receives their count.
  polyhedron_coloring(&surface, colors.data(), &ncolors, config.use_sharp ? config.sharp_angle : -1.0,
                      config.material, config.ignore_color, config.boundary_only);
  std::printf("Color number = %d\n", ncolors);
  std::puts("Finish coloring");
  UnstructedMesh colored;
  initUnstructedMesh(&colored);
  // The patch numbers go out as the colours of the rebuilt mesh, which is then written to the
  // output name.
  unstructedMeshConvertFromTriangleSurface(&colored, surface.npoints, surface.points.data(), nullptr, surface.nfaces,
                                           surface.faces.data(), colors.data());
  if (write_mesh_step(&colored, out) != 0) return 1;
  freeUnstructedMesh(&colored);
  freeUnstructedMesh(&mesh);
  polyhedron_clean(&surface);
  return 0;
}
