#!/usr/bin/env bash
# Throughput of `brondix sim --seeds --jobs N` against N times one job: game seconds played per wall
# second for each N, with the same number of seeds per worker; the median of three runs each.
# Usage: scripts/sim-jobs-scaling.sh [SEEDS_PER_JOB] [N...]   (default 16; 1 2 4 8 and all cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$root/build/app/brondix"
[ -x "$exe" ] || { echo "sim-jobs-scaling.sh: build first (scripts/build.sh)" >&2; exit 2; }
per="${1:-16}"
shift || true
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(1 2 4 8 "$(nproc)")
python3 - "$exe" "$per" "${jobs[@]}" <<'PY'
import json, subprocess, sys, time
exe, per, jobs = sys.argv[1], int(sys.argv[2]), [int(n) for n in sys.argv[3:]]
one = None
print(f"{'jobs':>5} {'seeds':>6} {'wall_s':>8} {'game_s':>9} {'game_s/wall':>12} {'vs_N*1':>7}")
for n in jobs:
    seeds = per * n
    walls = []
    for _ in range(3):
        start = time.monotonic()
        out = subprocess.run([exe, "sim", "--json", "--attempts", "2", "--seeds", f"1..{seeds}", "--jobs", str(n),
                              "--map-template", "levels/test_level"],
                             check=True, capture_output=True, text=True).stdout
        walls.append(time.monotonic() - start)
    wall = sorted(walls)[1]
    game = sum(json.loads(line)["game_seconds"] for line in out.splitlines() if line.strip())
    rate = game / wall
    one = one or rate
    print(f"{n:5d} {seeds:6d} {wall:8.2f} {game:9.1f} {rate:12.0f} {rate / (n * one):7.2f}", flush=True)
PY
