#!/usr/bin/env python3
"""Runs the entity store's benchmarks and the same work done by SQLite
(Python's sqlite3) in alternating repetitions, and prints the medians of
wall-clock and processor time side by side with the ratios, the load average
beside them, then the benchmarks that have no counterpart.

The same work, for n line entities (two 3-D end points and two more reals,
8 reals each) and n SQLite rows of 8 reals; SQLite's rows are made and read
by SQL in its own code, so that no Python object per row is timed:
  create       store: n creations            SQLite: n inserts in one transaction   ezdxf: n add_line
  save         store: the drawing save      SQLite: the whole database written     ezdxf: saveas
               (new file, flushed to disk)  into a new file (VACUUM INTO), flushed
  save/commit  store: the drawing save      SQLite: the commit of the inserts
  create+save  store: create, then save     SQLite: the inserts and their commit   ezdxf: add_line, saveas
               (data made and on the disk)  (the data on the disk)
  retrieve     store: the drawing retrieve  SQLite: a new connection reads every   ezdxf: readfile
               (checks and repairs)         value of every row
  walk, read: the store alone (no counterpart)
The commit alone is not the save's work: the inserts have already written
most pages to the database file (its page cache is 2 MB), the commit only
writes the rest and flushes.

The retrieve against a memcpy of its file's bytes and a read of the file
from the page cache, each into a buffer already touched; the DXF export
against plain writes of the bytes of its file (to a temporary name renamed
over the one before, as the export replaces its file), without and with
fsync; in the same program runs, right after them.

The save against the machine's own write-and-flush of the same bytes: the
saved file read beforehand and written by plain write() calls to a new file
at a temporary name, flushed (fsync) and renamed over the copy before it, as
the save does; in the same program run right after the save of each size.

DXF and IGES exchange of the same n lines, ours and theirs alternating:
  DXF export   ours: the drawing written as DXF     ezdxf: saveas of a drawing of n lines
  DXF import   ours: our DXF file read into an      ezdxf: readfile of the same file
               empty drawing
  IGES export  ours: the drawing written as IGES    OpenCASCADE: n - 1 line edges written
               (line 0 has no length and makes no edge there)
  IGES import  ours: our IGES file read into an     OpenCASCADE: the same file read and its
               empty drawing                        roots transferred

Beside them, ours alone: the IGES import with the duplicate check on
("Check For Duplicate Lines and Arcs?" Yes) against the import without it,
with the exponent of its growth; the bulk-data (.blk) writer against our DXF
writer on the same drawing; the ASCII STL parse (the file's lines read as
the command reads them, into facets) and the whole STL import (the file
read as the command reads it, each facet made an entity) against
numpy-stl's ASCII read with its speedups (python3-stl); a drawing holds
fewer than a million facets, so beside a million the import of 800,000.

Our DXF and IGES imports of the same files, each in a process of its own
(the file read as the command reads it): the peak resident memory against
the file's size.

In a process of its own (each step a fresh process; its peak resident memory
is the process image's own, VmHWM): our create+save and our retrieve, against a fresh Python
process whose SQLite connection reads every value of every row (the SQL
alone timed; its peak memory holds the interpreter's). Then the program
itself opening a drawing, fresh process to its first prompt (OPENS), in
repetitions of their own (--open-repetitions), each shown open beside a
retrieve alone in the same repetition, their ratio given for each. The
window's open of the largest drawing is also run ten times more, and its
worst processor time printed with the goals read from the run at the end.

With --opens-against PROGRAM only the opens run: the program built beside
the benchmark and PROGRAM (another build's zovozi, its data folder the
same) in alternating repetitions, each opening every drawing; the table
gives both processor times and the shown open's ratio to the retrieve alone
of its own repetition, median (best, worst). Pin it to one processor with
taskset when the machine is shared.

The memory-copy bandwidth printed beside the load average scales the
absolute figures between machines.
"""
import argparse
import json
import math
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time


def benchmark_runs(program, filt, repetitions=1, counters=None):
    """{(name, n): (wall seconds, processor seconds)} from one run of a Google
    Benchmark program (the median aggregate when it repeats); with
    `counters`, each run's counters are put there under the same key."""
    command = [program, f"--benchmark_filter={filt}", f"--benchmark_repetitions={repetitions}",
               "--benchmark_format=json"]
    if repetitions > 1:
        command.append("--benchmark_report_aggregates_only=true")
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if "error_occurred" in b:
            raise SystemExit(f"{program}: {b['run_name']}: {b.get('error_message')}")
        parts = b["run_name"].split("/")
        n = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 0  # 0: no size
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        times[(parts[0], n)] = (b["real_time"] * unit, b["cpu_time"] * unit)
        if counters is not None:
            counters[(parts[0], n)] = b
    return times


def timed(f):
    t = time.perf_counter()
    c = time.process_time()
    f()
    return time.perf_counter() - t, time.process_time() - c


SQLITE_INSERT = ("with recursive c(k) as (select 0 union all select k + 1 from c where k + 1 < ?) "
                 "insert into line select 0.0, 0.0, k * 1.0, 0.0, 0.0, 0.0, 1.0, 1.0 from c")
SQLITE_READ = ("select count(*), total(x1) + total(y1) + total(z1) + total(x2) + total(y2) + total(z2) "
               "+ total(a) + total(b) from line")

# The fresh process's read: the connection and the SQL timed, then its peak
# memory (VmHWM: getrusage's maximum would hold this script's, kept across
# the exec).
SQLITE_FRESH = """
import json, sqlite3, sys, time
t, c = time.perf_counter(), time.process_time()
con = sqlite3.connect(sys.argv[1])
count, _ = con.execute(%r).fetchone()
con.close()
wall, cpu = time.perf_counter() - t, time.process_time() - c
if count != int(sys.argv[2]):
    raise SystemExit("sqlite lost rows")
peak = [int(l.split()[1]) for l in open("/proc/self/status") if l.startswith("VmHWM:")][0]
print(json.dumps({"wall": wall, "cpu": cpu, "peak_rss_MiB": peak / 1024}))
""" % SQLITE_READ


