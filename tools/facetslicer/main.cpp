// facetslicer: cuts a polygon surface by a plane or a sphere and writes the
// cut surface with the side of every face as a legacy VTK file.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/vorlix/mesh_dispatch.h"
#include "src/vorlix/surface_conversions.h"
#include "tools/common/file_config.h"
#include "tools/common/program_frame.h"
#include "tools/facetslicer/face_cut.h"
#include "tools/facetslicer/slice_labels.h"
#include "tools/facetslicer/slicer_input.h"
#include "tools/facetslicer/surface_vtk.h"
#include "utils/log.h"

// Command-line settings. The defaults are a zero point and normal, radius 0, eps 1e-4, and -1 for
// material, k1 and k2.
struct CutConfig {
  std::optional<std::string> file_in;
  std::optional<std::string> file_out;
  double point[3] = {0, 0, 0};
  double normal[3] = {0, 0, 0};
  double radius = 0;
  // Set by -s; it switches the labels to the mask combination and the field name from parts to
  // colors.
  int superposition = 0;
  double epsilon = 1e-4;
  int material = -1;
  // k1 and k2 are checked for presence and printed only; the cut itself uses the point, normal and
  // radius.
  int k1 = -1;
  int k2 = -1;
};

void print_help(const char *program) {
  std::string body = "Call %s file_in fileout [params]\n\nInput file support formats (only tetramesh):\n";
  body += kFiveFormatList;
  body +=
      "Output file support formats only VTK\nIf output file setted, then it will be writen with data of quality\n"
      "Parameters\n\t-h\tprint this help\n\t-s\tsuperposition of cell mask and cell coloring while cutting\n"
      "\t-p %%x %%y %%z \tpoint for plane or sphere center defined \n"
      "\t-n %%x %%y %%z \tnormal vector for plane defined \n\t-R %%R \tradius for cutting sphere defined \n"
      "\t-eps %%eps \tepsilon for cutting will be changed \n\t-k1 %%N1 \tnumber of first point from the surface \n"
      "\t-k2 %%N2 \tnumber of second point from the surface \n\t-mat %%i \tonly one material will be cutting \n"
      "\tOnly one of cutting surface is allowable: cutting plane or curring sphere. \n"
      "\tIf points k1 and k2 are defined, the surface for cutting will be ignored\n"
      "\tCutting by plane through 2 point doesn't work  \n";
  print_help_text("Cut polyhedral complex by plane or sphere\n", body.c_str(), program);
}

namespace {

// Which of the cutting options were given.
struct GivenOptions {
  bool point = false, normal = false, radius = false, k1 = false, k2 = false;
};

// A sphere (-p, -R), a plane (-p, -n) or two surface points (-k1, -k2).
bool one_cutting_surface(const GivenOptions &g) {
  // With -p, exactly one of -n and -R must be given, which selects a plane or a sphere; giving
  // both -n and -R fails because the flags are then equal. Without -p, only the pair -k1 -k2 with
  // neither -n nor -R is accepted.
  if (g.point) return g.normal != g.radius;
  return !g.normal && !g.radius && g.k1 && g.k2;
}

// Reads `count` numbers after the option at argv[*i]; false when the
// command line ends before them.
bool read_doubles(int argc, char **argv, int *i, double *values, int count) {
  // Example: with argc 5, the option at index 1 and count 3, 1 + 3 = 4 < 5, so argv[2..4] are
  // read. *i ends at 4, and the caller's loop continues after the values.
  if (*i + count >= argc) return false;
  // strtod reports no error here; a word that is not a number reads as 0.
  for (int k = 0; k < count; ++k) values[k] = std::strtod(argv[++*i], nullptr);
  return true;
}

bool read_int(int argc, char **argv, int *i, int *value) {
  if (*i + 1 >= argc) return false;
  *value = static_cast<int>(std::strtol(argv[++*i], nullptr, 10));
  return true;
}

// Applies the option at argv[*i]: 1 set, 0 not an option, -1 its values missing.
int apply_option(int argc, char **argv, int *i, CutConfig *config, GivenOptions *given) {
  const char *word = argv[*i];
  // Each given flag stores the result of its read, so a missing value clears the flag and also
  // makes the result -1.
  bool ok = true;
  if (std::strcmp(word, "-s") == 0) {
    config->superposition = 1;
  } else if (std::strcmp(word, "-p") == 0) {
    ok = given->point = read_doubles(argc, argv, i, config->point, 3);
  } else if (std::strcmp(word, "-n") == 0) {
    ok = given->normal = read_doubles(argc, argv, i, config->normal, 3);
  } else if (std::strcmp(word, "-R") == 0) {
    ok = given->radius = read_doubles(argc, argv, i, &config->radius, 1);
  } else if (std::strcmp(word, "-eps") == 0) {
    ok = read_doubles(argc, argv, i, &config->epsilon, 1);
  } else if (std::strcmp(word, "-k1") == 0) {
    ok = given->k1 = read_int(argc, argv, i, &config->k1);
  } else if (std::strcmp(word, "-k2") == 0) {
    ok = given->k2 = read_int(argc, argv, i, &config->k2);
  } else if (std::strcmp(word, "-mat") == 0) {
    ok = read_int(argc, argv, i, &config->material);
  } else {
    // Any other word, including one that starts with '-', is taken by the caller as a file name.
    return 0;
  }
  return ok ? 1 : -1;
}

}  // namespace

