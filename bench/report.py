#!/usr/bin/python3
"""report.py OUTDIR: prints the markdown table of one shape's timings.

OUTDIR holds results.tsv, one line per command (name, status, peak RSS in KiB, note), written by
bench/run, and time-NAME.json, hyperfine's export for each command that was timed."""

import json
import os
import sys


def load_results(outdir):
    rows = []
    with open(os.path.join(outdir, "results.tsv"), encoding="utf-8") as f:
        for line in f:
            name, status, rss_kib, note = (line.rstrip("\n").split("\t") + ["", "", ""])[:4]
            timing = None
            path = os.path.join(outdir, f"time-{name}.json")
            if status == "ok" and os.path.exists(path):
                with open(path, encoding="utf-8") as j:
                    timing = json.load(j)["results"][0]
            rows.append({"name": name, "status": status, "rss": rss_kib, "note": note,
                         "timing": timing})
    return rows


def wall(timing):
    if timing["stddev"] is None:
        return f"{timing['mean']:.3f} s (1 run)"
    return f"{timing['mean']:.3f} s ± {timing['stddev']:.3f}"


def cpu(timing):
    return f"{timing['user'] + timing['system']:.3f} s"


def rss(kib):
    return f"{int(kib) / 1024:.0f} MB" if kib.isdigit() else "–"


def ratio(timing, base):
    if base is None:
        return "n/a"
    return f"{timing['mean'] / base['mean']:.2f}×"


def table(rows):
    base = next((r["timing"] for r in rows if r["name"] == "sheetgen" and r["timing"]), None)
    lines = ["| command | wall time (mean ± σ) | CPU time (user+sys) | peak RSS | wall / sheetgen |",
             "|---|---|---|---|---|"]
    for r in rows:
        t = r["timing"]
        if t is None:
            why = r["note"] or r["status"]
            lines.append(f"| {r['name']} | {r['status']}: {why} | – | {rss(r['rss'])} | – |")
            continue
        lines.append(f"| {r['name']} | {wall(t)} | {cpu(t)} | {rss(r['rss'])} | {ratio(t, base)} |")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: report.py OUTDIR\n")
        return 2
    print(table(load_results(sys.argv[1])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
