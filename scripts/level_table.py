#!/usr/bin/env python3
"""Throws seeded attempts at levels with `brondix sim --json` and prints, per level, power and ride:
median total, how many throws triggered each hazard goal (tnt, arrows, saws: throws with the goal
above 0), how many ended by the time limit, the longest attempt in game seconds, the worst
max_joint_gap and the fastest any part of the body went (a blow-up shows as hundreds of m/s).

  scripts/level_table.py [BRONDIX] [--jobs N] [--levels 0..10] [--powers 0.3,0.7,1]
                         [--vehicles -1,5] [--seeds 1..20] [--raw FILE]

Runs one `sim --seeds` at a time with --jobs workers. Exits 1 when an attempt ends by neither
rest nor the time limit.
"""
import json, os, statistics, subprocess, sys

args = sys.argv[1:]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = os.path.join(root, "build", "app", "brondix")
jobs, raw = 4, None
levels = list(range(11))
powers = ["0.3", "0.7", "1"]
vehicles = [-1]
seeds = "1..20"


def span(text):
    if ".." in text:
        a, b = text.split("..")
        return list(range(int(a), int(b) + 1))
    return [int(v) for v in text.split(",")]


while args:
    a = args.pop(0)
    if a == "--jobs": jobs = int(args.pop(0))
    elif a == "--raw": raw = args.pop(0)
    elif a == "--levels": levels = span(args.pop(0))
    elif a == "--powers": powers = args.pop(0).split(",")
    elif a == "--vehicles": vehicles = [int(v) for v in args.pop(0).split(",")]
    elif a == "--seeds": seeds = args.pop(0)
    else: exe = a

rows, bad = [], []
print("level power vehicle | total med | tnt | arrows | saws | by time | longest s | gap worst | fastest m/s")
for lv in levels:
    for v in vehicles:
        for p in powers:
            cmd = [exe, "sim", "--json", "--level", str(lv), "--power", p, "--seeds", seeds, "--jobs", str(jobs)]
            if v >= 0: cmd += ["--vehicle", str(v)]
            out = subprocess.run(cmd, capture_output=True, text=True)
            rs = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
            if out.returncode != 0 or not rs:
                print(f"{lv:5} {p:>5} {v:7} | failed: {out.stderr.strip()[-300:]}")
                bad.append(f"level {lv} power {p} vehicle {v}: failed")
                continue
            rows.append(dict(level=lv, power=p, vehicle=v, runs=rs))
            hits = lambda k: sum(1 for r in rs if r.get(k, 0) > 0)
            longest = max(r["game_seconds"] for r in rs)
            timed = sum(1 for r in rs if r["end_reason"] == "time")
            gap = max(r["max_joint_gap"] or 0 for r in rs)
            fastest = max(r["max_velocity"] for r in rs)
            print(f"{lv:5} {p:>5} {v:7} | {statistics.median(r['total'] for r in rs):9.0f} | {hits('tnt'):3} | "
                  f"{hits('arrows'):6} | {hits('saws'):4} | {timed:7} | {longest:9.1f} | {gap:9.3f} | {fastest:11.0f}", flush=True)
            bad += [f"level {lv} power {p} vehicle {v} seed {r.get('seed')}: ended by {r['end_reason']}"
                    for r in rs if r["end_reason"] not in ("rest", "time")]
if raw:
    json.dump(rows, open(raw, "w"), indent=1)
for b in bad:
    print("  " + b)
sys.exit(1 if bad else 0)
