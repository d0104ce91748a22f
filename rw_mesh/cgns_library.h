#pragma once
// The CGNS mid-level library, loaded when a CGNS file is first written.
//
// The library brings HDF5 and a long chain of network and crypto libraries
// with it; loading them at every program start cost more than reading a
// mesh of a hundred thousand cells. Only the CGNS writer needs them, so the
// library is opened on its first use and its functions are called through
// this table (each member has the type and name of the library function).

#include <cgnslib.h>

struct CgnsLibrary {
  decltype(&::cg_set_file_type) cg_set_file_type;
  decltype(&::cg_open) cg_open;
  decltype(&::cg_close) cg_close;
  decltype(&::cg_get_error) cg_get_error;
  decltype(&::cg_npe) cg_npe;
  decltype(&::cg_base_write) cg_base_write;
  decltype(&::cg_zone_write) cg_zone_write;
  decltype(&::cg_coord_write) cg_coord_write;
  decltype(&::cg_section_write) cg_section_write;
  decltype(&::cg_sol_write) cg_sol_write;
  decltype(&::cg_field_write) cg_field_write;
  decltype(&::cg_boco_write) cg_boco_write;
  decltype(&::cg_goto) cg_goto;
  decltype(&::cg_gridlocation_write) cg_gridlocation_write;
};

// The library's functions, loading it on the first call; NULL when it cannot
// be loaded (the reason is then recorded in the error state).
const CgnsLibrary *cgns_library();
