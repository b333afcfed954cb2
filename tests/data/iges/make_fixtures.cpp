// Writes the IGES fixtures of the import tests with an independent IGES
// writer (OpenCASCADE), so that the reader is tested on files it did not
// shape: a line, a circle in the XY plane, a circle in a tilted plane (a
// 100 placed by a 124) and an ellipse. Build and run by hand, in this folder:
//   g++ -std=c++17 -I/usr/include/opencascade make_fixtures.cpp -o /tmp/make_iges_fixtures \
//     -lTKIGES -lTKXSBase -lTKBRep -lTKTopAlgo -lTKG3d -lTKGeomBase -lTKernel -lTKMath && /tmp/make_iges_fixtures
// (Debian package libocct-data-exchange-dev). The files are checked in, so the tests need no OpenCASCADE.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <TopoDS_Edge.hxx>
#include <cmath>
#include <cstdio>

namespace {

bool write(const char* name, const TopoDS_Edge& edge) {
  IGESControl_Writer writer("MM", 0);
  writer.AddShape(edge);
  writer.ComputeModel();
  const bool ok = writer.Write(name);
  std::printf("%s %s\n", name, ok ? "written" : "NOT WRITTEN");
  return ok;
}

}  // namespace

int main() {
  IGESControl_Controller::Init();
  Interface_Static::SetCVal("write.iges.header.author", "Zovozi tests");
  bool ok = true;
  // A line from (1, 2, 3) to (4, 6, 3).
  ok &= write("occt_line.igs", BRepBuilderAPI_MakeEdge(gp_Pnt(1, 2, 3), gp_Pnt(4, 6, 3)));
  // A quarter circle about (5, 5, 0) of radius 2 in the XY plane, from 0 to 90 degrees.
  Handle(Geom_Circle) flat = new Geom_Circle(gp_Ax2(gp_Pnt(5, 5, 0), gp_Dir(0, 0, 1)), 2);
  ok &= write("occt_circle.igs", BRepBuilderAPI_MakeEdge(flat, 0, M_PI / 2));
  // A quarter circle about (1, 1, 1) of radius 3 in the plane whose normal is (0, 1, 1).
  Handle(Geom_Circle) tilted = new Geom_Circle(gp_Ax2(gp_Pnt(1, 1, 1), gp_Dir(0, 1, 1), gp_Dir(1, 0, 0)), 3);
  ok &= write("occt_tilted_circle.igs", BRepBuilderAPI_MakeEdge(tilted, 0, M_PI / 2));
  // Half an ellipse about the origin, semi-axes 4 (x) and 2 (y), from (4, 0) to (-4, 0).
  Handle(Geom_Ellipse) ellipse = new Geom_Ellipse(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 4, 2);
  ok &= write("occt_ellipse.igs", BRepBuilderAPI_MakeEdge(ellipse, 0, M_PI));
  return ok ? 0 : 1;
}