int parse_args(int argc, char **argv, CutConfig *config) {
  *config = CutConfig{};
  GivenOptions given;
  // Options and the two file names may come in any order. The first free word is the input, the
  // second the output, and a third is an error.
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    // apply_option may advance i past the option's values, so the loop resumes after them.
    const int option = apply_option(argc, argv, &i, config, &given);
    if (option < 0) {
      print_help(argv[0]);
      return 1;
    }
    if (option > 0) continue;
    if (!config->file_in) {
      config->file_in = word;
    } else if (!config->file_out) {
      config->file_out = word;
    } else {
      print_help(argv[0]);
      log_write("Too many arguments\n");
      return 1;
    }
  }
  if (!config->file_in) {
    print_help(argv[0]);
    log_write("Set file in\n");
    return 1;
  }
  if (!config->file_out) {
    print_help(argv[0]);
    log_write("Set file out\n");
    return 1;
  }
  // Checked only after every word has been read, so the cutting options may appear in any order.
  if (!one_cutting_surface(given)) {
    print_help(argv[0]);
    log_write(
        "Choose one option:\n\t1. cut by sphere (set params -p and -R)\n\t2. cut by plane (set params -p and "
        "-n)\n\t3. cut by line between two points (set params -k1 and -k2)\n");
    return 1;
  }
  return 0;
}

void print_config(const CutConfig *config) {
  // Prints the file names through the common FileConfig printer before the cut settings.
  const FileConfig names{config->file_in, config->file_out};
  print_config(&names);
  std::printf("\tpoint : (%f, %f, %f)\n", config->point[0], config->point[1], config->point[2]);
  std::printf("\tnormal : (%f, %f, %f)\n", config->normal[0], config->normal[1], config->normal[2]);
  std::printf("\tradius : %f\n", config->radius);
  std::printf("\tepsilon : %e\n", config->epsilon);
  std::printf("\tmaterial : %d\n", config->material);
  std::printf("\tp1 : %d, p2 : %d\n", config->k1, config->k2);
}

namespace {

enum CutOutcome { kCutWritten, kCutRefused, kWriteFailed };

// Cuts the surface, labels the cells and writes them. A refused cutting
// surface writes nothing; the cut gives its reason on standard error.
CutOutcome cut_and_write(const CutConfig *config, const UnstructedMesh *mesh, const PolyhedralComplex *surface) {
  using namespace facetslicer;
  // The faces, offsets, flags and edge-face tables passed to the cut all come from flat, while the
  // points and edges come straight from the surface with dim 3.
  const FlatSurface flat = flatten_surface(surface, config->material);
  SurfaceCut cut;
  std::vector<int> new_point_edges;
  std::vector<double> new_point_params;
  // The reason of a refusal follows everything printed before it.
  std::fflush(stdout);
  // A nonzero result means check_correct_inputs refused the point, normal and radius after
  // printing its reason. With only -k1 and -k2 given, the normal is zero and the radius 0, so this
  // call returns 1.
  if (chop_sausage_plane_cells(surface->npoints, surface->points.data(), 3, surface->nfaces, flat.faces.data(),
                               flat.offsets.data(), flat.flags.data(), surface->nedges, surface->edges.data(),
                               flat.edge_faces.data(), flat.face_edges.data(), config->point, config->radius,
                               config->normal, config->epsilon, &cut, &new_point_edges, &new_point_params) != 0)
    return kCutRefused;
  // Carries the same cutting settings to the labelling step.
  SliceSurface slice = {{config->point[0], config->point[1], config->point[2]},
                        {config->normal[0], config->normal[1], config->normal[2]},
                        config->radius,
                        config->epsilon};
  std::vector<int> labels = label_cut_cells(&cut, surface, config->material, &slice);
  const char *name = "parts";
  if (config->superposition) {
    // With -s, the labels are combined with the mesh's cell mask through each output cell's origin
    // face and written under the name colors.
    labels = combine_with_mask(labels, cut.origins, mesh->cell_mask, mesh->ncells);
    name = "colors";
  }
  return write_cut_vtk(&cut, labels, name, config->file_out->c_str()) == 0 ? kCutWritten : kWriteFailed;
}

}  // namespace

int program_main(int argc, char **argv) {
  CutConfig config;
  // Parse errors and -h both return 1 before any file is read.
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::puts("Start facetslicer");
  print_config(&config);
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  const char *in = config.file_in->c_str();
  std::printf("reading %s\n", in);
  // A read failure is reported with the file name and ends the run.
  if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, in) != 0) {
    report_open_error(in);
    return 1;
  }
  PolyhedralComplex surface;
  polyhedral_complex_empty(&surface);
  if (unstructedMeshConvertToPolyhedralComplex(&mesh, &surface) != 0) {
    std::puts("Error converting mesh to polyhedral complex");
    return 1;
  }
  // A failed reconstruction is fatal only when the complex has faces; an empty complex goes on to
  // the cut.
  if (polyhedral_complex_reconstruct(&surface) != PLC_SUCCESS && surface.nfaces > 0) {
    std::puts("Error converting mesh to polyhedral complex");
    return 1;
  }
  const CutOutcome outcome = cut_and_write(&config, &mesh, &surface);
  // No message is added, because the cut has already printed its reason.
  if (outcome == kCutRefused) return 1;
  if (outcome == kWriteFailed) {
    report_write_error(config.file_out->c_str());
    return 1;
  }
  polyhedral_complex_clean(&surface);
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}
