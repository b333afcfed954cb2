#!/usr/bin/env python3
"""The entity store's benchmark medians beside the same work done by SQLite
(Python's sqlite3) and python3-ezdxf in the same run, with the ratios.

Work compared, for n line entities (two 3-D end points and two more reals,
8 reals each):
  create    store: n creations           SQLite: n inserts in one transaction   ezdxf: n add_line
  save      store: the drawing save      SQLite: the commit (to disk)           ezdxf: saveas
  retrieve  store: the drawing retrieve  SQLite: a new connection reads all     ezdxf: readfile
  walk, read: the store alone (no counterpart)
"""
import argparse
import json
import os
import sqlite3
import statistics
import sys
import tempfile
import time


def medians(paths, field="real_time"):
    """{(name, n): median seconds} from Google Benchmark JSON files (the
    median aggregate of repetitions, or the single run): wall-clock time, or
    processor time with field="cpu_time"."""
    out = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data["benchmarks"]:
            kind = b.get("run_type")
            if kind == "aggregate" and b.get("aggregate_name") != "median":
                continue
            parts = b["run_name"].split("/")
            key = (parts[0], int(parts[1]))
            if kind == "iteration" and key in out:
                continue
            unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
            out[key] = b[field] * unit
    return out


# Processor time of each timed step, by the same key as its wall-clock time:
# on a shared machine the wall clock also counts the waits for a processor.
cpu_times = {}


def timed(f, key=None):
    t = time.perf_counter()
    c = time.process_time()
    f()
    if key is not None:
        cpu_times.setdefault(key, []).append(time.process_time() - c)
    return time.perf_counter() - t


def sqlite_run(n, folder):
    path = os.path.join(folder, "lines.db")
    if os.path.exists(path):
        os.remove(path)
    con = sqlite3.connect(path)
    con.execute("create table line (x1 real, y1 real, z1 real, x2 real, y2 real, z2 real, a real, b real)")
    rows = [(0.0, 0.0, float(k), 0.0, 0.0, 0.0, 1.0, 1.0) for k in range(n)]
    con.execute("begin")
    create = timed(lambda: con.executemany("insert into line values (?,?,?,?,?,?,?,?)", rows), ("create", n))
    save = timed(con.commit, ("save", n))
    con.close()

    def read():
        c = sqlite3.connect(path)
        got = c.execute("select * from line").fetchall()
        c.close()
        if len(got) != n:
            raise SystemExit("sqlite lost rows")
    retrieve = timed(read, ("retrieve", n))
    return {"create": create, "save": save, "retrieve": retrieve}


def ezdxf_run(n, folder):
    import ezdxf
    path = os.path.join(folder, "lines.dxf")
    doc = ezdxf.new()
    msp = doc.modelspace()

    def create():
        for k in range(n):
            msp.add_line((0.0, 0.0, float(k)), (0.0, 0.0, 0.0))
    c = timed(create)
    s = timed(lambda: doc.saveas(path))
    r = timed(lambda: ezdxf.readfile(path))
    return {"create": c, "save": s, "retrieve": r}


def median_of(runs, key):
    return statistics.median(r[key] for r in runs)


def fmt(seconds):
    if seconds is None:
        return "-"
    return f"{seconds * 1000:.1f} ms" if seconds < 1 else f"{seconds:.2f} s"


def ratio(other, ours):
    return "-" if other is None or ours is None or ours <= 0 else f"{other / ours:.1f}x"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("json", nargs="+")
    p.add_argument("--sizes", nargs="+", type=int, required=True)
    p.add_argument("--repetitions", type=int, default=5)
    p.add_argument("--ezdxf-max", type=int, default=1000000)
    a = p.parse_args()
    ours = medians(a.json)
    ours_cpu = medians(a.json, "cpu_time")
    names = {"create": "BM_CreateLines", "walk": "BM_WalkLines", "read": "BM_ReadLines",
             "save": "BM_SaveLines", "retrieve": "BM_RetrieveLines"}
    try:
        import ezdxf  # noqa: F401
        have_ezdxf = True
    except ImportError:
        have_ezdxf = False
    print("| work | entities | this store | per second | SQLite | SQLite / store | ezdxf | ezdxf / store "
          "| store CPU | SQLite CPU | SQLite / store CPU |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as folder:
        for n in a.sizes:
            lite = [sqlite_run(n, folder) for _ in range(a.repetitions)]
            dxf = None
            if have_ezdxf and n <= a.ezdxf_max:
                dxf = [ezdxf_run(n, folder) for _ in range(1 if n >= 1000000 else min(3, a.repetitions))]
            for work in ("create", "walk", "read", "save", "retrieve"):
                t = ours.get((names[work], n))
                rate = f"{n / t:,.0f}" if t else "-"
                s = median_of(lite, work) if work in lite[0] else None
                d = median_of(dxf, work) if dxf and work in dxf[0] else None
                tc = ours_cpu.get((names[work], n))
                sc = statistics.median(cpu_times[(work, n)]) if (work, n) in cpu_times else None
                print(f"| {work} | {n:,} | {fmt(t)} | {rate} | {fmt(s)} | {ratio(s, t)} | {fmt(d)} | {ratio(d, t)} "
                      f"| {fmt(tc)} | {fmt(sc)} | {ratio(sc, tc)} |")
            sys.stdout.flush()
    # The curve: time per entity at each size (flat when cost grows linearly).
    print()
    for title, times in (("Time per entity (ns) by size:", ours),
                         ("Processor time per entity (ns) by size:", ours_cpu)):
        print(title)
        for work in ("create", "walk", "read", "save", "retrieve"):
            cells = []
            for n in a.sizes:
                t = times.get((names[work], n))
                cells.append(f"{n:,}: {t / n * 1e9:.0f}" if t else f"{n:,}: -")
            print(f"  {work:9} " + "   ".join(cells))


if __name__ == "__main__":
    main()