def sqlite_run(n, folder):
    """{work: (wall, processor)} for one repetition; leaves lines.db."""
    path = os.path.join(folder, "lines.db")
    copy = os.path.join(folder, "lines-copy.db")
    for f in (path, copy, path + "-journal"):
        if os.path.exists(f):
            os.remove(f)
    con = sqlite3.connect(path, isolation_level=None)
    con.execute("create table line (x1 real, y1 real, z1 real, x2 real, y2 real, z2 real, a real, b real)")
    con.execute("begin")
    create = timed(lambda: con.execute(SQLITE_INSERT, (n,)))
    commit = timed(lambda: con.execute("commit"))

    def save():
        con.execute("vacuum into ?", (copy,))
        fd = os.open(copy, os.O_RDONLY)
        os.fsync(fd)
        os.close(fd)
    save = timed(save)
    con.close()
    os.remove(copy)

    def read():
        c = sqlite3.connect(path)
        count, _ = c.execute(SQLITE_READ).fetchone()
        c.close()
        if count != n:
            raise SystemExit("sqlite lost rows")
    retrieve = timed(read)
    return {"create": create, "save": save, "save/commit": commit,
            "create+save": (create[0] + commit[0], create[1] + commit[1]), "retrieve": retrieve}


def child(command, env=None):
    out = subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout
    return json.loads(out.strip().splitlines()[-1])


def ezdxf_run(n, folder):
    import ezdxf
    path = os.path.join(folder, "lines.dxf")
    doc = ezdxf.new()
    msp = doc.modelspace()

    def create():
        for k in range(n):
            msp.add_line((0.0, 0.0, float(k)), (0.0, 0.0, 0.0))
    c = timed(create)[0]
    s = timed(lambda: doc.saveas(path))[0]
    r = timed(lambda: ezdxf.readfile(path))[0]
    os.remove(path)
    return {"create": c, "save": s, "create+save": c + s, "retrieve": r}


EXCHANGE = (("DXF export", "BM_DxfExportLines"), ("DXF import", "BM_DxfImportLines"),
            ("IGES export", "BM_IgesExportLines"), ("IGES import", "BM_IgesImportLines"))
# Ours alone, in the same runs: the IGES import with the duplicate check,
# the bulk-data writer, the STL parse (beside numpy-stl) and import.
ALONGSIDE = (("IGES import, duplicate check", "BM_IgesImportLinesCheckingDuplicates"),
             ("bulk-data export", "BM_BlkExportLines"), ("STL parse", "BM_StlParseFacets"),
             ("STL import", "BM_StlImportFacets"), ("DXF bytes written", "BM_WriteDxfBytes"),
             ("DXF bytes written and flushed", "BM_WriteAndFlushDxfBytes"))
# A drawing holds fewer facets than a million (its page directory gives
# 15,755 pages, and a facet takes 1/145 of a header page and 1/85 of a real
# page: about 846,000): beside a million, the import of this many.
STL_HELD = 800000


def exchange_run(bench, n, folder, have_ezdxf, ezdxf_max, import_peaks, file_bytes):
    """One repetition at n lines: ours, then ezdxf and OpenCASCADE on the
    files ours wrote, and our imports of them in fresh processes into
    import_peaks[(kind, n)]; the DXF file's size into file_bytes[n].
    ({work: (wall, cpu)}, {work: (wall, cpu)})."""
    env = dict(os.environ, BENCH_EXCHANGE_FILES=folder)
    # At a million, the STL import of the facets a drawing holds beside it.
    held = f"|BM_StlImportFacets/{STL_HELD}$" if n >= 1000000 else ""
    command = [os.path.join(bench, "bench_exchange"), f"--benchmark_filter=/{n}${held}", "--benchmark_format=json"]
    out = subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout
    ours = {}
    for b in json.loads(out)["benchmarks"]:
        if "error_occurred" in b:
            raise SystemExit(f"bench_exchange: {b['run_name']}: {b.get('error_message')}")
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        if b["run_name"] == f"BM_StlImportFacets/{STL_HELD}":
            ours[f"STL import of {STL_HELD}"] = (b["real_time"] * unit, b["cpu_time"] * unit)
            continue
        for work, name in EXCHANGE + ALONGSIDE:
            if b["run_name"].split("/")[0] == name:
                ours[work] = (b["real_time"] * unit, b["cpu_time"] * unit)
        if b["run_name"].split("/")[0] == "BM_WriteDxfBytes":
            file_bytes[n] = b["file_bytes"]
    theirs = {}
    dxf, igs = os.path.join(folder, f"lines-{n}.dxf"), os.path.join(folder, f"lines-{n}.igs")
    if have_ezdxf and n <= ezdxf_max:
        import ezdxf
        doc = ezdxf.new()
        msp = doc.modelspace()
        for k in range(n):
            msp.add_line((0.0, 0.0, float(k)), (0.0, 0.0, 0.0))
        theirs["DXF export"] = timed(lambda: doc.saveas(os.path.join(folder, "ezdxf.dxf")))
        theirs["DXF import"] = timed(lambda: ezdxf.readfile(dxf))
        os.remove(os.path.join(folder, "ezdxf.dxf"))
    for facets, work in ((n, "STL parse"), (STL_HELD, f"STL import of {STL_HELD}")):
        stl = os.path.join(folder, f"facets-{facets}.stl")
        if not os.path.exists(stl) or (facets == STL_HELD and not held):
            continue
        import warnings
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")  # numpy's notes on the package's types
            try:
                from stl import mesh, Mode
                theirs[work] = timed(lambda: mesh.Mesh.from_file(stl, mode=Mode.ASCII, speedups=True))
            except ImportError:
                pass
        os.remove(stl)
    occt = os.path.join(bench, "occt_iges_timing")
    if os.path.exists(occt):
        r = child([occt, "read", igs])
        if r["edges"] != n:
            raise SystemExit(f"OpenCASCADE read {r['edges']} of {n} lines")
        theirs["IGES import"] = (r["wall"], r["cpu"])
        r = child([occt, "write", os.path.join(folder, "occt.igs"), str(n)])
        theirs["IGES export"] = (r["wall"], r["cpu"])
        os.remove(os.path.join(folder, "occt.igs"))
    for kind, f in (("DXF", dxf), ("IGES", igs)):
        r = child([os.path.join(bench, "bench_import_process"), kind.lower(), f, str(n)])
        import_peaks.setdefault((kind, n), []).append(r)
    for f in (dxf, igs):
        os.remove(f)
    return ours, theirs


