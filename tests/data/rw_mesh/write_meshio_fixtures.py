#!/usr/bin/python3
# Writes the meshio_*.vtk fixtures of the version-5 VTK reader tests: each
# mesh once as meshio writes VTK by default (BINARY) and once as ASCII.
# Run in this directory with Debian's python3-meshio (the files kept here
# were written by meshio 5.0.0).
import numpy as np
import meshio

# Tetrahedra: a box cut into five, with coordinates that need double precision.
pts = np.array([[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0], [0, 0, 1], [1, 0, 1], [1, 1, 1], [0, 1, 1]],
               dtype=np.float64)
pts = pts * np.array([0.1, 1 / 3, 2.5]) + np.array([-1e-7, 12345.678, 0.0])
tets = np.array([[0, 1, 3, 4], [1, 2, 3, 6], [1, 4, 5, 6], [3, 4, 6, 7], [1, 3, 4, 6]])
m = meshio.Mesh(pts, [("tetra", tets)],
                point_data={"temperature": np.linspace(0.5, 4.0, 8), "flag": np.arange(8, dtype=np.int32)},
                cell_data={"material": [np.array([1, 2, 3, 4, 5], dtype=np.int64)], "volume": [np.full(5, 1 / 60.)]})
meshio.write("meshio_tets_binary.vtk", m, file_format="vtk", binary=True)
meshio.write("meshio_tets_ascii.vtk", m, file_format="vtk", binary=False)

# Triangles: the surface of an octahedron in single precision.
o = np.array([[1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0], [0, 0, 1], [0, 0, -1]], dtype=np.float32) * np.float32(0.7)
tris = np.array([[0, 2, 4], [2, 1, 4], [1, 3, 4], [3, 0, 4], [2, 0, 5], [1, 2, 5], [3, 1, 5], [0, 3, 5]])
s = meshio.Mesh(o, [("triangle", tris)])
meshio.write("meshio_triangles_binary.vtk", s, file_format="vtk", binary=True)
meshio.write("meshio_triangles_ascii.vtk", s, file_format="vtk", binary=False)
