// mapping_quality: area distortion and shape condition number of each
// triangle of a mapped triangle mesh against its source.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "rw_mesh/format_names.h"
#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"
#include "src/mesh/mesh_predicates.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "tools/mapping_quality/mapping_measures.h"
#include "utils/log.h"

// Filled by parse_args from positional words in order: source, mapped, then output; a missing
// output falls back to the mapped name.
struct MappingQualityConfig {
  std::optional<std::string> file_orig;
  std::optional<std::string> file_mapped;
  std::optional<std::string> file_out;
};

namespace {

const char *const kHelp =
    "Call %s file_orig file_mapped [file_out]\n\nInput files support formats:\n"
    "\t*.tec, *.dat - Tecplot structured format\n\t*.mesh - MESH format\n\t*.vtk - VTK format\n"
    "\t*.neu - NEU format\n\t*.stl - STL format\n"
    "Output files support formats (if missing, will be written in file_mapped\n\t*.vtk - VTK format\n"
    "Parameters\n\t-h\tprint this help\n";

// Reads a triangle mesh; false after the failure line.
bool loadTriangleMesh(UnstructedMesh *mesh, const std::string &path) {
  // read_mesh_step reports its own failure; only the triangle check below needs its own message.
  if (read_mesh_step(mesh, path.c_str()) != 0) return false;
  if (!unstructedMeshIsTriangle(mesh)) {
    std::puts("Error mesh isn't triangle mesh");
    return false;
  }
  return true;
}

}  // namespace

void print_help(const char *program) {
  print_help_text("Compute triangle mapping quality for two triangle meshes\n", kHelp, program);
}

// Resets the config so stale names cannot leak in. Non-option words fill orig, mapped and out in
// that order, and a fourth name or later is ignored without notice. Returns 1 after printing on
// every failure.
int parse_args(int argc, char **argv, MappingQualityConfig *config) {
  *config = MappingQualityConfig{};
  const ArgStyle style{2, print_help, argv[0]};
  // argc below 2 means no words at all after the program name.
  if (argc < 2) {
    report_missing_name(style, "fileOrig");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const char *word = argv[i];
    // -h anywhere ends parsing with status 1, even after valid names.
    if (std::strcmp(word, "-h") == 0) {
      print_help(argv[0]);
      return 1;
    }
    if (is_option_word(word)) {
      report_unknown_argument(style, word);
      return 1;
    }
    if (!config->file_orig)
      config->file_orig = word;
    else if (!config->file_mapped)
      config->file_mapped = word;
    else if (!config->file_out)
      config->file_out = word;
  }
  // Example: "prog a.vtk" sets only file_orig, so "Not set fileMapped" is printed.
  if (!config->file_orig || !config->file_mapped) {
    std::puts(config->file_orig ? "Not set fileMapped" : "Not set fileOrig");
    print_help(argv[0]);
    return 1;
  }
  if (!config->file_out) {
    // The result is always VTK text: only a VTK mapped file may be updated in place.
    if (!is_vtk_file(config->file_mapped->c_str())) {
      std::printf("Error file_mapped %s isn't a VTK file and would be overwritten: set file_out\n",
                  config->file_mapped->c_str());
      return 1;
    }
    // Example: "prog src.stl map.vtk" writes the result back over map.vtk.
    config->file_out = config->file_mapped;
  }
  return 0;
}

int program_main(int argc, char **argv) {
  MappingQualityConfig config;
  if (parse_args(argc, argv, &config) != 0) return 1;
  std::printf("file orig = %s\n", config.file_orig->c_str());
  std::printf("file mapped = %s\n", config.file_mapped->c_str());
  std::printf("file out = %s\n", config.file_out->c_str());
  UnstructedMesh source, mapped;
  initUnstructedMesh(&source);
  initUnstructedMesh(&mapped);
  // Short-circuit: the mapped mesh is read only when the source loaded as a triangle mesh.
  if (!loadTriangleMesh(&source, *config.file_orig) || !loadTriangleMesh(&mapped, *config.file_mapped)) return 1;
  // Counts must match because compute_mapping_measures pairs points and cells purely by index.
  if (source.npoints != mapped.npoints) {
    std::puts("Error count of points isn't equal");
    return 1;
  }
  if (source.ncells != mapped.ncells) {
    std::puts("Error count of cells isn't equal");
    return 1;
  }
  const MappingMeasures m = compute_mapping_measures(&source, &mapped);
  const char *out = config.file_out->c_str();
  std::printf("writing VTK %s\n", out);
  // The output takes the mapped geometry, and the two measures are attached below as cell data.
  auto vtk = rw_mesh_vtk_create_unstructured_simplified(mapped.npoints, mapped.points.data(), mapped.ncells,
                                                        mapped.cells.data(), mapped.cell_sizes.data(),
                                                        mapped.cell_types.data(), mapped.cell_offsets.data());
  // built is false when creation gave nothing or either add does not return 0; both arrays have
  // ncells entries, one per cell.
  const bool built = vtk && rw_mesh_vtk_add_function_cells(vtk.get(), mapped.ncells, m.areaDistortion.data(),
                                                            "areaDistortion") == 0 &&
                     rw_mesh_vtk_add_function_cells(vtk.get(), mapped.ncells, m.shapeConditionNumber.data(),
                                                    "shapeConditionNumber") == 0;
  if (!built || write_format_vtk_struct(vtk.get(), out, 0) != 0) {
    report_write_error(out);
    return 1;
  }
  freeUnstructedMesh(&mapped);
  freeUnstructedMesh(&source);
  return 0;
}
