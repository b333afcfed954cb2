// Writes the IGES fixtures of the import tests with an independent IGES
// writer (OpenCASCADE), so that the reader is tested on files it did not
// shape: a line, a circle in the XY plane, a circle in a tilted plane (a
// 100 placed by a 124), an ellipse, and a file of structure (a group of two
// lines, a definition of two lines and its instance), a uniform B-spline
// curve, a B-spline surface, and a whole ellipse written as the rational
// B-spline curve OpenCASCADE makes of it, and a solid cylinder written as
// OpenCASCADE writes solids' faces (trimmed surfaces, 144, whose curves on
// the surface, 142, name a parameter-space curve and a model-space one), and
// a solid sphere about (1, 1, 1), whose surface of revolution (120) the
// kernel writes about the origin and places by its matrix (124), and a
// solid cylinder written as a boundary representation (the kernel's BRep
// mode: faces, 510, bounded by loops, 508, that name each edge's
// parameter-space curves), and a composite curve (102) of a line, an arc
// and a line placed by a matrix of its own (124): turned 30 degrees about
// z, stood up about x and moved to (10, 20, 5).
// Build and run by hand,
// in this folder:
//   g++ -std=c++17 -I/usr/include/opencascade make_fixtures.cpp -o /tmp/make_iges_fixtures \
//     -lTKIGES -lTKXSBase -lTKBRep -lTKTopAlgo -lTKPrim -lTKG3d -lTKG2d -lTKGeomBase -lTKernel -lTKMath \
//     && /tmp/make_iges_fixtures
// (Debian package libocct-data-exchange-dev). The files are checked in, so the tests need no OpenCASCADE.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <IGESBasic_GroupWithoutBackP.hxx>
#include <IGESBasic_SingularSubfigure.hxx>
#include <IGESBasic_SubfigureDef.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <IGESData_HArray1OfIGESEntity.hxx>
#include <IGESGeom_CircularArc.hxx>
#include <IGESGeom_CompositeCurve.hxx>
#include <IGESGeom_Line.hxx>
#include <IGESGeom_TransformationMatrix.hxx>
#include <Interface_Static.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TCollection_HAsciiString.hxx>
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

Handle(IGESGeom_Line) line(double x1, double y1, double x2, double y2) {
  Handle(IGESGeom_Line) l = new IGESGeom_Line;
  l->Init(gp_XYZ(x1, y1, 0), gp_XYZ(x2, y2, 0));
  return l;
}

Handle(IGESData_HArray1OfIGESEntity)
    list_of(const Handle(IGESData_IGESEntity) & a, const Handle(IGESData_IGESEntity) & b) {
  Handle(IGESData_HArray1OfIGESEntity) list = new IGESData_HArray1OfIGESEntity(1, 2);
  list->SetValue(1, a);
  list->SetValue(2, b);
  return list;
}

// A group without back pointers (402 form 7) of two lines; a definition (308) of the lines
// (0, 0)-(1, 0) and (1, 0)-(1, 2), physically dependent, and its instance
// (408) at (10, 5, 0), scale 2.
bool write_structure(const char* name) {
  IGESControl_Writer writer("MM", 0);
  Handle(IGESGeom_Line) g1 = line(0, 10, 5, 10), g2 = line(5, 10, 5, 15);
  Handle(IGESBasic_GroupWithoutBackP) group = new IGESBasic_GroupWithoutBackP;
  group->Init(list_of(g1, g2));
  Handle(IGESGeom_Line) d1 = line(0, 0, 1, 0), d2 = line(1, 0, 1, 2);
  d1->InitStatus(0, 1, 2, 0);
  d2->InitStatus(0, 1, 2, 0);
  Handle(IGESBasic_SubfigureDef) definition = new IGESBasic_SubfigureDef;
  definition->Init(0, new TCollection_HAsciiString("PART"), list_of(d1, d2));
  Handle(IGESBasic_SingularSubfigure) instance = new IGESBasic_SingularSubfigure;
  instance->Init(definition, gp_XYZ(10, 5, 0), Standard_True, 2.0);
  bool ok = true;
  for (const Handle(IGESData_IGESEntity) & e :
       {Handle(IGESData_IGESEntity)(g1), Handle(IGESData_IGESEntity)(g2), Handle(IGESData_IGESEntity)(group),
        Handle(IGESData_IGESEntity)(d1), Handle(IGESData_IGESEntity)(d2), Handle(IGESData_IGESEntity)(definition),
        Handle(IGESData_IGESEntity)(instance)})
    ok &= writer.AddEntity(e) == Standard_True;
  ok &= writer.Write(name) == Standard_True;
  std::printf("%s %s\n", name, ok ? "written" : "NOT WRITTEN");
  return ok;
}

