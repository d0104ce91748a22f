/*
 * Picks a mesh reader or writer from the file name and runs it. readByName walks kReaders in order
 * and runs the first reader whose name test passes, reading into a temporary mesh.
 * unstructedMeshAppendUnstructedMeshFromFile then checks that mesh with unstructedMeshCheck and
 * either moves it whole into an empty target or appends it. Several loaders pass through reported,
 * which prints the recorded error on failure. Writing tests the names one by one in
 * unstructedMeshWriteFile.
 */
#include "src/vorlix/mesh_dispatch.h"

#include <string>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_names.h"
#include "rw_mesh/netgen_volume.h"
#include "rw_mesh/tecplot_grid.h"
#include "src/mesh/mesh_append.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/polyhedral_writers.h"
#include "src/mesh/structed_conversion.h"
#include "src/vorlix/load_adapters.h"
#include "src/vorlix/mesh_check.h"
#include "src/vorlix/vtk_mesh_loader.h"
#include "src/vorlix/vtk_multilayered.h"
#include "utils/log.h"

namespace {

// A reader failure that its reader only recorded: make it visible.
int reported(int result) {
  if (result != 0) rw_mesh_print_error();
  return result;
}

int loadDat(UnstructedMesh *tmp, const char *path) {
  log_write("DAT file\n");
  StructedMesh grid;
  // The grid counts are one more than the last indices the reader gives back: i = 9 yields nx =
  // 10, and an index left at -1 yields 0.
  int i = -1, j = -1, k = -1;
  const int r = read_format_dat(&grid, &i, &j, &k, path, nullptr);
  grid.nx = i + 1;
  grid.ny = j + 1;
  grid.nz = k + 1;
  log_write("converting to StructedMesh\n");
  if (r != 0) return 1;
  if (convertStructedMeshToUnstructedMesh(&grid, tmp) != 0) {
    rw_mesh_set_error(0, "grid counts do not form a surface or volume grid");
    return reported(1);
  }
  return 0;
}

int loadMultilayered(UnstructedMesh *tmp, const char *path) {
  log_write("VTK multilayered file\n");
  // The file is read by the plain VTK loader into this mesh, then converted into tmp.
  UnstructedMesh layered;
  if (unstructedMeshLoadFromVtkFile(&layered, path) != 0) return 1;
  return convertVtkMultilayeredToUnstructedMesh(&layered, tmp) != 0 ? 1 : 0;
}

int loadVol(UnstructedMesh *tmp, const char *path) {
  log_write("Vol NETGEN file\n");
  vol_netgen_mesh_struct record;
  if (read_format_vol_netgen_mesh_struct(&record, path) != 0) {
    rw_mesh_print_error();
    return 1;
  }
  return unstructedMeshLoadFromVolNetgenStruct(tmp, &record) != 0 ? 1 : 0;
}

// The MESH, VTK, NEU and neutral NETGEN loaders only collapse their result to 0 or 1; the OFF,
// STL, OBJ, smesh and Nastran adapters also print their recorded error through reported.
int loadMesh(UnstructedMesh *tmp, const char *path) { return unstructedMeshLoadFromMeshFile(tmp, path) != 0; }
int loadOff(UnstructedMesh *tmp, const char *path) { return reported(unstructedMeshLoadFromOffFile(tmp, path)); }
int loadVtk(UnstructedMesh *tmp, const char *path) { return unstructedMeshLoadFromVtkFile(tmp, path) != 0; }
int loadNeu(UnstructedMesh *tmp, const char *path) { return unstructedMeshLoadFromNeuFile(tmp, path) != 0; }
int loadNeung(UnstructedMesh *tmp, const char *path) { return unstructedMeshLoadFromNeutralNetgenFile(tmp, path) != 0; }
int loadStl(UnstructedMesh *tmp, const char *path) { return reported(unstructedMeshLoadFromStlFile(tmp, path)); }
int loadObj(UnstructedMesh *tmp, const char *path) { return reported(unstructedMeshLoadFromObjFile(tmp, path)); }
int loadSmesh(UnstructedMesh *tmp, const char *path) { return reported(unstructedMeshLoadFromSmeshFile(tmp, path)); }
int loadNas(UnstructedMesh *tmp, const char *path) { return reported(unstructedMeshLoadFromNasFile(tmp, path)); }

// The readers in the order their names are tested; the first match decides.
// `line` is announced before reading (the special readers announce their own).
struct Reader {
  // A nonzero result selects this reader.
  int (*test)(const char *);
  const char *line;
  int (*read)(UnstructedMesh *, const char *);
};

int isMultilayeredName(const char *path) { return is_vtk_file(path) && is_vtk_multilayered_file(path); }

// Order matters: isMultilayeredName precedes is_vtk_file, so a name passing both tests goes to the
// multilayered reader rather than the plain VTK one.
const Reader kReaders[] = {
    {is_dat_file, nullptr, loadDat},
    {is_mesh_file, "MESH file\n", loadMesh},
    {is_mesh_off, "OFF file\n", loadOff},
    {isMultilayeredName, nullptr, loadMultilayered},
    {is_vtk_file, "VTK file\n", loadVtk},
    {is_neu_file, "NEU file\n", loadNeu},
    {is_neutral_netgen_file, "Neutral NETGEN file\n", loadNeung},
    {is_vol_netgen_file, nullptr, loadVol},
    {is_stl_file, "STL file\n", loadStl},
    {is_obj_file, "OBJ file\n", loadObj},
    {is_smesh_file, "Smesh file\n", loadSmesh},
    {is_nas_file, "Nas file\n", loadNas},
};

// Runs the reader that the name selects: 0, 1 for a failed read, -1 for a
// name that no reader takes.
int readByName(UnstructedMesh *tmp, const char *path) {
  for (const Reader &r : kReaders) {
    if (!r.test(path)) continue;
    if (r.line) log_write("%s", r.line);
    return r.read(tmp, path) != 0 ? 1 : 0;
  }
  return -1;
}

}  // namespace

