// orientation_fixer: makes the orientation of the triangles of a triangle
// surface consistent, like one triangle or like the majority, and writes the
// surface back (by default over the input file).

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/surface_conversions.h"
#include "tools/common/file_config.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/orientation_fixer/boundary_carry.h"
#include "tools/orientation_fixer/tri_orientation.h"
#include "utils/log.h"

// Adds the orientation settings to the shared file settings. ParseArgs resets all of them to the
// defaults below before reading the words.
struct OrientationConfig : FileConfig {
  int type = 0;      // 0 like triangle 0, 1 like good_tri, 2 like the majority
  int good_tri = 0;  // the triangle taken with type 1
  int verbose = 0;   // report the counts of triangles kept and turned
};

namespace {

// A word that names the good triangle after "-t 1": an optional minus sign
// and digits only. An index beyond the int range becomes -1, which no
// triangle has.
bool readIndexWord(const char *word, int *index) {
  // Words such as "-" or "out.vtk" are refused and left to be read as file names. "-5" is accepted
  // and later fails the range check of the good triangle.
  const char *digits = word[0] == '-' ? word + 1 : word;
  if (digits[0] == '\0') return false;
  for (const char *c = digits; *c != '\0'; ++c)
    if (*c < '0' || *c > '9') return false;
  const char *end = word + std::strlen(word);
  int value = 0;
  const auto [ptr, ec] = std::from_chars(word, end, value);
  *index = ec == std::errc() && ptr == end ? value : -1;
  return true;
}

}  // namespace

void PrintHelp(const char *program) {
  const std::string body =
      std::string("Call %s [parameters] file_in [file_out]\n\nInput file support formats (only trisurface):\n") +
      kFiveFormatList +
      "Output file support the same formats\nIf output file skipped, then it will be set as input\n"
      "Parameters\n\t-t %%type [%%good]\ttype\n"
      "\t\t\t0 - correct by any way (default)\n"
      "\t\t\t1 - correct by good triangle, pass good triangle index \n"
      "\t\t\t2 - correct by the most orientation\n"
      "\t-v\toutput debug info\n\t-h\tprint this help\n";
  print_help_text("Correct orientation for trisurface\n", body.c_str(), program);
}

void PrintConfig(const OrientationConfig *config) {
  print_config(static_cast<const FileConfig *>(config));
  std::printf("\ttype : %i\n", config->type);
  std::printf("\tgoodTri : %i\n", config->good_tri);
}

int ParseArgs(int argc, char **argv, OrientationConfig *config) {
  *config = OrientationConfig{};
  const ArgStyle style{1, PrintHelp, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    // Help makes ParseArgs return 1, so program_main stops without reading a mesh.
    if (std::strcmp(word, "-h") == 0) {
      PrintHelp(argv[0]);
      return 1;
    }
    if (std::strcmp(word, "-v") == 0) {
      config->verbose = 1;
    } else if (std::strcmp(word, "-t") == 0) {
      const char *type = option_value(argc, argv, &i, "Argument -t need to set name of type\n");
      if (type == nullptr) return 1;
      // Only the exact words "0", "1" and "2" pass, so type[0] - '0' is always in 0..2.
      if (std::strcmp(type, "0") != 0 && std::strcmp(type, "1") != 0 && std::strcmp(type, "2") != 0) {
        log_write("Unknown construct type '%s', see help\n", type);
        return 1;
      }
      config->type = type[0] - '0';
      // The index after "-t 1" is optional. With "-t 1 12 in.vtk" good_tri becomes 12; with "-t 1
      // in.vtk" it stays 0 and in.vtk is taken as a name.
      if (config->type == 1 && i + 1 < argc && readIndexWord(argv[i + 1], &config->good_tri)) ++i;
    } else if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) {
      return 1;
    }
  }
  if (check_file_names(style, config->file_in, config->file_out, false) != 0) return 1;
  // Without an output name the result is written over the input file.
  if (!config->file_out) config->file_out = config->file_in;
  return 0;
}

// Reads the mesh and turns it into flat triangle arrays. The winding is fixed in place in
// triangles, a new mesh is built from the arrays, the boundary conditions are carried over, and
// the new mesh is written.
int program_main(int argc, char **argv) {
  std::puts("Start");
  OrientationConfig config;
  if (ParseArgs(argc, argv, &config) != 0) return 1;
  PrintConfig(&config);
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  int npoints = 0, ntriangles = 0;
  std::vector<double> points;
  std::vector<int> marks, triangles, materials;
  if (unstructedMeshConvertToTriangleSurface(&mesh, &npoints, &points, &marks, &ntriangles, &triangles,
                                             &materials) != 0) {
    std::puts("Mesh is not a triangle surface");
    return 1;
  }
  int status = 0;
  // Type 0 is handled as type 1 with triangle 0 as the good one.
  if (config.type == 1)
    status = TriCorrectOrientationByGoodTri(triangles.data(), ntriangles, config.good_tri, config.verbose);
  else if (config.type == 2)
    status = TriCorrectOrientationByMost(triangles.data(), ntriangles, config.verbose);
  else
    status = TriCorrectOrientationByGoodTri(triangles.data(), ntriangles, 0, config.verbose);
  // A nonzero status comes from a side shared by more than two triangles, a good index out of
  // range or an unmatched neighbour slot. Nothing is written in these cases.
  if (status != 0) return 1;
  UnstructedMesh fixed;
  initUnstructedMesh(&fixed);
  // Empty mark and material arrays are passed as null pointers rather than as pointers into empty
  // vectors.
  unstructedMeshConvertFromTriangleSurface(&fixed, npoints, points.data(), marks.empty() ? nullptr : marks.data(),
                                           ntriangles, triangles.data(),
                                           materials.empty() ? nullptr : materials.data());
  // This reads the faces of the original mesh, so it has to come before that mesh is freed on the
  // next line.
  orientation_fixer::carry_boundary_conditions(&mesh, &fixed);
  freeUnstructedMesh(&mesh);
  if (write_mesh_plain_step(&fixed, out) != 0) return 1;
  freeUnstructedMesh(&fixed);
  std::puts("Finish");
  return 0;
}
