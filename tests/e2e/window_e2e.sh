#!/usr/bin/env bash
# The real window under Xvfb, played as a player would: Space charges and throws, the end panel's
# retry is clicked, the power button is pressed and released with the mouse; both attempts must
# end and pay, and the coins must be in the store. Screenshots of the preparation, the pause
# panel, the flight and the end panel are left in ARTEFACTS.
# Usage: window_e2e.sh BRONDIX ARTEFACTS. Exit 77 (skipped) without xvfb-run or xdotool.
set -euo pipefail
NAME=window
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
# Waits up to $2 seconds for the log to hold $1 lines matching "end panel:".
wait_end_panels() {
  local want="$1" limit="$2" t=0
  while [ "$(grep -c 'end panel:' "$log" || true)" -lt "$want" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the game stopped before end panel $want"
    sleep 0.2
    t=$((t + 1))
    [ "$t" -lt $((limit * 5)) ] || fail "no end panel $want within $limit s"
  done
}

# Straight into level 0: the way there from the menu is menu_e2e.sh's.
BRONDIX_AUDIO=null BRONDIX_LOG=info "$game" --scene Gameplayandroidgame --store "$store" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
wid="$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)" || true
[ -n "$wid" ] || fail "no window within 30 s"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" || true
# Window coordinates of a canvas point (origin at the centre, y up) at 1280 x 720.
at() { echo "$((640 + $1)) $((360 - $2))"; }
sleep 1.5
shot preparation

xdotool key --window "$wid" Escape 2>/dev/null || xdotool key Escape
sleep 0.4
shot pause
xdotool key Escape
sleep 0.3

xdotool keydown space
sleep 0.3
xdotool keyup space
sleep 0.7
shot flight
wait_end_panels 1 60
sleep 0.6
shot end_panel

# The retry on the end panel (its "again" button), then the power button by the mouse. Enter first
# collects the online reward should a slow machine have reached its minute (it does nothing otherwise).
xdotool key Return
sleep 0.3
read -r x y <<<"$(at -316 -222)"
xdotool mousemove --window "$wid" "$x" "$y" click 1
sleep 1
read -r x y <<<"$(at 498 -218)"
xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
sleep 0.3
xdotool mouseup 1
wait_end_panels 2 60
sleep 0.3
kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT

python3 - "$log" "$store" <<'PY'
import re, sqlite3, sys
log, store = sys.argv[1], sys.argv[2]
ends = [tuple(int(v) for v in m.groups())
        for m in re.finditer(r"end panel: score (-?\d+), coins paid (-?\d+), coins (-?\d+)", open(log, encoding="utf-8").read())]
if len(ends) != 2:
    sys.exit(f"FAIL: expected two attempts to end, the log has {len(ends)}")
(s1, p1, c1), (s2, p2, c2) = ends
print(f"attempt 1: score {s1}, paid {p1}, coins {c1}; attempt 2: score {s2}, paid {p2}, coins {c2}")
if p1 <= 0 or p2 <= 0:
    sys.exit("FAIL: an attempt paid nothing")
if c2 - p2 < c1:
    sys.exit("FAIL: the second payout did not add to the first")
row = sqlite3.connect(store).execute("SELECT value FROM kv WHERE key='PCoin'").fetchone()
kept = int(float(row[0])) if row else None
if kept is None or kept < c2:
    sys.exit(f"FAIL: the store keeps {kept} coins, fewer than the {c2} shown")
print(f"store keeps {kept} coins")
PY
echo "window end-to-end test passed; screenshots in $out"
