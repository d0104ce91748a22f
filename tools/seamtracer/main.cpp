// seamtracer: writes the border lines of the materials of a triangle
// surface as lists of point indices.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "src/mesh/mesh_predicates.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/file_config.h"
#include "tools/common/program_frame.h"
#include "tools/seamtracer/material_contours_file.h"
#include "utils/log.h"

// material starts at kAllMaterials, so without a third argument every material is written.
struct ContourConfig {
  std::optional<std::string> file_in;
  std::optional<std::string> file_out;
  int material = seamtracer::kAllMaterials;
};

void print_help(const char *program) {
  std::string body =
      "Call %s file_in [fileOut] [material]\nTo extract outer boundary use -1 for material \n\n"
      "Input file support formats:\n";
  body += kFiveFormatList;
  body += "Output file supports formats:\n\t*.txt - TXT format\nParameters\n\t-h\tprint this help\n";
  print_help_text("Extract materials borders\nand write them to file\n", body.c_str(), program);
}

// Positional words fill file_in, file_out and material in that order. -h anywhere, a fourth
// positional word or a missing input file prints help and returns 1, which makes program_main
// stop.
int parse_args(int argc, char **argv, ContourConfig *config) {
  *config = ContourConfig{};
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    switch (positional++) {
      case 0: config->file_in = word; break;
      case 1: config->file_out = word; break;
      case 2:
        // No end pointer is checked, so a word that is not a number reads as 0. A value below -1
        // is logged but kept, and the writer then treats it like kAllMaterials, writing all
        // materials.
        config->material = static_cast<int>(std::strtol(word, nullptr, 10));
        if (config->material < -1) log_write("Unknown material %s\n", word);
        break;
      default:
        print_help(argv[0]);
        log_write("To many arguments\n");
        return 1;
    }
  }
  if (!config->file_in) {
    print_help(argv[0]);
    log_write("Set file in\n");
    return 1;
  }
  if (!config->file_out) config->file_out = "contours.txt";
  return 0;
}

void print_config(const ContourConfig *config) {
  const FileConfig names{config->file_in, config->file_out};
  print_wide_config(&names);
  // Nothing is printed for values below -1, such as kAllMaterials.
  if (config->material >= -1) std::printf("\t Contours will de extracted for material %d \n", config->material);
}

int program_main(int argc, char **argv) {
  ContourConfig config;
  if (parse_args(argc, argv, &config) != 0) {
    std::puts("Cannot parse args\nFinish");
    return 1;
  }
  std::puts("Start seamtracer ");
  print_config(&config);
  const char *in = config.file_in->c_str(), *outName = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  std::printf("Reading %s\n", in);
  if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, in) != 0) {
    std::printf("Error opening file %s\n", in);
    return 1;
  }
  if (!unstructedMeshIsTriangle(&mesh)) {
    std::puts("Is not triangle surface");
    return 1;
  }
  seamtracer::MaterialContours contours = seamtracer::find_material_contours(&mesh);
  // With no contours the program ends with 0 and creates no output file.
  if (contours.ncontours == 0) {
    std::puts("No contours in the model ");
    return 0;
  }
  std::FILE *out = std::fopen(outName, "w");
  if (out == nullptr) {
    report_write_error(outName);
    return 1;
  }
  // sections counts materials written; zero for a chosen material (-1 or above) means it had no
  // contours.
  const int sections = seamtracer::write_material_contours(&contours, config.material, out);
  if (config.material >= -1 && sections == 0)
    std::printf("Material %d doesn't exist or haven't any contours \n", config.material);
  // The error flag is read before fclose because the stream cannot be used after closing; a failed
  // close also counts as a write error.
  const bool failed = std::ferror(out) != 0;
  if (std::fclose(out) != 0 || failed) {
    report_write_error(outName);
    return 1;
  }
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
