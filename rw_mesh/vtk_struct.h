#pragma once
// In-memory form of one legacy VTK file: its dataset kind, its grid and its
// data arrays. The record owns everything that hangs from it; an empty vector
// or string is an absent array or name.

#include <deque>
#include <string>
#include <variant>
#include <vector>

// Dataset kinds; 0 in an empty record. Only 2 and 5 ever carry a geometry.
enum vtk_dataset_type {
  VTK_DATASET_NONE = 0,
  VTK_STRUCTURED_POINTS = 1,
  VTK_STRUCTURED_GRID = 2,
  VTK_RECTILINEAR_GRID = 3,
  VTK_POLYDATA = 4,
  VTK_UNSTRUCTURED_GRID = 5,
};

// Kinds of data arrays; 0 in an empty array. Only 1, 4 and 8 are ever built.
enum vtk_attribute_type {
  VTK_ATTRIBUTE_NONE = 0,
  VTK_SCALARS = 1,
  VTK_COLOR_SCALARS = 2,
  VTK_LOOKUP_TABLE = 3,
  VTK_VECTORS = 4,
  VTK_NORMALS = 5,
  VTK_TEXTURE_COORDINATES = 6,
  VTK_TENSORS = 7,
  VTK_FIELD = 8,
};

// Value types. 1 to 9 are integer data (masks), 10 and 11 real data
// (functions); any other code is unknown and has width 0.
enum vtk_data_type {
  VTK_TYPE_UNKNOWN = 0,
  VTK_BIT = 1,  // one byte per value, 0 or 1
  VTK_UNSIGNED_CHAR = 2,
  VTK_CHAR = 3,
  VTK_UNSIGNED_SHORT = 4,
  VTK_SHORT = 5,
  VTK_UNSIGNED_INT = 6,
  VTK_INT = 7,
  VTK_UNSIGNED_LONG = 8,  // 32-bit
  VTK_LONG = 9,           // 32-bit
  VTK_FLOAT = 10,
  VTK_DOUBLE = 11,
};

// Section argument of the append functions and of the reader; any value other
// than 1 and 2 selects the dataset-level list.
enum vtk_data_section {
  VTK_SECTION_DATASET = 0,
  VTK_SECTION_POINTS = 1,
  VTK_SECTION_CELLS = 2,
};

// Values of a data array, packed in the width of their type, tuple after tuple.
using vtk_values = std::vector<unsigned char>;

// UNSTRUCTURED_GRID geometry.
struct rw_mesh_vtk_unstructured_grid_struct {
  int npoints = 0;
  std::vector<double> points;     // x, y, z of each point
  int ncells = 0;
  std::vector<int> connectivity;  // point numbers from 0, offsets[ncells] entries
  std::vector<int> offsets;       // ncells + 1 entries, the first 0
  std::vector<int> sizes;         // vertex count of each cell
  std::vector<int> types;         // VTK cell type of each cell
};

// STRUCTURED_GRID geometry: nx * ny * nz points, x index fastest, then y, then z.
struct rw_mesh_vtk_structured_grid_struct {
  int nx = 0;
  int ny = 0;
  int nz = 0;
  std::vector<double> points;
};

struct rw_mesh_vtk_scalars_struct {
  int data_type = 0;
  int ncomponents = 0;
  std::string lookup_table;  // empty: none
  vtk_values values;         // ntuples x ncomponents values
};

struct rw_mesh_vtk_vectors_struct {
  int data_type = 0;
  vtk_values values;  // ntuples x 3 values
};

struct vtk_data_field_array {
  std::string name;
  int ncomponents = 0;
  int ntuples = 0;
  int data_type = 0;
  vtk_values values;  // ntuples x ncomponents values; empty when that is 0
};

struct vtk_data_field {
  int narrays = 0;
  std::vector<vtk_data_field_array> arrays;
};

// Payload of a data array, by attribute type.
using rw_mesh_vtk_payload =
    std::variant<std::monostate, rw_mesh_vtk_scalars_struct, rw_mesh_vtk_vectors_struct, vtk_data_field>;

struct rw_mesh_vtk_dataset_struct {
  int attribute_type = 0;
  std::string name;  // empty: created without one
  int ntuples = 0;   // points or cells of its section; 1 for FIELD
  rw_mesh_vtk_payload data;
};

