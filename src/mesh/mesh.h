#pragma once
// The mesh model: records, cell types and faces.
#include "src/mesh/cell_faces.h"
#include "src/mesh/cell_print.h"
#include "src/mesh/mesh_records.h"
#include "src/mesh/mesh_transform.h"
#include "src/mesh/structed_conversion.h"
