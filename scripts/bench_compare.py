#!/usr/bin/env python3
"""The entity store's benchmark medians beside the same work done by SQLite
(Python's sqlite3) and python3-ezdxf in the same run, with the ratios.

The same work, for n line entities (two 3-D end points and two more reals,
8 reals each) and n SQLite rows of 8 reals; SQLite's rows are made and read
by SQL in its own code, so that no Python object per row is timed:
  create       store: n creations            SQLite: n inserts in one transaction   ezdxf: n add_line
  save         store: the drawing save      SQLite: the whole database written     ezdxf: saveas
               (new file, flushed to disk)  into a new file (VACUUM INTO), flushed
  create+save  store: create, then save     SQLite: the inserts and their commit   ezdxf: add_line, saveas
               (data made and on the disk)  (the data on the disk)
  retrieve     store: the drawing retrieve  SQLite: a new connection reads every   ezdxf: readfile
               (checks and repairs)         value of every row
  walk, read: the store alone (no counterpart)
The commit alone is not the save's work: the inserts have already written
most pages to the database file (its page cache is 2 MB), the commit only
writes the rest and flushes.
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


SQLITE_INSERT = ("with recursive c(k) as (select 0 union all select k + 1 from c where k + 1 < ?) "
                 "insert into line select 0.0, 0.0, k * 1.0, 0.0, 0.0, 0.0, 1.0, 1.0 from c")
SQLITE_READ = ("select count(*), total(x1) + total(y1) + total(z1) + total(x2) + total(y2) + total(z2) "
               "+ total(a) + total(b) from line")


def sqlite_run(n, folder):
    path = os.path.join(folder, "lines.db")
    copy = os.path.join(folder, "lines-copy.db")
    for f in (path, copy, path + "-journal"):
        if os.path.exists(f):
            os.remove(f)
    con = sqlite3.connect(path, isolation_level=None)
    con.execute("create table line (x1 real, y1 real, z1 real, x2 real, y2 real, z2 real, a real, b real)")
    con.execute("begin")
    create = timed(lambda: con.execute(SQLITE_INSERT, (n,)), ("create", n))
    commit = timed(lambda: con.execute("commit"), ("commit", n))
    both = cpu_times.setdefault(("create+save", n), [])
    both.append(cpu_times[("create", n)][-1] + cpu_times[("commit", n)][-1])

    def save():
        con.execute("vacuum into ?", (copy,))
        fd = os.open(copy, os.O_RDONLY)
        os.fsync(fd)
        os.close(fd)
    save = timed(save, ("save", n))
    con.close()

    def read():
        c = sqlite3.connect(path)
        count, _ = c.execute(SQLITE_READ).fetchone()
        c.close()
        if count != n:
            raise SystemExit("sqlite lost rows")
    retrieve = timed(read, ("retrieve", n))
    return {"create": create, "save": save, "create+save": create + commit, "retrieve": retrieve}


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
    return {"create": c, "save": s, "create+save": c + s, "retrieve": r}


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
    names = {"create": "BM_CreateLines", "walk": "BM_WalkLines", "read": "BM_ReadLines",
             "save": "BM_SaveLines", "retrieve": "BM_RetrieveLines"}
    ours = medians(a.json)
    ours_cpu = medians(a.json, "cpu_time")
    # Made and on the disk: the medians of the two steps added.
    for times in (ours, ours_cpu):
        for n in a.sizes:
            c, s = times.get((names["create"], n)), times.get((names["save"], n))
            if c is not None and s is not None:
                times[("create+save", n)] = c + s
    names["create+save"] = "create+save"
    works = ("create", "walk", "read", "save", "create+save", "retrieve")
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
            for work in works:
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
        for work in works:
            cells = []
            for n in a.sizes:
                t = times.get((names[work], n))
                cells.append(f"{n:,}: {t / n * 1e9:.0f}" if t else f"{n:,}: -")
            print(f"  {work:11} " + "   ".join(cells))


if __name__ == "__main__":
    main()
