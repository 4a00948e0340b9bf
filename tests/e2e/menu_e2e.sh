#!/usr/bin/env bash
# The game from its start under Xvfb, played as a player would: the daily bonus the first visit
# of the day offers is claimed, one lucky spin is paid for and its prize dismissed, the menu's
# play button opens the level list, a locked coin level is bought (the tile, then the dialog's yes) and started, Space
# is held and released for the throw, and the end panel's home button goes back to the menu, which
# opens on its level list. The bonus, the spin, the purchase and the payout must be in the store. The coins for the
# purchase come first from a video coin pack (`brondix rewards video`), as a player would earn
# them. Screenshots of each step are left in ARTEFACTS.
# Usage: menu_e2e.sh BRONDIX ARTEFACTS. Exit 77 (skipped) without xvfb-run or xdotool.
set -euo pipefail
NAME=menu
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
# Waits up to $3 seconds for the log to hold $2 lines with the text $1.
wait_log() {
  local text="$1" want="$2" limit="$3" t=0
  while [ "$(grep -cF -- "$text" "$log" || true)" -lt "$want" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the game stopped before the log showed \"$text\" ($want)"
    sleep 0.2
    t=$((t + 1))
    [ "$t" -lt $((limit * 5)) ] || fail "the log did not show \"$text\" ($want) within $limit s"
  done
}
# Window coordinates of a canvas point (origin at the centre, y up) at 1280 x 720.
at() { echo "$((640 + $1)) $((360 - $2))"; }
click() {
  local x y
  read -r x y <<<"$(at "$1" "$2")"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}

# Coins to buy a level with: a video coin pack, claimed through the menu's reward code.
BRONDIX_LOG=warn "$game" rewards video --pack 4 --store "$store" --json >"$out/rewards.json" \
  || fail "the coin pack could not be claimed: $(cat "$out/rewards.json")"

BRONDIX_AUDIO=null BRONDIX_LOG=info "$game" --store "$store" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
wid="$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)" || true
[ -n "$wid" ] || fail "no window within 30 s"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" || true
wait_log 'loading scene "MenuGame"' 1 30
sleep 1
shot daily_bonus

click 0 -178                      # the daily dialog's claim button
wait_log 'daily bonus: ' 1 20
sleep 0.3
shot menu
click 510 60                      # the title panel's lucky spin
sleep 0.5
shot lucky_spin
click 255 18                      # a spin paid with coins
wait_log 'lucky spin: the wheel stopped' 1 40
sleep 1.8                         # the lamps blink, then the buttons come back
shot spin_prize
click 255 -192                    # the prize display's OK
sleep 0.2
click 474 274                     # the wheel's close button
sleep 0.5

click 0 -60                       # the title panel's play button
wait_log 'host: ShowStartGame' 1 20
sleep 0.5
shot level_list
click -138 124                    # SLIDE BOXING, the second tile: locked behind coins
wait_log 'host: ShowTips' 1 20
sleep 0.5
shot confirm
click -120 -96                    # the dialog's yes
wait_log 'level list: map 1 bought' 1 20
sleep 0.3
click -138 124                    # unlocked now: it starts
wait_log 'loading scene "Gameplayandroidgame"' 1 20
sleep 1.5
shot level

xdotool keydown space
sleep 0.3
xdotool keyup space
sleep 0.7
shot flight
wait_log 'end panel:' 1 60
sleep 0.6
shot end_panel

# Enter first collects the online reward should a slow machine have reached its minute.
xdotool key Return
sleep 0.3
click -44 -222                    # the end panel's home button
wait_log 'loading scene "MenuGame"' 2 20
wait_log 'host: ShowStartGame' 2 20
sleep 0.8
shot back_in_menu
kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT

content="${BRONDIX_CONTENT:-$(cd "$(dirname "$0")/../../content" && pwd)}"
python3 - "$log" "$store" "$out/rewards.json" "$content" <<'PY'
import datetime, json, os, re, sqlite3, sys
log, store, rewards, content = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
text = open(log, encoding="utf-8").read()
start = json.load(open(rewards, encoding="utf-8"))["coins_after"]
daily = re.search(r"daily bonus: (\d+) coins claimed, (-?\d+) coins", text)
spin = re.search(r'lucky spin: the wheel stopped on slot (\d+) \(([A-Z]+):(-?\d+):[^)]*\), "([^"]*)", (-?\d+) coins', text)
if not daily or not spin:
    sys.exit("FAIL: the log lacks the daily bonus or the lucky spin")
first_rung = json.load(open(os.path.join(content, "rewards", "daily_bonus.json"), encoding="utf-8"))["dailyPrizes"][0]
price = json.load(open(os.path.join(content, "rewards", "lucky_spin.json"), encoding="utf-8"))["spinPrice"]
claimed, after_daily = int(daily.group(1)), int(daily.group(2))
kind, num, name, after_spin = spin.group(2), int(spin.group(3)), spin.group(4), int(spin.group(5))
print(f"coins {start}; the daily bonus paid {claimed}: {after_daily}; the spin cost {price} and won {kind} {num} "
      f"({name}): {after_spin}")
if claimed != first_rung or after_daily != start + claimed:
    sys.exit(f"FAIL: the first daily bonus paid {claimed} ({after_daily} coins), not the first rung {first_rung}")
if after_spin != after_daily - price + (num if kind == "COIN" else 0):
    sys.exit(f"FAIL: {after_spin} coins after the spin")
start = after_spin
bought = re.search(r"level list: map 1 bought for (\d+) coins", text)
end = re.search(r"end panel: score (-?\d+), coins paid (-?\d+), coins (-?\d+)", text)
if not bought or not end:
    sys.exit("FAIL: the log lacks the purchase or the end panel")
price = int(bought.group(1))
score, paid, coins = (int(v) for v in end.groups())
print(f"coins {start}, map 1 bought for {price}; the throw scored {score} and paid {paid}: {coins} coins")
if price <= 0 or paid <= 0:
    sys.exit("FAIL: nothing was paid for the level, or the throw paid nothing")
if coins < start - price + paid:
    sys.exit(f"FAIL: {coins} coins after the throw, fewer than {start} - {price} + {paid}")
# The menu came back on its level list: its second load opened the list at once (ShowStartGame).
menu_loads = [m.start() for m in re.finditer(r'loading scene "MenuGame"', text)]
lists = [m.start() for m in re.finditer(r"host: ShowStartGame", text)]
if len(menu_loads) < 2 or not any(p > menu_loads[1] for p in lists):
    sys.exit("FAIL: the menu did not come back on its level list")
db = sqlite3.connect(store)
def value(key):
    row = db.execute("SELECT value FROM kv WHERE key=?", (key,)).fetchone()
    return row[0] if row else None
today = datetime.date.today()
record = str(value("DailyBonus"))
if record != f"{today.day}:{today.month}:{today.year}:1":
    sys.exit(f"FAIL: the daily record is {record}, not today's date with the next rung 1")
best = [int(v) for v in str(value("LevelBest")).split(":")]
kept = int(float(value("PCoin")))
print(f"store: LevelBest[1] = {best[1]}, {kept} coins")
if best[1] < 0:
    sys.exit("FAIL: the store does not keep map 1 unlocked")
if kept < coins:
    sys.exit(f"FAIL: the store keeps {kept} coins, fewer than the {coins} shown")
PY
echo "menu end-to-end test passed; screenshots in $out"
