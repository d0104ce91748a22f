#pragma once
// Recognition of a file's format from its name. Each function returns 1 if
// the whole path (directory part included, case-sensitive) matches the
// format's pattern, else 0. The obj, smesh, nas, vtu and ngeom patterns have
// no end anchor: "part.objects" is an OBJ name, "a.vtu.bak" a VTU name.

int is_mesh_file(const char *path);              // ^.+\.mesh$
int is_mesh_off(const char *path);               // ^.+\.off$
int is_vtk_file(const char *path);               // ^.+\.vtk$
int is_vtk_multilayered_file(const char *path);  // ^.+multilayered\.vtk$
int is_cgns_file(const char *path);              // ^.+\.cgns$
int is_neu_file(const char *path);               // ^.+\.neu$
int is_neutral_netgen_file(const char *path);    // ^.+\.neung$
int is_vol_netgen_file(const char *path);        // ^.+\.vol$
int is_vol_gz_netgen_file(const char *path);     // ^.+\.vol.gz$ (any character before gz)
int is_stl_file(const char *path);               // ^.+\.stl$
int is_obj_file(const char *path);               // ^.+\.obj
int is_smesh_file(const char *path);             // ^.+\.smesh
int is_nas_file(const char *path);               // ^.+\.nas
int is_tec_file(const char *path);               // ^.+\.tec$
int is_dat_file(const char *path);               // ^.+\.dat$ or ^.+\.tec$
int is_vtu_file(const char *path);               // ^.+\.vtu
int is_ngeom_file(const char *path);             // ^.+\.ngeom
