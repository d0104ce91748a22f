#pragma once
// The data arrays of one VTK section flattened into row-major matrices: one
// int column per component of each integer array (masks) and one double
// column per component of each real array (functions), in the order of the
// arrays and of their components. SCALARS arrays and the arrays inside FIELD
// blocks both count.

#include <vector>

#include "rw_mesh/vtk_struct.h"

// 1 for the integer value types 1..9, else 0.
int _vtk_type_is_mask(int type);
// 1 for float and double, else 0.
int _vtk_type_is_function(int type);

// Counts the integer columns of the arrays into *ncolumns and, when matrix is
// given, fills a rows x columns int matrix (empty when there are no
// columns). A row beyond an array's own tuples stays 0 in its columns. 0.
int _simplify_data_to_masks(int rows, int narrays, const rw_mesh_vtk_data_list *arrays, int *ncolumns,
                            std::vector<int> *matrix);
// The same for the real columns, as doubles.
int _simplify_data_to_functions(int rows, int narrays, const rw_mesh_vtk_data_list *arrays, int *ncolumns,
                                std::vector<double> *matrix);

// Component `component` of the first `rows` tuples of an integer array
// (ncomponents per tuple) into column `column` of the matrix, as ints.
void _write_mask(int rows, int *matrix, int ncolumns, int column, int type, const void *values, int ncomponents,
                 int component);
// The same for a float or double array into a double matrix.
void _write_function(int rows, double *matrix, int ncolumns, int column, int type, const void *values,
                     int ncomponents, int component);