// Geometry of the record: none, STRUCTURED_GRID (type 2) or UNSTRUCTURED_GRID (type 5).
using rw_mesh_vtk_geometry =
    std::variant<std::monostate, rw_mesh_vtk_structured_grid_struct, rw_mesh_vtk_unstructured_grid_struct>;

// Data lists are deques so that an array stays where it is while later ones
// are appended (a FIELD payload handed out keeps its address).
using rw_mesh_vtk_data_list = std::deque<rw_mesh_vtk_dataset_struct>;

struct rw_mesh_vtk_struct {
  int dataset_type = 0;
  rw_mesh_vtk_geometry geometry;
  int npoint_data = 0;
  rw_mesh_vtk_data_list point_data;
  int ncell_data = 0;
  rw_mesh_vtk_data_list cell_data;
  int ndataset_data = 0;
  rw_mesh_vtk_data_list dataset_data;  // arrays outside the point and cell sections
};

// The geometry of a record of that kind, or nullptr.
inline rw_mesh_vtk_unstructured_grid_struct *vtk_unstructured_grid(rw_mesh_vtk_struct *vtk) {
  return std::get_if<rw_mesh_vtk_unstructured_grid_struct>(&vtk->geometry);
}
inline const rw_mesh_vtk_unstructured_grid_struct *vtk_unstructured_grid(const rw_mesh_vtk_struct *vtk) {
  return std::get_if<rw_mesh_vtk_unstructured_grid_struct>(&vtk->geometry);
}
inline rw_mesh_vtk_structured_grid_struct *vtk_structured_grid(rw_mesh_vtk_struct *vtk) {
  return std::get_if<rw_mesh_vtk_structured_grid_struct>(&vtk->geometry);
}
inline const rw_mesh_vtk_structured_grid_struct *vtk_structured_grid(const rw_mesh_vtk_struct *vtk) {
  return std::get_if<rw_mesh_vtk_structured_grid_struct>(&vtk->geometry);
}

// Width in bytes of one value of a value type; 0 for unknown codes.
int _vtk_type_size(int type);

// Record life cycle; all return 0. free releases everything the record holds
// and leaves it empty; a record from a create function is then released by
// its owner.
int rw_mesh_vtk_struct_init(rw_mesh_vtk_struct *vtk);
int rw_mesh_vtk_struct_clean(rw_mesh_vtk_struct *vtk);
int rw_mesh_vtk_struct_free(rw_mesh_vtk_struct *vtk);

int rw_mesh_vtk_unstructured_grid_struct_init(rw_mesh_vtk_unstructured_grid_struct *grid);
int rw_mesh_vtk_unstructured_grid_struct_clean(rw_mesh_vtk_unstructured_grid_struct *grid);
int rw_mesh_vtk_unstructured_grid_struct_free(rw_mesh_vtk_unstructured_grid_struct *grid);

int rw_mesh_vtk_structured_grid_struct_init(rw_mesh_vtk_structured_grid_struct *grid);
int rw_mesh_vtk_structured_grid_struct_clean(rw_mesh_vtk_structured_grid_struct *grid);
int rw_mesh_vtk_structured_grid_struct_free(rw_mesh_vtk_structured_grid_struct *grid);

// The three unsupported geometries have no record: these do nothing.
int rw_mesh_vtk_structured_points_struct_init();
int rw_mesh_vtk_structured_points_struct_clean();
int rw_mesh_vtk_structured_points_struct_free();
int rw_mesh_vtk_rectiliner_grid_struct_init();
int rw_mesh_vtk_rectiliner_grid_struct_clean();
int rw_mesh_vtk_rectiliner_grid_struct_free();
int rw_mesh_vtk_polygonal_data_struct_init();
int rw_mesh_vtk_polygonal_data_struct_clean();
int rw_mesh_vtk_polygonal_data_struct_free();

int rw_mesh_vtk_dataset_struct_init(rw_mesh_vtk_dataset_struct *data);
int rw_mesh_vtk_dataset_struct_clean(rw_mesh_vtk_dataset_struct *data);
int rw_mesh_vtk_dataset_struct_free(rw_mesh_vtk_dataset_struct *data);
