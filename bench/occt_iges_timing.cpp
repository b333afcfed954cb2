// OpenCASCADE's IGES reader and writer on line work, timed for the
// comparison beside our IGES benchmarks:
//   occt_iges_timing read FILE     FILE read and its roots transferred
//   occt_iges_timing write FILE N  N line edges (the lines of the store
//                                  benchmarks) written as FILE
// Prints one line of JSON: wall-clock and processor seconds, and the edges
// read or written.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <cstdio>
#include <cstdlib>
#include <gp_Pnt.hxx>
#include <string>

#include "bench/bench_clock.h"

int main(int argc, char** argv) {
  const std::string step = argc > 2 ? argv[1] : "";
  if (!(step == "read" && argc == 3) && !(step == "write" && argc == 4)) {
    std::fprintf(stderr, "usage: %s read FILE | write FILE N\n", argv[0]);
    return 2;
  }
  const double wall = bench::wall_seconds();
  const double cpu = bench::processor_seconds();
  long long edges = 0;
  if (step == "read") {
    IGESControl_Reader reader;
    if (reader.ReadFile(argv[2]) != IFSelect_RetDone) return 1;
    reader.TransferRoots();
    for (TopExp_Explorer e(reader.OneShape(), TopAbs_EDGE); e.More(); e.Next()) ++edges;
  } else {
    const long long n = std::atoll(argv[3]);
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    // Line k from (0, 0, k) to the origin; line 0 has no length, as in
    // the store benchmarks, and makes no edge.
    for (long long k = 1; k < n; ++k)
      builder.Add(all, BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, static_cast<double>(k)), gp_Pnt(0, 0, 0)).Edge());
    IGESControl_Writer writer("MM", 0);
    writer.AddShape(all);
    writer.ComputeModel();
    if (!writer.Write(argv[2])) return 1;
    edges = n - 1;
  }
  std::printf("{\"wall\": %.6f, \"cpu\": %.6f, \"edges\": %lld}\n", bench::wall_seconds() - wall,
              bench::processor_seconds() - cpu, edges);
  return 0;
}
