// bounding_box_builder: the closed surface of the (enlarged) bounding box of
// a mesh, divided into a regular grid of triangles or quadrilaterals.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/bounding_box_builder/box_config.h"
#include "tools/bounding_box_builder/box_surface.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "utils/log.h"

// The body is built by concatenation so that the shared input format list sits inside the help
// text.
void print_help(const char *program) {
  const std::string body =
      std::string("Call %s file_in [file_out]\n\nInput file support formats:\n") + kFiveFormatList +
      "Output file support same formats\nParameters\n\t-h\tprint this help\n"
      "\t-e double\textension of boundary box, if 1.0 then it's real boundary box\n"
      "\t-s double\tmax size of cell of boundary box\n"
      "\t-i\tinverse orientation to inside\n"
      "\t-c\tmask cells in different colors\n"
      "\t-q\tgenerate quad mesh\n";
  print_help_text("Construct boundary box for mesh\n", body.c_str(), program);
}

// Prints the file names through the FileConfig overload and then the box options. A max_size of 0
// or less is shown as "-", because it means one cell per axis.
void print_config(const BoundaryBoxConfig *config) {
  print_config(static_cast<const FileConfig *>(config));
  std::printf("\textension : %lf\n", config->extension);
  if (config->max_size > 0)
    std::printf("\tmax_size : %lf\n", config->max_size);
  else
    std::puts("\tmax_size : -");
  std::printf("\tinverse : %s\n", config->inverse ? "true" : "false");
  std::printf("\tcolors: %s\n", config->colors ? "true" : "false");
  std::printf("\tquads : %s\n", config->quads ? "true" : "false");
}

int parse_args(int argc, char **argv, BoundaryBoxConfig *config) {
  *config = BoundaryBoxConfig{};
  const ArgStyle style{1, print_help, argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    // -h prints the help and returns 1, so main stops with status 1, not 0.
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    // -e and -s share one branch, and the second character picks the field. strtod gives 0 for
    // text that is no number; as -s this means one cell per axis, and as -e it shrinks the box to
    // its centre.
    if (std::strcmp(word, "-e") == 0 || std::strcmp(word, "-s") == 0) {
      if (i + 1 >= argc) {
        log_write("Argument %s need to set value\n", word);
        return 1;
      }
      (word[1] == 'e' ? config->extension : config->max_size) = std::strtod(argv[++i], nullptr);
    } else if (std::strcmp(word, "-i") == 0) {
      config->inverse = 1;
    } else if (std::strcmp(word, "-q") == 0) {
      config->quads = 1;
    } else if (std::strcmp(word, "-c") == 0) {
      config->colors = 1;
    } else if (take_name_word(style, word, &config->file_in, &config->file_out) != 0) {
      return 1;
    }
  }
  if (!config->file_in) {
    report_missing_name(style, "filein");
    return 1;
  }
  // The box is always written, so the output name is needed as well.
  if (!config->file_out) {
    print_help(argv[0]);
    log_write("Set file out\n");
    return 1;
  }
  return 0;
}

int program_main(int argc, char **argv) {
  std::puts("Start");
  BoundaryBoxConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  print_config(&config);
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  // An empty mesh has no first point for extendedBoundingBox to start from, so the run stops here.
  if (mesh.npoints == 0) {
    std::printf("There are no points in %s\n", in);
    return 1;
  }
  const bounding_box::Box box = bounding_box::extendedBoundingBox(&mesh, config.extension);
  std::printf("Box [%lf:%lf]x[%lf:%lf]x[%lf:%lf]\n", box.min[0], box.max[0], box.min[1], box.max[1], box.min[2],
              box.max[2]);
  int counts[3];
  // Both failures print the same message. The size check keeps the point and connectivity counts
  // inside buildBoxSurface within int.
  if (bounding_box::boxCellCounts(box, config.max_size, counts) != 0 || bounding_box::boxSurfaceTooLarge(counts)) {
    std::puts("Too many cells for boundary box");
    return 1;
  }
  std::printf("N %d x %d x %d\n", counts[0], counts[1], counts[2]);
  UnstructedMesh surface;
  initUnstructedMesh(&surface);
  // surface is freshly initialised because buildBoxSurface appends to its cells and cell_mask.
  bounding_box::buildBoxSurface(box, counts, &config, &surface);
  if (write_mesh_step(&surface, out) != 0) return 1;
  freeUnstructedMesh(&surface);
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
