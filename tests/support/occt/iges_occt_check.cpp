// An independent reader of the IGES files the tests write (OpenCASCADE):
// loads the file, prints its check messages, the count of each entity
// type, and every edge of the transferred shape with its end points and
// length, one line each, and the shape's bounding box:
//   LOAD ok|failed
//   FAIL <message>
//   TYPE <type> <count>
//   COLOUR <type> <number> <red> <green> <blue>   per curve and point
//     entity (types 100-126 but the 124 matrix): its colour number, or -1
//     and the percentages of the colour definition it points at
//   NOTE <text>          (each string of each general note, in file order)
//   EDGE x1 y1 z1 x2 y2 z2 length
//   SURFACE <kind> u0 u1 v0 v1   per face: its surface's kind (the
//     OpenCASCADE class name of the geometry under any trim) and parameter
//     bounds, followed by
//   SPOINT u v x y z     the surface's points on a 5 x 5 grid of its bounds,
//     u slowest
//   FACES <count>
//   BOX xmin ymin zmin xmax ymax zmax
#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_Surface.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_IGESEntity.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESDimen_GeneralNote.hxx>
#include <IGESGraph_Color.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Message_Msg.hxx>
#include <TCollection_AsciiString.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <XSControl_WorkSession.hxx>
#include <cstdio>
#include <map>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  IGESControl_Reader reader;
  const IFSelect_ReturnStatus status = reader.ReadFile(argv[1]);
  std::printf("LOAD %s\n", status == IFSelect_RetDone ? "ok" : "failed");
  if (status != IFSelect_RetDone) return 1;
  const Interface_CheckIterator checks = reader.WS()->ModelCheckList();
  for (checks.Start(); checks.More(); checks.Next()) {
    const Handle(Interface_Check)& check = checks.Value();
    for (Standard_Integer k = 1; k <= check->NbFails(); ++k) std::printf("FAIL %s\n", check->CFail(k));
  }
  const Handle(IGESData_IGESModel) model = reader.IGESModel();
  std::map<int, int> types;
  for (Standard_Integer k = 1; k <= model->NbEntities(); ++k) ++types[model->Entity(k)->TypeNumber()];
  for (const auto& [type, count] : types) std::printf("TYPE %d %d\n", type, count);
  for (Standard_Integer k = 1; k <= model->NbEntities(); ++k) {
    const Handle(IGESData_IGESEntity) e = model->Entity(k);
    if (e->TypeNumber() < 100 || e->TypeNumber() > 126 || e->TypeNumber() == 124) continue;
    double rgb[3] = {0, 0, 0};
    int number = e->RankColor();
    if (e->DefColor() == IGESData_DefReference) {
      number = -1;
      const Handle(IGESGraph_Color) colour = Handle(IGESGraph_Color)::DownCast(e->Color());
      if (!colour.IsNull()) colour->RGBIntensity(rgb[0], rgb[1], rgb[2]);
    }
    std::printf("COLOUR %d %d %.9g %.9g %.9g\n", e->TypeNumber(), number, rgb[0], rgb[1], rgb[2]);
  }
  for (Standard_Integer k = 1; k <= model->NbEntities(); ++k)
    if (const auto note = Handle(IGESDimen_GeneralNote)::DownCast(model->Entity(k)); !note.IsNull())
      for (Standard_Integer s = 1; s <= note->NbStrings(); ++s) std::printf("NOTE %s\n", note->Text(s)->ToCString());
  reader.TransferRoots();
  const TopoDS_Shape shape = reader.OneShape();
  for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge edge = TopoDS::Edge(e.Current());
    BRepAdaptor_Curve curve(edge);
    const gp_Pnt a = curve.Value(curve.FirstParameter()), b = curve.Value(curve.LastParameter());
    const double length = GCPnts_AbscissaPoint::Length(curve);
    std::printf("EDGE %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", a.X(), a.Y(), a.Z(), b.X(), b.Y(), b.Z(), length);
  }
  int faces = 0;
  for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
    ++faces;
    Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(f.Current()));
    if (surface.IsNull()) continue;
    Handle(Geom_Surface) basis = surface;
    for (Handle(Geom_RectangularTrimmedSurface) t = Handle(Geom_RectangularTrimmedSurface)::DownCast(basis);
         !t.IsNull(); t = Handle(Geom_RectangularTrimmedSurface)::DownCast(basis))
      basis = t->BasisSurface();
    double u0, u1, v0, v1;
    surface->Bounds(u0, u1, v0, v1);
    std::printf("SURFACE %s %.9g %.9g %.9g %.9g\n", basis->DynamicType()->Name(), u0, u1, v0, v1);
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 4; ++j) {
        const double u = u0 + (u1 - u0) * i / 4, v = v0 + (v1 - v0) * j / 4;
        const gp_Pnt p = surface->Value(u, v);
        std::printf("SPOINT %.9g %.9g %.9g %.9g %.9g\n", u, v, p.X(), p.Y(), p.Z());
      }
  }
  std::printf("FACES %d\n", faces);
  // The box of the geometry itself, not of its control points.
  Bnd_Box box;
  if (!shape.IsNull()) BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  if (!box.IsVoid()) {
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    std::printf("BOX %.9g %.9g %.9g %.9g %.9g %.9g\n", x0, y0, z0, x1, y1, z1);
  }
  return 0;
}