# The program opening a drawing, fresh process to its first prompt: the
# benchmark's file (no view shown: the open skips the fit, the retrieve
# alone), and a drawing that shows its view as every drawing made in the
# program does (the fit and the repaints), at the console and in the window;
# its lines were made without a display, so that the open stores every
# line's pick position anew. Last, the same drawing once opened and saved
# in the program: its pick positions already those the open stores.
OPENS = (("no view shown (the retrieve alone), -nodisplay", "open", "alone"),
         ("its view shown, -nodisplay", "open", "shown"),
         ("its view shown, in the window (offscreen)", "open-window", "shown"),
         ("its view shown, saved after it was shown, -nodisplay", "open", "resaved"))
# The rows whose ratio to the retrieve alone is given repetition by repetition.
OPEN_RATIO_ROWS = (1, 3)


def open_files(bench, folder, n):
    """The drawings of n lines the opens read, in folders of their own: the
    benchmark's file, one that shows its view, and that one saved again by
    the program after its open."""
    program = os.path.join(bench, "bench_drawing_process")
    for name, step in ((f"alone-{n}", "create-save"), (f"shown-{n}", "create-save-shown"),
                       (f"resaved-{n}", "create-save-shown")):
        os.makedirs(os.path.join(folder, name), exist_ok=True)
        child([program, step, os.path.join(folder, name), str(n)])
    child([program, "save-in-program", os.path.join(folder, f"resaved-{n}"), str(n)])


def open_drawings(bench, folder, n, opened, zovozi=None):
    """One repetition of OPENS at n lines, on the files open_files made; the
    program built beside the benchmark, or `zovozi`."""
    program = os.path.join(bench, "bench_drawing_process")
    env = dict(os.environ, ZOVOZI_BENCH_PROGRAM=zovozi) if zovozi else None
    for title, step, files in OPENS:
        drawing = os.path.join(folder, f"{files}-{n}")
        opened.setdefault((title, n), []).append(child([program, step, drawing, str(n)], env))


def compare_opens(bench, sizes, repetitions, before):
    """The opens alone, the program built beside the benchmark against the
    program `before`, in alternating repetitions: per open its processor
    time before and after, and the console's shown open over the retrieve
    alone of the same repetition, median (best, worst)."""
    print(f"Load average (1, 5, 15 minutes): {load_text()} at the start; memory copy {memory_copy_text()}.")
    runs = {"before": {}, "after": {}}
    with tempfile.TemporaryDirectory() as folder:
        for n in sizes:
            open_files(bench, folder, n)
        for rep in range(repetitions):
            print(f"opens, repetition {rep + 1} of {repetitions} ...", file=sys.stderr)
            for n in sizes:
                open_drawings(bench, folder, n, runs["before"], before)
                open_drawings(bench, folder, n, runs["after"])
    print(f"Load average at the end: {load_text()}; {repetitions} alternating repetitions.")
    print()
    print("| open | entities | CPU before | CPU after | ratio to the retrieve alone, median (best, worst), before "
          "| after |")
    print("|---|---|---|---|---|---|")
    for n in sizes:
        for k, (title, _, _) in enumerate(OPENS):
            cpu = [fmt(median([r["cpu"] for r in runs[side].get((title, n), [])])) for side in ("before", "after")]
            cells = ["", ""]
            if k in OPEN_RATIO_ROWS:
                for j, side in enumerate(("before", "after")):
                    r = open_ratios(runs[side], n, k)
                    if r:
                        cells[j] = f"{median(r):.2f} ({min(r):.2f}, {max(r):.2f})"
            print(f"| {title} | {n:,} | {cpu[0]} | {cpu[1]} | {cells[0]} | {cells[1]} |")


def print_opens(sizes, opened, fresh):
    print()
    print("Opening a drawing in the program, each a fresh process until it waits at its first prompt (medians):")
    print()
    print("| open | entities | wall | CPU | peak | CPU / retrieve alone | CPU / retrieve step |")
    print("|---|---|---|---|---|---|---|")
    for n in sizes:
        alone = median([r["cpu"] for r in opened.get((OPENS[0][0], n), [])])
        step = median([r["cpu"] for r in fresh.get(("retrieve", n), [])])
        for title, _, _ in OPENS:
            runs = opened.get((title, n), [])
            c = median([r["cpu"] for r in runs])
            print(f"| {title} | {n:,} | {fmt(median([r['wall'] for r in runs]))} | {fmt(c)} "
                  f"| {median([r['peak_rss_MiB'] for r in runs]):.1f} MiB "
                  f"| {f'{c / alone:.2f}' if c and alone else '-'} | {f'{c / step:.2f}' if c and step else '-'} |")


# The goal of the shown open: at most this many times the retrieve alone.
OPEN_GOAL = 1.3


def open_ratios(opened, n, row=1):
    """Repetition by repetition, the console's shown open (OPENS[row]) over
    the retrieve alone of the same repetition (processor time)."""
    alone = [r["cpu"] for r in opened.get((OPENS[0][0], n), [])]
    shown = [r["cpu"] for r in opened.get((OPENS[row][0], n), [])]
    return [s / a for a, s in zip(alone, shown) if a > 0]


def print_open_ratios(sizes, opened):
    print()
    print("The shown open against the retrieve alone, repetition by repetition (the console's two opens of each "
          "repetition, processor time):")
    print()
    print(f"| open | entities | repetitions | median | best | worst | above {OPEN_GOAL} |")
    print("|---|---|---|---|---|---|---|")
    for n in sizes:
        for row in OPEN_RATIO_ROWS:
            r = open_ratios(opened, n, row)
            if r:
                print(f"| {OPENS[row][0]} | {n:,} | {len(r)} | {median(r):.2f} | {min(r):.2f} | {max(r):.2f} "
                      f"| {sum(1 for x in r if x > OPEN_GOAL)} |")


