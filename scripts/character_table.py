#!/usr/bin/env python3
"""Throws every character on a level (default level 0, seeds 1 to 20) with `brondix sim --json` and
prints, per character and power: median total and its parts (air, flip, damage, break, tear), median
bones counted broken, median tears, how many throws tore at least once, and the median top speed.
The last line per power is the spread: the highest median total over the lowest.

  scripts/character_table.py [BRONDIX] [--jobs N] [--powers 0.3,0.7,1] [--seeds 1..20] [--level N]
                             [--raw FILE]

Exits 1 when at power 1 one character's median total is more than twice another's, or a character
never tears at power 1.
"""
import json, os, statistics, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

args = sys.argv[1:]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = os.path.join(root, "build", "app", "brondix")
jobs, raw, level, seeds, powers = 6, None, 0, "1..20", [1.0]
while args:
    a = args.pop(0)
    if a == "--jobs": jobs = int(args.pop(0))
    elif a == "--raw": raw = args.pop(0)
    elif a == "--level": level = int(args.pop(0))
    elif a == "--seeds": seeds = args.pop(0)
    elif a == "--powers": powers = [float(p) for p in args.pop(0).split(",")]
    else: exe = a


def play(case):
    c, p = case
    out = subprocess.run([exe, "sim", "--json", "--level", str(level), "--character", str(c), "--power", str(p),
                          "--seeds", seeds], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"character {c} power {p}: exit {out.returncode}: {out.stderr[-300:]}")
    return c, p, [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]


cases = [(c, p) for p in powers for c in range(5)]
# Each case plays its seeds one after the other; the cases run side by side.
with ThreadPoolExecutor(jobs) as pool:
    results = list(pool.map(play, cases))
if raw:
    json.dump([dict(character=c, power=p, runs=rs) for c, p, rs in results], open(raw, "w"), indent=1)

bad = []
print("power char | total med | air  flip  dmg  break  tear | bones med | tears med | torn throws | top speed med")
for p in powers:
    totals = {}
    for c, q, rs in results:
        if q != p:
            continue
        med = lambda k: statistics.median(r[k] for r in rs)
        totals[c] = med("total")
        torn = sum(r["tears"] > 0 for r in rs)
        print(f"{p:5} {c:4} | {totals[c]:9.0f} | {med('air'):5.0f} {med('flip'):5.0f} {med('damage'):4.0f} "
              f"{med('break'):5.0f} {med('tear'):5.0f} | {med('bones'):9.1f} | {med('tears'):9.1f} | "
              f"{torn:5}/{len(rs):<5} | {med('max_velocity'):13.1f}")
        if p == 1.0 and torn == 0:
            bad.append(f"character {c} never tears at power 1")
    spread = max(totals.values()) / max(min(totals.values()), 1)
    print(f"{p:5} spread {spread:.2f} (highest median total over lowest)")
    if p == 1.0 and spread > 2:
        bad.append(f"spread {spread:.2f} at power 1")
for b in bad:
    print("OUT OF BOUNDS:", b)
sys.exit(1 if bad else 0)
