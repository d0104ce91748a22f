/*
 * Tests the in-memory VTK record and the functions around it. Builders make unstructured or
 * structured grids from flat arrays, and append functions add scalars, vectors, masks and field
 * arrays to the point, cell or dataset section. Array values are kept as raw bytes, so the helper
 * below copies them back into typed vectors for comparison. Name look-up searches those sections
 * in a set order, freeing clears the record, and byte-order helpers swap bytes in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_byte_order.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_lookup.h"
#include "rw_mesh/vtk_struct.h"

namespace {

template <class T>
std::vector<T> valuesAs(const vtk_values &bytes) {
  // The element count is the byte count divided by the width. For example, 4 bytes of int16 give 2
  // values. memcpy is skipped on empty input, where data() may be null.
  std::vector<T> out(bytes.size() / sizeof(T));
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), bytes.size());
  return out;
}

const rw_mesh_vtk_scalars_struct &scalarsOf(const rw_mesh_vtk_dataset_struct &data) {
  // std::get throws if the record holds vectors or a field instead of scalars, which fails the
  // test.
  return std::get<rw_mesh_vtk_scalars_struct>(data.data);
}

// Four xyz points of a unit square in the z = 0 plane.
const std::vector<double> kPoints = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};

}  // namespace

TEST(VtkCreate, UniformTrianglesGetSizesTypesAndRunningOffsets) {
  const int tris[] = {0, 1, 2, 1, 3, 2};
  auto vtk = rw_mesh_vtk_create_unstructured_simplified_uniform(4, kPoints.data(), 2, tris, 5);
  ASSERT_NE(vtk, nullptr);
  EXPECT_EQ(vtk->dataset_type, VTK_UNSTRUCTURED_GRID);
  const auto *grid = vtk_unstructured_grid(vtk.get());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->npoints, 4);
  EXPECT_EQ(grid->points, kPoints);
  EXPECT_EQ(grid->sizes, (std::vector<int>{3, 3}));
  EXPECT_EQ(grid->types, (std::vector<int>{5, 5}));
  // Offsets have ncells + 1 entries and are running sums of the sizes: 0, 3, 6.
  EXPECT_EQ(grid->offsets, (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(grid->connectivity, (std::vector<int>{0, 1, 2, 1, 3, 2}));
}

TEST(VtkCreate, UniformRefusesPolygonsAndKeepsPointsWithoutCells) {
  // With one cell and no connectivity, types 7 and 3 give no record.
  EXPECT_EQ(rw_mesh_vtk_create_unstructured_simplified_uniform(4, kPoints.data(), 1, nullptr, 7), nullptr);
  EXPECT_EQ(rw_mesh_vtk_create_unstructured_simplified_uniform(4, kPoints.data(), 1, nullptr, 3), nullptr);
  auto vtk = rw_mesh_vtk_create_unstructured_simplified_uniform(4, kPoints.data(), 0, nullptr, 10);
  ASSERT_NE(vtk, nullptr);
  const auto *grid = vtk_unstructured_grid(vtk.get());
  EXPECT_EQ(grid->ncells, 0);
  // With zero cells the offsets still hold their leading 0.
  EXPECT_EQ(grid->offsets, (std::vector<int>{0}));
  EXPECT_TRUE(grid->connectivity.empty());
  // 4 points times 3 coordinates is 12.
  EXPECT_EQ(grid->points.size(), 12u);
}

TEST(VtkCreate, TwoDimensionalPointsGetZeroZ) {
  const double xy[] = {1, 2, 3, 4, 5, 6};
  const int tri[] = {0, 1, 2};
  auto vtk = rw_mesh_vtk_create_unstructured_simplified_uniform_2d(3, xy, 1, tri, 5);
  // Each (x, y) becomes (x, y, 0).
  EXPECT_EQ(vtk_unstructured_grid(vtk.get())->points, (std::vector<double>{1, 2, 0, 3, 4, 0, 5, 6, 0}));
}

TEST(VtkCreate, GeneralGridCopiesTheUsedConnectivityOnly) {
  const int conn[] = {0, 1, 2, 3, 1, 2, 3, 99};
  const int sizes[] = {4, 3}, types[] = {10, 5}, offsets[] = {0, 4, 7};
  // Only the first offsets.back() = 7 entries are copied, so the trailing 99 is dropped.
  auto vtk = rw_mesh_vtk_create_unstructured_simplified(4, kPoints.data(), 2, conn, sizes, types, offsets);
  const auto *grid = vtk_unstructured_grid(vtk.get());
  EXPECT_EQ(grid->connectivity, (std::vector<int>{0, 1, 2, 3, 1, 2, 3}));
  EXPECT_EQ(grid->offsets, (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(grid->types, (std::vector<int>{10, 5}));

  // 2 x 2 x 1 gives 4 points, the same four as kPoints.
  auto structured = rw_mesh_vtk_create_structured_simplified(2, 2, 1, kPoints.data());
  EXPECT_EQ(structured->dataset_type, VTK_STRUCTURED_GRID);
  EXPECT_EQ(vtk_structured_grid(structured.get())->points, kPoints);
}

TEST(VtkAppend, MasksAndFunctionsGoToTheirSectionsInOrder) {
  rw_mesh_vtk_struct vtk;
  const int a[] = {1, 2, 3}, b[] = {7, 8, 9};
  const double f[] = {0.5, 1.5};
  // Section 1 is points and section 2 is cells. Masks become int scalars with one component and
  // the lookup table named default, added in call order.
  rw_mesh_vtk_add_mask_cells(&vtk, 3, a, "first");
  rw_mesh_vtk_add_mask_cells(&vtk, 3, b, "second");
  rw_mesh_vtk_add_function_points(&vtk, 2, f, nullptr);
  ASSERT_EQ(vtk.ncell_data, 2);
  ASSERT_EQ(vtk.npoint_data, 1);
  EXPECT_EQ(vtk.ndataset_data, 0);
  const char *names[] = {"first", "second"};
  for (int k = 0; k < 2; ++k) {
    const rw_mesh_vtk_dataset_struct &data = vtk.cell_data[k];
    EXPECT_EQ(data.attribute_type, VTK_SCALARS);
    EXPECT_EQ(data.name, names[k]);
    EXPECT_EQ(data.ntuples, 3);
    EXPECT_EQ(scalarsOf(data).data_type, VTK_INT);
    EXPECT_EQ(scalarsOf(data).ncomponents, 1);
    EXPECT_EQ(scalarsOf(data).lookup_table, "default");
  }
  EXPECT_EQ(valuesAs<int>(scalarsOf(vtk.cell_data[1]).values), (std::vector<int>{7, 8, 9}));
  // A null name is stored as an empty name.
  EXPECT_TRUE(vtk.point_data[0].name.empty());
  EXPECT_EQ(valuesAs<double>(scalarsOf(vtk.point_data[0]).values), (std::vector<double>{0.5, 1.5}));

  // Any section other than 1 and 2 is the dataset-level list; values are copied by width.
  const std::int16_t shorts[] = {-1, 2};
  // Two VTK_SHORT values are stored as 2 x 2 = 4 bytes.
  rw_mesh_vtk_add_scalars(&vtk, 9, 2, VTK_SHORT, shorts, "s");
  ASSERT_EQ(vtk.ndataset_data, 1);
  EXPECT_EQ(scalarsOf(vtk.dataset_data[0]).values.size(), 4u);
}

TEST(VtkAppend, VectorsWithUnknownTypeOrMaskKeepTheirTupleCounts) {
  rw_mesh_vtk_struct vtk;
  const double v[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Type 0 is unknown: the tuple count of 3 is kept but no values are copied.
  rw_mesh_vtk_add_vectors(&vtk, 1, 3, 0, v, "none");
  const auto &none = std::get<rw_mesh_vtk_vectors_struct>(vtk.point_data[0].data);
  EXPECT_EQ(vtk.point_data[0].attribute_type, VTK_VECTORS);
  EXPECT_EQ(vtk.point_data[0].ntuples, 3);
  EXPECT_TRUE(none.values.empty());

  const int mask[] = {1, 0, 5};
  // A tuple is kept where its mask entry is nonzero, including 5: tuples 0 and 2 remain, (1, 2, 3)
  // and (7, 8, 9), so the count is 2.
  rw_mesh_vtk_add_vectors_mask(&vtk, 2, 3, VTK_DOUBLE, v, mask, "kept");
  const auto &kept = std::get<rw_mesh_vtk_vectors_struct>(vtk.cell_data[0].data);
  EXPECT_EQ(vtk.cell_data[0].ntuples, 2);
  EXPECT_EQ(valuesAs<double>(kept.values), (std::vector<double>{1, 2, 3, 7, 8, 9}));
}

TEST(VtkAppend, FieldArraysWithAndWithoutMask) {
  rw_mesh_vtk_struct vtk;
  // A field counts as one tuple in its section, and its arrays live inside the returned field.
  vtk_data_field *field = vtk_data_field_add_field(&vtk, 1, "fields");
  // Appending more arrays to the section keeps the field where it is.
  for (int k = 0; k < 50; ++k) rw_mesh_vtk_add_mask_points(&vtk, 0, nullptr, "pad");
  const int values[] = {1, 2, 3, 4, 5, 6};
  const int none[] = {0, 0, 0};
  const int some[] = {0, 1, 1};
  vtk_data_field_add_array(field, "all", 3, 2, VTK_INT, values);
  // With two components per tuple, tuple k is values[2k] and values[2k + 1]. The none mask keeps
  // nothing, while some keeps tuples 1 and 2, giving 3 4 5 6.
  vtk_data_field_add_array_mask(field, "empty", 3, 2, VTK_INT, values, none);
  vtk_data_field_add_array_mask(field, "some", 3, 2, VTK_INT, values, some);
  const rw_mesh_vtk_dataset_struct &data = vtk.point_data[0];
  EXPECT_EQ(data.attribute_type, VTK_FIELD);
  EXPECT_EQ(data.ntuples, 1);
  EXPECT_EQ(data.name, "fields");
  ASSERT_EQ(field->narrays, 3);
  EXPECT_EQ(valuesAs<int>(field->arrays[0].values), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(field->arrays[1].ntuples, 0);
  EXPECT_TRUE(field->arrays[1].values.empty());
  EXPECT_EQ(field->arrays[2].ntuples, 2);
  EXPECT_EQ(valuesAs<int>(field->arrays[2].values), (std::vector<int>{3, 4, 5, 6}));
}

TEST(VtkLookup, PointArraysComeFirstAndArraysWithoutValuesAreSkipped) {
  rw_mesh_vtk_struct vtk;
  const int cells[] = {4, 5};
  const double points[] = {0.25, 0.75};
  // Three arrays named q: cell ints first, then point scalars of unknown type without values, then
  // point doubles. The point doubles win, so points are searched before cells and empty arrays are
  // passed over.
  rw_mesh_vtk_add_mask_cells(&vtk, 2, cells, "q");
  rw_mesh_vtk_add_scalars(&vtk, 1, 2, 0, points, "q");  // unknown type: no values
  rw_mesh_vtk_add_function_points(&vtk, 2, points, "q");
  int section = -1, type = -1;
  const void *found = rw_mesh_vtk_extract_scalar_by_name(&vtk, &section, &type, "q");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(section, 1);
  EXPECT_EQ(type, VTK_DOUBLE);
  EXPECT_EQ(static_cast<const double *>(found)[1], 0.75);

  // Arrays inside a field are matched by their own names, and the section of the field is
  // reported.
  vtk_data_field *field = vtk_data_field_add_field(&vtk, 2, "f");
  const float inField[] = {3.5f};
  vtk_data_field_add_array(field, "inner", 1, 1, VTK_FLOAT, inField);
  found = rw_mesh_vtk_extract_scalar_by_name(&vtk, &section, &type, "inner");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(section, 2);
  EXPECT_EQ(type, VTK_FLOAT);
  EXPECT_EQ(*static_cast<const float *>(found), 3.5f);
  EXPECT_EQ(rw_mesh_vtk_extract_scalar_by_name(&vtk, &section, &type, "missing"), nullptr);

  // Dataset-level arrays are never searched; the per-array look-up sees fields and scalars.
  rw_mesh_vtk_add_mask(&vtk, 0, 2, cells, "top");
  EXPECT_EQ(rw_mesh_vtk_extract_scalar_by_name(&vtk, &section, &type, "top"), nullptr);
  EXPECT_NE(rw_mesh_vtk_dataset_analisis_by_name(&vtk.dataset_data[0], &type, "top"), nullptr);
  EXPECT_NE(rw_mesh_vtk_dataset_analisis_by_name(&vtk.cell_data[1], &type, "inner"), nullptr);
  // Within one record the field's own name is not matched, only its arrays.
  EXPECT_EQ(rw_mesh_vtk_dataset_analisis_by_name(&vtk.cell_data[1], &type, "f"), nullptr);
}

TEST(VtkStruct, FreeEmptiesTheRecord) {
  auto vtk = rw_mesh_vtk_create_unstructured_simplified_uniform(4, kPoints.data(), 0, nullptr, 5);
  const int m[] = {1, 2, 3, 4};
  rw_mesh_vtk_add_mask_points(vtk.get(), 4, m, "m");
  // The handle still exists after freeing, so its emptied fields can be inspected.
  rw_mesh_vtk_struct_free(vtk.get());
  EXPECT_EQ(vtk->dataset_type, 0);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(vtk->geometry));
  EXPECT_EQ(vtk->npoint_data, 0);
  EXPECT_TRUE(vtk->point_data.empty());
}

TEST(VtkByteOrder, SwapsReverseTheirWidthOnly) {
  unsigned char b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Each call reverses only its own width, in place. {1,2} becomes {2,1}; then the first four
  // {2,1,3,4} become {4,3,1,2}; then all eight become {8,7,6,5,2,1,3,4}.
  le2be16(b);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 1);
  be2le32(b);
  EXPECT_EQ(b[0], 4);
  EXPECT_EQ(b[3], 2);
  le2be64(b);
  EXPECT_EQ(b[0], 8);
  EXPECT_EQ(b[7], 4);
  unsigned char c[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Width 3 leaves the bytes as they were, so c[0] stays 1; width 4 then reverses 1 2 3 4 and
  // leaves c[4] at 5.
  le2be(c, 3);
  EXPECT_EQ(c[0], 1);
  be2le(c, 4);
  EXPECT_EQ(c[0], 4);
  EXPECT_EQ(c[4], 5);
}