# The retrieve's floors, in the same program run right after the retrieve
# of each size: the saved file's bytes copied by memcpy, and the file read
# from the page cache, each into a buffer already touched; and the file
# moved through a new scratch file as the block space's files ask (read in
# the retrieve's chunks, written, read back in the walk's windows, let go).
RETRIEVE_FLOORS = ("BM_CopyDrawingFileBytes", "BM_ReadDrawingFileBytes", "BM_ScratchFileDrawingFileBytes")


def print_retrieve_against_floors(sizes, ours, floors, file_bytes):
    print()
    print("The retrieve against the machine's own moves of its file's bytes (a memcpy of them, and a read of the "
          "file from the page cache, each into a buffer already touched; and the file moved through a new scratch "
          "file of the temporary folder, as the block space's files ask of any retrieve: read in the retrieve's "
          "chunks, written, read back in the checks' windows, let go; right after the retrieve in the same "
          "run; medians):")
    print()
    print("| entities | file | retrieve wall | retrieve CPU | memcpy | retrieve / memcpy | page-cache read "
          "| retrieve / read | scratch-file move | scratch-file move / memcpy | retrieve / scratch-file move |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for n in sizes:
        o = ours.get(("retrieve", n), [])
        rw, rc = median([x[0] for x in o]), median([x[1] for x in o])
        cw = median([x[0] for x in floors.get((RETRIEVE_FLOORS[0], n), [])])
        pw = median([x[0] for x in floors.get((RETRIEVE_FLOORS[1], n), [])])
        sw = median([x[0] for x in floors.get((RETRIEVE_FLOORS[2], n), [])])
        by = file_bytes.get(n)
        q = lambda x, y: f"{x / y:.1f}x" if x and y else "-"
        print(f"| {n:,} | {f'{by / 1e6:.1f} MB' if by else '-'} | {fmt(rw)} | {fmt(rc)} | {fmt(cw)} | {q(rw, cw)} "
              f"| {fmt(pw)} | {q(rw, pw)} | {fmt(sw)} | {q(sw, cw)} | {q(rw, sw)} |")


# The window's open of the largest drawing, ten fresh processes: the worst.
WINDOW_RUNS = 10


def window_opens(bench, folder, n):
    """The processor times of WINDOW_RUNS window opens of a shown drawing of n lines."""
    program = os.path.join(bench, "bench_drawing_process")
    shown = os.path.join(folder, "shown")
    os.makedirs(shown, exist_ok=True)
    child([program, "create-save-shown", shown, str(n)])
    cpu = [child([program, "open-window", shown, str(n)])["cpu"] for _ in range(WINDOW_RUNS)]
    os.remove(os.path.join(shown, "BENCH.dwg"))
    return cpu


def growth(sizes, times):
    """The exponent of the growth between the last two sizes that have times."""
    have = [(n, times[n]) for n in sizes if times.get(n)]
    if len(have) < 2:
        return None
    (n0, t0), (n1, t1) = have[-2], have[-1]
    return math.log(t1 / t0) / math.log(n1 / n0)


def print_alongside(sizes, exchange_ours, exchange_theirs):
    """The IGES import with and without the duplicate check, the bulk-data
    writer against the DXF writer, the STL parse against numpy-stl."""
    cpu = lambda work, n: median([x[1] for x in exchange_ours.get((work, n), [])])
    print()
    print("The IGES import with the duplicate check on against the import without it (processor time, medians):")
    print()
    print("| entities | without the check | with the check | with / without |")
    print("|---|---|---|---|")
    checked = {}
    for n in sizes:
        plain, check = cpu("IGES import", n), cpu("IGES import, duplicate check", n)
        checked[n] = check
        print(f"| {n:,} | {fmt(plain)} | {fmt(check)} | {f'{check / plain:.2f}' if plain and check else '-'} |")
    e = growth(sizes, checked)
    print()
    print(f"Growth of the import with the check between the last two sizes: exponent {f'{e:.2f}' if e else '-'}.")
    print()
    print("The bulk-data writer against our DXF writer, the same drawing (processor time, medians):")
    print()
    print("| entities | DXF export | bulk-data export | bulk-data / DXF |")
    print("|---|---|---|---|")
    for n in sizes:
        d, b = cpu("DXF export", n), cpu("bulk-data export", n)
        print(f"| {n:,} | {fmt(d)} | {fmt(b)} | {f'{b / d:.2f}' if d and b else '-'} |")
    print()
    print("ASCII STL: our whole import (the file read as the command reads it, every facet made an entity of the "
          "drawing) and our parse alone (the file's lines into facets) against numpy-stl's ASCII read of the same "
          "file with its speedups (processor time, medians):")
    print()
    print("| facets | our import | numpy-stl | numpy-stl / our import | our parse | numpy-stl / our parse |")
    print("|---|---|---|---|---|---|")
    for n in sizes:
        o, p = cpu("STL import", n), cpu("STL parse", n)
        t = median([x[1] for x in exchange_theirs.get(("STL parse", n), [])])
        print(f"| {n:,} | {fmt(o) if o else 'more than a drawing holds'} | {fmt(t)} | {ratio(t, o)} | {fmt(p)} "
              f"| {ratio(t, p)} |")
        if n >= 1000000:
            held = cpu(f"STL import of {STL_HELD}", n)
            t = median([x[1] for x in exchange_theirs.get((f"STL import of {STL_HELD}", n), [])])
            print(f"| {STL_HELD:,} (about the most a drawing holds) | {fmt(held)} | {fmt(t)} | {ratio(t, held)} "
                  f"| - | - |")


def print_dxf_against_write(sizes, exchange_ours, file_bytes):
    """The DXF export against plain writes of the bytes of its file."""
    med = lambda work, n, k: median([x[k] for x in exchange_ours.get((work, n), [])])
    print()
    print("The DXF export against the machine's own write of the same bytes (the file it wrote, written with plain "
          "write() calls to a temporary name and renamed over the one before, as the export replaces its file; "
          "then the same with fsync; right after the export in the same run; medians):")
    print()
    print("| entities | file | export wall | write wall | export / write | export CPU | write CPU "
          "| export / write CPU | write and fsync wall | export / write and fsync |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for n in sizes:
        ew, ec = med("DXF export", n, 0), med("DXF export", n, 1)
        ww, wc = med("DXF bytes written", n, 0), med("DXF bytes written", n, 1)
        fw = med("DXF bytes written and flushed", n, 0)
        by = file_bytes.get(n)
        q = lambda x, y: f"{x / y:.2f}" if x and y else "-"
        print(f"| {n:,} | {f'{by / 1e6:.1f} MB' if by else '-'} | {fmt(ew)} | {fmt(ww)} | {q(ew, ww)} | {fmt(ec)} "
              f"| {fmt(wc)} | {q(ec, wc)} | {fmt(fw)} | {q(ew, fw)} |")


def print_goals(sizes, exchange_ours, exchange_theirs, opened, windows, alone, ours, floors):
    """The figures the performance goals are read from, each on one line."""
    n = max(sizes)
    cpu = lambda work, k: median([x[1] for x in exchange_ours.get((work, k), [])])
    wall = lambda work, k: median([x[0] for x in exchange_ours.get((work, k), [])])
    print()
    print("Goals, read from this run:")
    e, w = wall("DXF export", n), wall("DXF bytes written", n)
    if e and w:
        print(f"  DXF export of {n:,} lines: {fmt(e)}, {e / w:.2f}x a plain write of its bytes ({fmt(w)}; goal at "
              f"most 3x: {'met' if e / w <= 3 else 'not met'})")
    r = median([x[0] for x in ours.get(("retrieve", n), [])])
    c = median([x[0] for x in floors.get((RETRIEVE_FLOORS[0], n), [])])
    m = median([x[0] for x in floors.get((RETRIEVE_FLOORS[2], n), [])])
    if r and c:
        print(f"  retrieve of {n:,} lines: {fmt(r)}, {r / c:.1f}x a memcpy of its file ({fmt(c)}; goal at most 5x: "
              f"{'met' if r / c <= 5 else 'not met'})"
              + (f"; the file's move through a scratch file alone {fmt(m)}, {m / c:.1f}x the memcpy" if m else ""))
    for row in OPEN_RATIO_ROWS:
        ratios = open_ratios(opened, n, row)
        if ratios:
            print(f"  {OPENS[row][0]}, {n:,} lines, against the retrieve alone, {len(ratios)} repetitions: median "
                  f"{median(ratios):.2f}x, worst {max(ratios):.2f}x (goal at most {OPEN_GOAL}x in every "
                  f"repetition: {'met' if max(ratios) <= OPEN_GOAL else 'not met'})")
    for k in sizes:
        if k < 100000:
            continue
        o = cpu("STL import", k)
        t = median([x[1] for x in exchange_theirs.get(("STL parse", k), [])])
        if k >= 1000000:
            o = cpu(f"STL import of {STL_HELD}", k)
            t = median([x[1] for x in exchange_theirs.get((f"STL import of {STL_HELD}", k), [])])
            k = STL_HELD
        if o and t:
            print(f"  STL import of {k:,} facets: {fmt(o)}, numpy-stl {fmt(t)}: {t / o:.2f}x (goal 2x or better: "
                  f"{'met' if t / o >= 2 else 'not met'})")
    for k in sizes:
        if k >= 100000:
            plain, check = cpu("IGES import", k), cpu("IGES import, duplicate check", k)
            print(f"  IGES import of {k:,} lines with the duplicate check: {fmt(check)}"
                  f"{f', {check / plain:.2f}x the import without it' if plain and check else ''}")
    alone_open = median([r["cpu"] for r in opened.get((OPENS[0][0], n), [])])
    shown = median([r["cpu"] for r in opened.get((OPENS[1][0], n), [])])
    if alone_open and shown:
        print(f"  open of {n:,} lines with the view shown, -nodisplay: {fmt(shown)}, "
              f"{shown / alone_open:.2f}x the retrieve alone ({fmt(alone_open)})")
    d, b = cpu("DXF export", n), cpu("bulk-data export", n)
    if d and b:
        print(f"  bulk-data writer, {n:,} lines: {fmt(b)}, {b / d:.2f}x the DXF writer ({fmt(d)})")
    if windows:
        print(f"  window open of {n:,} lines, worst of {len(windows)}: {fmt(max(windows))} CPU "
              f"(median {fmt(median(windows))})")
    hidden = alone.get(("bench_hidden_lines", "BM_PlatesAndLines"))
    if isinstance(hidden, dict) and ("BM_PlatesAndLines", 100000) in hidden:
        print(f"  hidden lines, 100,000 entities: {fmt(hidden['BM_PlatesAndLines', 100000][1])} CPU")


def fmt(seconds):
    if seconds is None:
        return "-"
    if seconds >= 1:
        return f"{seconds:.2f} s"
    # Below a tenth of a millisecond one decimal would show 0.0.
    return f"{seconds * 1000:.1f} ms" if seconds >= 1e-4 else f"{seconds * 1e6:.1f} us"


def ratio(other, ours):
    return "-" if other is None or ours is None or ours <= 0 else f"{other / ours:.1f}x"


def median(values):
    return statistics.median(values) if values else None


def load_text():
    one, five, fifteen = os.getloadavg()
    return f"{one:.2f} {five:.2f} {fifteen:.2f}"


def memory_copy_text(mib=256, repetitions=5):
    """The machine's memory-copy bandwidth, so that absolute figures can be
    scaled between machines: the best of a few copies of one buffer into
    another (a memcpy each), far larger than the caches."""
    n = mib << 20
    source, target = bytearray(n), bytearray(n)
    target[:] = source  # every page touched once before timing
    best = min(timed(lambda: target.__setitem__(slice(None), source))[0] for _ in range(repetitions))
    return f"{n / best / 1e9:.1f} GB/s (memcpy of {mib} MiB, best of {repetitions})"


# The saved file's bytes written with plain write() calls to a temporary
# name, flushed (fsync) and renamed over the copy before, in the same run
# right after the save of the same size.
WRITE_AND_FLUSH = "BM_WriteAndFlushSavedBytes"


def print_save_against_flush(sizes, ours, flushed, flushed_bytes):
    print()
    print("The save against the machine's own write-and-flush of the same bytes (the saved file written with "
          "plain write() calls to a temporary name, fsync, rename; right after the save in the same run; medians):")
    print()
    print("| entities | file | save wall | write-and-flush wall | save / write-and-flush | save CPU "
          "| write-and-flush CPU | save / write-and-flush CPU |")
    print("|---|---|---|---|---|---|---|---|")
    for n in sizes:
        o, f = ours.get(("save", n), []), flushed.get(n, [])
        if not f:
            continue
        sw, sc = median([x[0] for x in o]), median([x[1] for x in o])
        fw, fc = median([x[0] for x in f]), median([x[1] for x in f])
        by = flushed_bytes.get(n)
        print(f"| {n:,} | {f'{by / 1e6:.1f} MB' if by else '-'} | {fmt(sw)} | {fmt(fw)} "
              f"| {f'{sw / fw:.2f}' if sw and fw else '-'} | {fmt(sc)} | {fmt(fc)} "
              f"| {f'{sc / fc:.2f}' if sc and fc else '-'} |")


NAMES = {"create": "BM_CreateLines", "walk": "BM_WalkLines", "read": "BM_ReadLines", "save": "BM_SaveLines",
         "save/commit": "BM_SaveLines", "retrieve": "BM_RetrieveLines"}
WORKS = ("create", "walk", "read", "save", "save/commit", "create+save", "retrieve")

# The benchmarks without a counterpart: (program, filter, work, per-entity unit).
ALONE = [
    ("bench_entity_store", "BM_WalkLinesByPages", "walk by pages (the repaint's and the display pass's step)"),
    ("bench_entity_store", "BM_ReadWalkedHeaders", "walk reading every header, a page at a time"),
    ("bench_entity_store", "BM_RepaintWalkReads", "the store's reads of a repaint's walk (flags, header, data)"),
    ("bench_whole_drawing", "BM_WholeDrawingPass", "whole-drawing pass, no display"),
    ("bench_whole_drawing", "BM_FullDisplayPassLinesInside",
     "full display pass (the main menu's reset after an open), every line inside"),
    ("bench_repaint", "BM_RepaintInWindow", "repaint in the window (screen layer, offscreen)"),
    ("bench_repaint", "BM_RepaintLinesInside", "repaint in the window, every line inside (fast strokes)"),
    ("bench_screen_masks", "BM_FrameBands", "screen masks: bands of menu frames, 60 x 4 pixels"),
    ("bench_screen_masks", "BM_SmallFills", "screen masks: filled triangles 20 pixels across"),
    ("bench_screen_masks", "BM_WidePolylines", "screen masks: polylines 40 pixels across, a pen 4 pixels wide"),
    ("bench_screen_masks", "BM_WideCircles", "screen masks: circles of radius 15, a pen 3 pixels wide"),
    ("bench_selection", "BM_WalkReadingHeaders", "walk reading every header"),
    ("bench_selection", "BM_WindowSelect", "window selection, Inside Region over every line"),
    ("bench_selection", "BM_PickNearest", "pick the nearest (cursor far from all, every line measured)"),
    ("bench_selection", "BM_EmptySelection", "empty the selection (one selected, the newest)"),
    ("bench_chains", "BM_WalkReadingHeaders", "chains: walk reading every header"),
    ("bench_chains", "BM_ChainClosedLoop", "chain round a closed loop of lines"),
    ("bench_chains", "BM_OrderShuffledList", "order a shuffled list of the loop's lines into a chain"),
    ("bench_crosshatch", "BM_SweepHatchLines", "crosshatch: sweep the boundary and its 20 islands"),
    ("bench_crosshatch", "BM_DrawCrosshatch", "crosshatch: draw it (whole-drawing pass)"),
    ("bench_hidden_lines", "BM_ThousandEdgesThousandFaces", "hidden lines: 1,000 edges x 1,000 faces"),
    ("bench_hidden_lines", "BM_SampledSurfaceTenThousandLines",
     "hidden lines: 10,000 lines under a surface sampled 100 x 100"),
    ("bench_hidden_lines", "BM_PlatesAndLines", "hidden lines: tilted plates and lines, half of the entities each"),
    ("bench_shading", "BM_FlatShading", "shading: a sphere of 19,602 triangles, flat, 800 x 600"),
    ("bench_shading", "BM_SmoothShading", "shading: the same sphere, smooth"),
    ("bench_surface_intersection", "BM_SphereAndCylinderAt100x100",
     "surface intersection: sphere and cylinder, 100 x 100 samples each"),
    ("bench_surface_intersection", "BM_SphereAndCylinderAt448x448",
     "surface intersection: sphere and cylinder, 448 x 448 samples (232,440 and 199,809 facets)"),
    ("bench_surface_intersection", "BM_TwoWavySheetsAt317x317",
     "surface intersection: two wavy sheets, 317 x 317 samples (196,380 and 195,901 facets)"),
    ("bench_surface_intersection", "BM_FindAllOverTwentySurfaces",
     "surface intersection: \"Find All\" over 20 plane surfaces (190 pairs)"),
    ("bench_contours", "BM_ContourOfPoints", "contour: a freehand trace of points made into strings, collinear points removed"),
]


PAGE_WRITERS = (("BM_PostScriptPage", "PostScript page"), ("BM_EpsPage", "EPS document"), ("BM_PdfPage", "PDF file"),
                ("BM_Pcl5Job", "PCL5 job"), ("BM_GerberFile", "Gerber file"))


def page_output_section(bench, repetitions):
    """The page writers on the same drawing: times, file size and the read
    and write system calls per megabyte (medians), with the load average and
    the memory-copy bandwidth measured in the same run."""
    load = load_text()
    command = [os.path.join(bench, "bench_page_output"), f"--benchmark_repetitions={repetitions}",
               "--benchmark_report_aggregates_only=true", "--benchmark_format=json"]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        if "error_occurred" in b:
            raise SystemExit(f"bench_page_output: {b['run_name']}: {b.get('error_message')}")
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        parts = b["run_name"].split("/")
        rows[parts[0]] = (int(parts[1]) if len(parts) > 1 else 0, b["real_time"] * unit, b["cpu_time"] * unit, b)
    print()
    print(f"Page writers on the same drawing (medians of {repetitions}; load average {load} at the start, "
          f"{load_text()} at the end; memory copy {rows['BM_MemoryCopy'][3]['bytes_per_second'] / 1e9:.1f} GB/s):")
    print()
    print("| writer | lines | file | wall clock | processor time | CPU / PDF CPU | write calls per MB "
          "| read calls per MB |")
    print("|---|---|---|---|---|---|---|---|")
    pdf_cpu = rows["BM_PdfPage"][2]
    for name, title in PAGE_WRITERS:
        n, wall, cpu, b = rows[name]
        print(f"| {title} | {n:,} | {b['file_MB']:.2f} MB | {fmt(wall)} | {fmt(cpu)} | {cpu / pdf_cpu:.2f} "
              f"| {b['writes_per_MB']:.1f} | {b['reads_per_MB']:.1f} |")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", required=True, help="the Release build folder")
    p.add_argument("--sizes", nargs="+", type=int, required=True)
    p.add_argument("--repetitions", type=int, default=5)
    p.add_argument("--ezdxf-max", type=int, default=1000000)
    p.add_argument("--open-repetitions", type=int, default=25)
    p.add_argument("--opens-against", metavar="PROGRAM",
                   help="only the program's opens, against another build's program in alternating repetitions")
    a = p.parse_args()
    bench = os.path.join(a.build, "bench")
    if a.opens_against:
        compare_opens(bench, a.sizes, a.open_repetitions, os.path.abspath(a.opens_against))
        return
    filt = "/(" + "|".join(str(n) for n in a.sizes) + ")(/|$)"
    try:
        import ezdxf  # noqa: F401
        have_ezdxf = True
    except ImportError:
        have_ezdxf = False
    started_load = load_text()
    started_copy = memory_copy_text()

    ours = {}  # (work, n) -> [(wall, cpu)]
    lite = {}
    fresh = {}  # (step, n) -> [json]
    opened = {}  # (OPENS row, n) -> [json]
    flushed = {}  # n -> [(wall, cpu)] of the write-and-flush of the saved bytes
    flushed_bytes = {}  # n -> the saved file's size in bytes
    floors = {}  # (floor benchmark, n) -> [(wall, cpu)] beside the retrieve
    with tempfile.TemporaryDirectory() as folder:
        # Alternating repetitions: each one runs ours, then SQLite, at every size.
        for rep in range(a.repetitions):
            print(f"repetition {rep + 1} of {a.repetitions} ...", file=sys.stderr)
            runs, counters = {}, {}
            for program in ("bench_entity_store", "bench_drawing_files"):
                runs.update(benchmark_runs(os.path.join(bench, program), filt, counters=counters))
            for n in a.sizes:
                t = runs.get((WRITE_AND_FLUSH, n))
                if t:
                    flushed.setdefault(n, []).append(t)
                    flushed_bytes[n] = counters[(WRITE_AND_FLUSH, n)]["file_bytes"]
                for name in RETRIEVE_FLOORS:
                    if runs.get((name, n)):
                        floors.setdefault((name, n), []).append(runs[(name, n)])
                for work in WORKS:
                    if work == "create+save":
                        c, s = runs.get((NAMES["create"], n)), runs.get((NAMES["save"], n))
                        t = (c[0] + s[0], c[1] + s[1]) if c and s else None
                    else:
                        t = runs.get((NAMES[work], n))
                    if t:
                        ours.setdefault((work, n), []).append(t)
                lines = os.path.join(folder, "lines")
                os.makedirs(lines, exist_ok=True)
                for step in ("create-save", "retrieve"):
                    r = child([os.path.join(bench, "bench_drawing_process"), step, lines, str(n)])
                    fresh.setdefault((step, n), []).append(r)
                os.remove(os.path.join(lines, "BENCH.dwg"))
                for work, t in sqlite_run(n, folder).items():
                    lite.setdefault((work, n), []).append(t)
                r = child([sys.executable, "-c", SQLITE_FRESH, os.path.join(folder, "lines.db"), str(n)])
                fresh.setdefault(("sqlite", n), []).append(r)
        # The program's opens, in repetitions of their own: each repetition
        # opens the drawing that shows its view and the one that does not, at
        # every size, so that each shown open has a retrieve alone beside it.
        for n in a.sizes:
            open_files(bench, folder, n)
        for rep in range(a.open_repetitions):
            print(f"opens, repetition {rep + 1} of {a.open_repetitions} ...", file=sys.stderr)
            for n in a.sizes:
                open_drawings(bench, folder, n, opened)
        dxf = {}
        if have_ezdxf:
            for n in a.sizes:
                if n <= a.ezdxf_max:
                    print(f"ezdxf at {n:,} ...", file=sys.stderr)
                    runs = [ezdxf_run(n, folder) for _ in range(1 if n >= 1000000 else min(3, a.repetitions))]
                    dxf[n] = {w: statistics.median(r[w] for r in runs) for w in runs[0]}
        exchange_ours, exchange_theirs = {}, {}  # (work, n) -> [(wall, cpu)]
        import_peaks = {}  # (DXF or IGES, n) -> [json]
        dxf_bytes = {}  # n -> the DXF file's size
        for n in a.sizes:
            # A million lines read as DXF takes long on both sides: once.
            for rep in range(1 if n >= 1000000 else a.repetitions):
                print(f"exchange at {n:,}, repetition {rep + 1} ...", file=sys.stderr)
                o, t = exchange_run(bench, n, folder, have_ezdxf, a.ezdxf_max, import_peaks, dxf_bytes)
                for work, v in o.items():
                    exchange_ours.setdefault((work, n), []).append(v)
                for work, v in t.items():
                    exchange_theirs.setdefault((work, n), []).append(v)
        print(f"window opens at {max(a.sizes):,} ...", file=sys.stderr)
        windows = window_opens(bench, folder, max(a.sizes))
        alone = {}
        for program, name, _ in ALONE:
            print(f"{program} {name} ...", file=sys.stderr)
            try:
                alone[program, name] = benchmark_runs(os.path.join(bench, program), f"^{name}(/|$)", a.repetitions)
            except SystemExit as failed:  # shown in its row; the other rows still count
                print(failed, file=sys.stderr)
                alone[program, name] = str(failed)
    ended_load = load_text()
    ended_copy = memory_copy_text()

    print(f"Load average (1, 5, 15 minutes): {started_load} at the start, {ended_load} at the end; "
          f"{os.cpu_count()} processors. Medians of {a.repetitions} alternating repetitions.")
    print(f"Memory copy: {started_copy} at the start, {ended_copy} at the end.")
    print()
    print("| work | entities | this store | per second | SQLite | SQLite / store | ezdxf | ezdxf / store "
          "| store CPU | SQLite CPU | SQLite / store CPU |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for n in a.sizes:
        for work in WORKS:
            o = ours.get((work, n), [])
            s = lite.get((work, n), [])
            t, tc = median([x[0] for x in o]), median([x[1] for x in o])
            st, sc = median([x[0] for x in s]), median([x[1] for x in s])
            d = dxf.get(n, {}).get(work)
            rate = f"{n / t:,.0f}" if t else "-"
            print(f"| {work} | {n:,} | {fmt(t)} | {rate} | {fmt(st)} | {ratio(st, t)} | {fmt(d)} | {ratio(d, t)} "
                  f"| {fmt(tc)} | {fmt(sc)} | {ratio(sc, tc)} |")
    print_save_against_flush(a.sizes, ours, flushed, flushed_bytes)
    print_retrieve_against_floors(a.sizes, ours, floors, flushed_bytes)
    print()
    print("DXF against ezdxf and IGES against OpenCASCADE, alternating (medians; one run at 1,000,000):")
    print()
    print("| work | entities | ours wall | ours CPU | theirs wall | theirs CPU | theirs / ours CPU |")
    print("|---|---|---|---|---|---|---|")
    for n in a.sizes:
        for work, _ in EXCHANGE:
            o, t = exchange_ours.get((work, n), []), exchange_theirs.get((work, n), [])
            oc, tc = median([x[1] for x in o]), median([x[1] for x in t])
            print(f"| {work} | {n:,} | {fmt(median([x[0] for x in o]))} | {fmt(oc)} "
                  f"| {fmt(median([x[0] for x in t]))} | {fmt(tc)} | {ratio(tc, oc)} |")
    print_alongside(a.sizes, exchange_ours, exchange_theirs)
    print_dxf_against_write(a.sizes, exchange_ours, dxf_bytes)
    print()
    print("Our imports in a process of their own (the file read as the command reads it; before: the process and "
          "its empty drawing, after: the drawing holding the lines, the reader's buffers let go; medians):")
    print()
    print("| import | entities | file | peak | peak / file | before | after | (peak - before) / file | CPU |")
    print("|---|---|---|---|---|---|---|---|---|")
    for n in a.sizes:
        for kind in ("DXF", "IGES"):
            runs = import_peaks.get((kind, n), [])
            if not runs:
                continue
            size, peak = median([r["file_MiB"] for r in runs]), median([r["peak_rss_MiB"] for r in runs])
            before, after = median([r["before_MiB"] for r in runs]), median([r["after_MiB"] for r in runs])
            print(f"| {kind} | {n:,} | {size:.1f} MiB | {peak:.1f} MiB | {peak / size:.2f} | {before:.1f} MiB "
                  f"| {after:.1f} MiB | {(peak - before) / size:.2f} | {fmt(median([r['cpu'] for r in runs]))} |")
    print()
    print("Each step in a fresh process (wall clock, processor time, peak resident memory):")
    print()
    print("| step | entities | store wall | store CPU | store peak | SQLite read wall | SQLite read CPU "
          "| SQLite peak | SQLite / store CPU |")
    print("|---|---|---|---|---|---|---|---|---|")
    for n in a.sizes:
        lite_runs = fresh.get(("sqlite", n), [])
        for step in ("create-save", "retrieve"):
            runs = fresh.get((step, n), [])
            w, c = median([r["wall"] for r in runs]), median([r["cpu"] for r in runs])
            m = median([r["peak_rss_MiB"] for r in runs])
            if step == "retrieve":
                sw, sc = median([r["wall"] for r in lite_runs]), median([r["cpu"] for r in lite_runs])
                sm = median([r["peak_rss_MiB"] for r in lite_runs])
                cells = f"{fmt(sw)} | {fmt(sc)} | {sm:.1f} MiB | {ratio(sc, c)}"
            else:
                cells = "- | - | - | -"
            print(f"| {step} | {n:,} | {fmt(w)} | {fmt(c)} | {m:.1f} MiB | {cells} |")
        cs = median([r["peak_rss_MiB"] for r in fresh.get(("create-save", n), [])])
        rt = median([r["peak_rss_MiB"] for r in fresh.get(("retrieve", n), [])])
        if cs and rt:
            print(f"| retrieve peak / create-save peak | {n:,} | {rt / cs:.2f} | | | | | | |")
    print_opens(a.sizes, opened, fresh)
    print_open_ratios(a.sizes, opened)
    print()
    print("Without a counterpart (medians of the repetitions):")
    print()
    print("| benchmark | entities | wall clock | processor time | processor time per entity |")
    print("|---|---|---|---|---|")
    for program, name, title in ALONE:
        if isinstance(alone[program, name], str):
            print(f"| {title} | - | failed: {alone[program, name].split(': ')[-1]} | - | - |")
            continue
        for (_, n), (t, c) in sorted(alone[program, name].items()):
            per = f"{c / n * 1e9:.0f} ns" if n else "-"
            print(f"| {title} | {f'{n:,}' if n else '-'} | {fmt(t)} | {fmt(c)} | {per} |")
    # The curve: time per entity at each size (flat when cost grows linearly).
    print()
    print("Processor time per entity (ns) by size:")
    for work in WORKS:
        cells = []
        for n in a.sizes:
            o = ours.get((work, n), [])
            c = median([x[1] for x in o])
            cells.append(f"{n:,}: {c / n * 1e9:.0f}" if c else f"{n:,}: -")
        print(f"  {work:11} " + "   ".join(cells))
    page_output_section(bench, a.repetitions)
    print_goals(a.sizes, exchange_ours, exchange_theirs, opened, windows, alone, ours, floors)


if __name__ == "__main__":
    main()