// The line (0, 0)-(2, 0), the arc about (2, 1) from (2, 0) to (2, 2) and
// the line (2, 2)-(0, 2), in a composite curve whose matrix places them.
bool write_placed_composite(const char* name) {
  IGESControl_Writer writer("MM", 0);
  Handle(IGESGeom_Line) first = line(0, 0, 2, 0), last = line(2, 2, 0, 2);
  Handle(IGESGeom_CircularArc) arc = new IGESGeom_CircularArc;
  arc->Init(0, gp_XY(2, 1), gp_XY(2, 0), gp_XY(2, 2));
  Handle(IGESData_HArray1OfIGESEntity) list = new IGESData_HArray1OfIGESEntity(1, 3);
  list->SetValue(1, first);
  list->SetValue(2, arc);
  list->SetValue(3, last);
  for (int k = 1; k <= 3; ++k) list->Value(k)->InitStatus(0, 1, 0, 0);
  Handle(IGESGeom_CompositeCurve) composite = new IGESGeom_CompositeCurve;
  composite->Init(list);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const double rows[3][4] = {{c, -s, 0, 10}, {0, 0, -1, 20}, {s, c, 0, 5}};
  Handle(TColStd_HArray2OfReal) values = new TColStd_HArray2OfReal(1, 3, 1, 4);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) values->SetValue(i + 1, j + 1, rows[i][j]);
  Handle(IGESGeom_TransformationMatrix) matrix = new IGESGeom_TransformationMatrix;
  matrix->Init(values);
  composite->InitTransf(matrix);
  bool ok = true;
  for (const Handle(IGESData_IGESEntity) & e :
       {Handle(IGESData_IGESEntity)(first), Handle(IGESData_IGESEntity)(arc), Handle(IGESData_IGESEntity)(last),
        Handle(IGESData_IGESEntity)(matrix), Handle(IGESData_IGESEntity)(composite)})
    ok &= writer.AddEntity(e) == Standard_True;
  ok &= writer.Write(name) == Standard_True;
  std::printf("%s %s\n", name, ok ? "written" : "NOT WRITTEN");
  return ok;
}

// A curve or surface written on its own, as the 126 or 128 it is.
bool write_geometry(const char* name, const Handle(Standard_Transient) & geometry) {
  IGESControl_Writer writer("MM", 0);
  bool ok = writer.AddGeom(geometry) == Standard_True;
  ok &= writer.Write(name) == Standard_True;
  std::printf("%s %s\n", name, ok ? "written" : "NOT WRITTEN");
  return ok;
}

// Knots 0, 1, ... spans with the end ones repeated degree + 1 times.
void clamped_uniform(TColStd_Array1OfReal& knots, TColStd_Array1OfInteger& multiplicities, int degree) {
  for (int k = knots.Lower(); k <= knots.Upper(); ++k) {
    knots.SetValue(k, k - knots.Lower());
    multiplicities.SetValue(k, k == knots.Lower() || k == knots.Upper() ? degree + 1 : 1);
  }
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
  ok &= write_structure("occt_structure.igs");
  // A uniform cubic B-spline curve of six control points from (0, 0, 0) to (10, 0, 2).
  TColgp_Array1OfPnt poles(1, 6);
  const double xyz[6][3] = {{0, 0, 0}, {2, 3, 0}, {4, 3, 1}, {6, -1, 1}, {8, -2, 2}, {10, 0, 2}};
  for (int k = 0; k < 6; ++k) poles.SetValue(k + 1, gp_Pnt(xyz[k][0], xyz[k][1], xyz[k][2]));
  TColStd_Array1OfReal knots(1, 4);
  TColStd_Array1OfInteger multiplicities(1, 4);
  clamped_uniform(knots, multiplicities, 3);
  ok &= write_geometry("occt_bspline_curve.igs", new Geom_BSplineCurve(poles, knots, multiplicities, 3));
  // A bicubic B-spline surface of one patch over (0, 0)-(6, 9), heights i + j.
  TColgp_Array2OfPnt net(1, 4, 1, 4);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      net.SetValue(i, j, gp_Pnt(2.0 * (i - 1), 3.0 * (j - 1), i + j - 2 + (i == 2 && j == 3)));
  TColStd_Array1OfReal uk(1, 2), vk(1, 2);
  TColStd_Array1OfInteger um(1, 2), vm(1, 2);
  clamped_uniform(uk, um, 3);
  clamped_uniform(vk, vm, 3);
  ok &= write_geometry("occt_bspline_surface.igs", new Geom_BSplineSurface(net, uk, vk, um, vm, 3, 3));
  // The whole ellipse about the origin of semi-axes 8 (x) and 3 (y), as a rational B-spline curve.
  Handle(Geom_Ellipse) whole = new Geom_Ellipse(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 8, 3);
  ok &= write_geometry("occt_rational_ellipse.igs", GeomConvert::CurveToBSplineCurve(whole));
  // A solid cylinder of radius 2 about the z axis from z = 0 to z = 5, in faces.
  {
    IGESControl_Writer writer("MM", 0);
    bool written = writer.AddShape(BRepPrimAPI_MakeCylinder(2, 5).Shape()) == Standard_True;
    writer.ComputeModel();
    written &= writer.Write("occt_cylinder.igs") == Standard_True;
    std::printf("occt_cylinder.igs %s\n", written ? "written" : "NOT WRITTEN");
    ok &= written;
  }
  // A solid sphere of radius 2 about (1, 1, 1), in faces.
  {
    IGESControl_Writer writer("MM", 0);
    bool written = writer.AddShape(BRepPrimAPI_MakeSphere(gp_Pnt(1, 1, 1), 2).Shape()) == Standard_True;
    writer.ComputeModel();
    written &= writer.Write("occt_sphere.igs") == Standard_True;
    std::printf("occt_sphere.igs %s\n", written ? "written" : "NOT WRITTEN");
    ok &= written;
  }
  // A solid cylinder of radius 1.5 about the axis x = 5, y = 1 from z = 2 to z = 6, in BRep mode.
  {
    IGESControl_Writer writer("MM", 1);
    bool written =
        writer.AddShape(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 1, 2), gp_Dir(0, 0, 1)), 1.5, 4).Shape()) ==
        Standard_True;
    writer.ComputeModel();
    written &= writer.Write("occt_brep_cylinder.igs") == Standard_True;
    std::printf("occt_brep_cylinder.igs %s\n", written ? "written" : "NOT WRITTEN");
    ok &= written;
  }
  ok &= write_placed_composite("occt_placed_composite.igs");
  return ok ? 0 : 1;
}
