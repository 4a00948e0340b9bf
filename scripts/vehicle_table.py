#!/usr/bin/env python3
"""Throws every vehicle of the shop at power 1 on level 0 (seeds 1 to 10, each seated pose) with
`brondix sim --json` and prints, per vehicle and pose: median total, median air score, median parts broken, median
seconds the rider held on, worst max_joint_gap and max_penetration, and the fewest grips the
rider took at the throw (0 means it had left the vehicle before the launch).

  scripts/vehicle_table.py [BRONDIX] [--jobs N] [--vehicles 0,5,9] [--poses 0,1] [--seeds 1..10]
                           [--raw FILE]

Exits 1 when a reading passes the limits (gap or penetration above 0.05 m, or no grip at the throw).
"""
import json, os, statistics, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

args = sys.argv[1:]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = os.path.join(root, "build", "app", "brondix")
jobs, raw = 4, None
vehicles = [v for v in range(19) if v != 17]
poses = [0, 1]
seeds = "1..10"
while args:
    a = args.pop(0)
    if a == "--jobs": jobs = int(args.pop(0))
    elif a == "--raw": raw = args.pop(0)
    elif a == "--vehicles": vehicles = [int(v) for v in args.pop(0).split(",")]
    elif a == "--poses": poses = [int(p) for p in args.pop(0).split(",")]
    elif a == "--seeds": seeds = args.pop(0)
    else: exe = a
LIMIT = 0.05


def play(case):
    v, p = case
    out = subprocess.run([exe, "sim", "--json", "--level", "0", "--power", "1", "--vehicle", str(v), "--pose", str(p),
                          "--seeds", seeds], capture_output=True, text=True)
    if out.returncode != 0:
        return v, p, None, out.stderr[-300:]
    return v, p, [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")], ""


with ThreadPoolExecutor(jobs) as pool:
    results = list(pool.map(play, [(v, p) for v in vehicles for p in poses]))
if raw:
    json.dump([dict(vehicle=v, pose=p, runs=rs) for v, p, rs, _ in results], open(raw, "w"), indent=1)

bad = []
print("vehicle pose | total med | air med | parts med | ride s med | gap worst | pen worst | grips fewest")
for v, p, rs, err in results:
    if rs is None:
        print(f"{v:7} {p:4} | failed: {err.strip()}")
        bad.append(f"vehicle {v} pose {p}: failed")
        continue
    med = lambda k: statistics.median(r[k] for r in rs)
    gap = max(r["max_joint_gap"] or 9 for r in rs)
    pen = max(r["max_penetration"] or 9 for r in rs)
    grips = min(r["held_at_launch"] for r in rs)
    print(f"{v:7} {p:4} | {med('total'):9.0f} | {med('air'):7.0f} | {med('parts'):9.1f} | {med('ride_seconds'):10.1f} | "
          f"{gap:9.3f} | {pen:9.3f} | {grips:12}")
    for r in rs:
        why = [k for k in ("max_joint_gap", "max_penetration") if (r[k] or 9) > LIMIT]
        if r["held_at_launch"] <= 0: why.append("no grip at the throw")
        if why:
            bad.append(f"vehicle {v} pose {p} seed {r.get('seed')}: " + ", ".join(
                f"{k} {r[k]}" if k in r else k for k in why))
print("all within the limits" if not bad else f"{len(bad)} outside the limits:")
for b in bad:
    print("  " + b)
sys.exit(1 if bad else 0)
