#!/usr/bin/env python3
"""Plays the fixed fidelity set (5 characters x powers 0.3, 0.7, 1 x seeds 1 to 4, on the test level) with
`brondix sim --json`, one process per attempt, and prints the physics probes per character.

  scripts/fidelity_table.py [BRONDIX] [--jobs N] [--raw FILE] [--physics NAME=VALUE,...]

--physics plays the set with other solver settings ($BRONDIX_PHYSICS, names as in
bx::PhysicsSettings). The last lines give the whole set's median and worst readings, how many
attempts meet the limits, and game seconds per processor second of the sim processes.

Limits every attempt must meet: max_joint_gap <= 0.05, max_penetration <= 0.05,
rest_penetration <= 0.02, no null (NaN) reading, ended by rest or the time limit.
"settle" is the time from the last hard hit to rest (settle_seconds; inf: still moving at the end).
"""
import json, math, os, resource, statistics, subprocess, sys, time
from concurrent.futures import ThreadPoolExecutor

args = sys.argv[1:]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = os.path.join(root, "build", "app", "brondix")
jobs, raw = 4, None
while args:
    a = args.pop(0)
    if a == "--jobs": jobs = int(args.pop(0))
    elif a == "--raw": raw = args.pop(0)
    elif a == "--physics": os.environ["BRONDIX_PHYSICS"] = args.pop(0)
    else: exe = a

LIMITS = dict(max_joint_gap=0.05, max_penetration=0.05, rest_penetration=0.02)
SET = [(c, p, s) for c in range(5) for p in (0.3, 0.7, 1.0) for s in range(1, 5)]

def play(case):
    c, p, s = case
    out = subprocess.run([exe, "sim", "--json", "--map-template", "levels/test_level", "--character", str(c), "--power", str(p), "--seed", str(s)],
                         capture_output=True, text=True)
    if out.returncode != 0:
        return dict(character=c, power=p, seed=s, failed=out.returncode, stderr=out.stderr[-300:])
    j = json.loads(out.stdout.strip().splitlines()[-1])
    j["power_asked"] = p
    return j

t0 = time.time()
with ThreadPoolExecutor(jobs) as pool:
    rows = list(pool.map(play, SET))
wall = time.time() - t0
if raw:
    json.dump(rows, open(raw, "w"), indent=1)

bad = []
for r in rows:
    if "failed" in r:
        bad.append(f"character {r['character']} power {r['power']} seed {r['seed']}: exit {r['failed']}")
        continue
    why = [k for k, lim in LIMITS.items() if r[k] is None or r[k] > lim]
    if r["end_reason"] not in ("rest", "time"): why.append("end " + r["end_reason"])
    if why:
        bad.append(f"character {r['character']} power {r['power_asked']} seed {r['seed']}: " +
                   ", ".join(f"{k} {r.get(k)}" for k in why))

def num(v):
    return math.inf if v is None else v

print("char | gap med / worst | pen med / worst | rest med / worst | total med | bones med | spin worst | rest ends"
      " | settle med / worst")
for c in range(5):
    rs = [r for r in rows if r.get("character") == c and "failed" not in r]
    if not rs:
        continue
    def col(k):
        v = [num(r[k]) for r in rs]
        return f"{statistics.median(v):.3f} / {max(v):.3f}"
    print(f"{c:4} | {col('max_joint_gap'):15} | {col('max_penetration'):15} | {col('rest_penetration'):16} | "
          f"{statistics.median(r['total'] for r in rs):9.0f} | {statistics.median(r['bones'] for r in rs):9.1f} | "
          f"{max(num(r['max_spin']) for r in rs):10.1f} | {sum(r['end_reason'] == 'rest' for r in rs)}/{len(rs):<7} | "
          f"{col('settle_seconds')}")
game = sum(r.get("game_seconds", 0) for r in rows)
ru = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = ru.ru_utime + ru.ru_stime
ok = [r for r in rows if "failed" not in r]
def whole(k):
    v = [num(r[k]) for r in ok]
    return f"{statistics.median(v):.3f} / {max(v):.3f}" if v else "-"
print(f"all  | {whole('max_joint_gap'):15} | {whole('max_penetration'):15} | {whole('rest_penetration'):16} |"
      f"{'':55}| {whole('settle_seconds')}")
print(f"{len(rows)} attempts, {game:.0f} game seconds, {wall:.1f} s wall on {jobs} jobs, "
      f"{cpu:.1f} s processor: {game / cpu if cpu else 0:.0f} game seconds per processor second")
print(f"{len(rows) - len(bad)} of {len(rows)} within the limits")
print("all within the limits" if not bad else f"{len(bad)} outside the limits:")
for b in bad:
    print("  " + b)
sys.exit(1 if bad else 0)
