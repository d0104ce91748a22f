#include "tools/common/strata_layers.h"

#include <cstdio>

#include "src/vorlix/vtk_mesh_loader.h"
#include "tools/common/program_frame.h"

int loadStrataMesh(UnstructedMesh *mesh, const char *path, StrataLayers *layers) {
  *layers = StrataLayers{};
  std::printf("reading %s\n", path);
  if (unstructedMeshLoadFromVtkFile(mesh, path) != 0) {
    report_open_error(path);
    return 1;
  }
  std::puts("Multilayered:");
  std::printf("\tCount of points %d\n", mesh->npoints);
  int used = 0;
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k)
      if (nodes[k] + 1 > used) used = nodes[k] + 1;
  }
  // The loader bounds every node by the point count, so a used node means
  // at least one complete layer; the test keeps the division safe anyway.
  if (used == 0 || mesh->npoints / used == 0) {
    std::puts("Empty layers");
    return 1;
  }
  layers->used = used;
  layers->layers = mesh->npoints / used;
  layers->per_layer = mesh->npoints / layers->layers;
  std::printf("\tCount of layers %d\n", layers->layers);
  std::printf("\tCount of points in layer %d\n", layers->per_layer);
  return 0;
}
