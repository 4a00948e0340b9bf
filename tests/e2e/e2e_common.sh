# Shared by the end-to-end scripts: sourced with NAME set to the test's name, after "$@" holds
# BRONDIX ARTEFACTS. Skips (exit 77) without the tools, re-runs the script under Xvfb, and gives
# `game`, `out`, `store`, `log`, `shot NAME` and `fail MESSAGE`.
game="$1"
out="$2"
for tool in xvfb-run xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$NAME end-to-end test skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
if [ -z "${BRONDIX_E2E_INSIDE:-}" ]; then
  export BRONDIX_E2E_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

rm -rf "$out"
mkdir -p "$out"
store="$out/settings.db"
log="$out/game.log"
shot() { import -window root "$out/$1.png" 2>/dev/null || xwd -root -silent > "$out/$1.xwd" || true; }
fail() {
  echo "FAIL: $*"
  echo "---- game log (last lines) ----"
  tail -n 40 "$log" || true
  exit 1
}
