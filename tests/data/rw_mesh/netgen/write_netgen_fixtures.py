#!/usr/bin/python3
# Writes the Netgen fixtures of the Netgen format tests. Run in this directory
# with Debian's python3-netgen (the files kept here were written by Netgen 6.2).
# Netgen stores every 3D element with the normal of its first face (nodes 1, 2,
# 3) pointing away from the opposite node or face.
#
# prism_layer.vol: 6 prisms filling the slab -1 <= x, y <= 1, 0 <= z <= 0.25
#   (volume 1) between two close surfaces, with "identifications" and
#   "identificationtypes" sections.
# two_domains.vol: 493 tetrahedra of the unit cube with a ball of radius 0.3
#   as a second domain (materials 1 and 2, volume 1), boundary faces 1 to 7.
# two_domains.neung: the same mesh exported in Netgen's neutral format.
from netgen.csg import *

bot = Plane(Pnt(0, 0, 0), Vec(0, 0, -1))
top = Plane(Pnt(0, 0, 0.25), Vec(0, 0, 1))
geo = CSGeometry()
geo.Add(bot * top * OrthoBrick(Pnt(-1, -1, -1), Pnt(1, 1, 1)))
geo.CloseSurfaces(bot, top)
geo.GenerateMesh(maxh=1.0).Save("prism_layer.vol")

geo = CSGeometry()
ball = Sphere(Pnt(.5, .5, .5), .3)
geo.Add(OrthoBrick(Pnt(0, 0, 0), Pnt(1, 1, 1)) - ball)
geo.Add(ball)
m = geo.GenerateMesh(maxh=0.5)
m.Save("two_domains.vol")
m.Export("two_domains.neung", "Neutral Format")