int unstructedMeshAppendUnstructedMeshFromFile(UnstructedMesh *mesh, const char *path) {
  UnstructedMesh tmp;
  const int r = readByName(&tmp, path);
  // An unknown name (-1) and a failed read both end here as 1, before mesh is touched.
  if (r != 0) return 1;
  std::string why;
  if (unstructedMeshCheck(&tmp, &why) != 0) {
    // The file name is recorded with the error before it is printed.
    rw_mesh_set_filename(path);
    rw_mesh_set_errorf(0, "inconsistent mesh: %s", why.c_str());
    rw_mesh_print_error();
    return 1;
  }
  const bool empty = mesh->npoints == 0 && mesh->ncells == 0 && mesh->nbcs == 0 && mesh->point_mask.empty() &&
                     mesh->cell_mask.empty();
  if (empty) {
    // Appending to an empty mesh gives the temporary mesh itself, packed.
    if (tmp.ncells > 0) {
      // cells is resized to usedConnectivityEnd's result and the closing offset is set to that
      // length. This index is in range because the check has shown ncells + 1 offsets.
      tmp.cells.resize(static_cast<size_t>(usedConnectivityEnd(&tmp)));
      tmp.cell_offsets[tmp.ncells] = static_cast<int>(tmp.cells.size());
    }
    *mesh = std::move(tmp);
  } else if (unstructedMeshAppendUnstructedMesh(mesh, &tmp, 0) < 0) {
    return 1;  // the append said why
  }
  return 0;
}

int unstructedMeshWriteFile(UnstructedMesh *mesh, const char *path) {
  // DAT names are never written.
  if (is_dat_file(path)) return 1;
  // The tests run in this order and the first match writes; any nonzero writer result becomes 1.
  if (is_mesh_file(path)) return writeUnstructedMeshToMeshFile(mesh, path) != 0 ? 1 : 0;
  if (is_vtk_file(path)) return writeUnstructedMeshToVtkFile(mesh, path) != 0 ? 1 : 0;
  if (is_neu_file(path)) return writeUnstructedMeshToNeuFile(mesh, path) != 0 ? 1 : 0;
  if (is_neutral_netgen_file(path)) return writeUnstructedMeshToNeutralNengetFile(mesh, path) != 0 ? 1 : 0;
  if (is_cgns_file(path)) return writeUnstructedMeshToCgnsFile(mesh, path) != 0 ? 1 : 0;
  if (is_stl_file(path)) return writeUnstructedMeshToStlFile(mesh, path, 0) != 0 ? 1 : 0;
  if (is_obj_file(path)) return writeUnstructedMeshToObjFile(mesh, path) != 0 ? 1 : 0;
  if (is_smesh_file(path)) return writeUnstructedMeshToSmeshFile(mesh, path) != 0 ? 1 : 0;
  if (is_nas_file(path)) return writeUnstructedMeshToNasFile(mesh, path) != 0 ? 1 : 0;
  if (is_vol_netgen_file(path)) return writeUnstructedMeshToVolNetgenFile(mesh, path, 0) != 0 ? 1 : 0;
  if (is_vtu_file(path)) return writeUnstructedMeshToVtuFile(mesh, path) != 0 ? 1 : 0;
  if (is_ngeom_file(path)) return writeUnstructedMeshToNgeomFile(mesh, path) != 0 ? 1 : 0;
  return 1;
}
