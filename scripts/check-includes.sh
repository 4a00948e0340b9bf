#!/usr/bin/env bash
# Fails on an #include that crosses the allowed direction, listing file:line for each.
#
# Usage: scripts/check-includes.sh [--root DIR] [--skip-engine-headers | --engine-headers-only]
#
# Directions (always checked unless --engine-headers-only):
#   engine/ includes nothing from game/, app/, tests/ or bench/;
#   game/ includes nothing from app/, tests/ or bench/;
#   app/ includes nothing from tests/ but tests/support/ (the stand-in body of `sim --double`);
#   inside game/ a room includes only itself and the rooms listed for it below;
#   no include in engine/, game/ or app/ climbs out of its folder with "../".
# Engine headers (on by default): a public engine header (engine/**/*.h that is neither *_impl.h nor
#   under a detail/ folder) includes no Bullet, SDL, OpenAL or SQLite header and no private header.
#
# Exit status: 0 clean, 1 violations found, 2 bad usage.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
directions=1
engine_headers=1
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="$(cd "${2:?--root needs a folder}" && pwd)"; shift 2 ;;
    --skip-engine-headers) engine_headers=0; shift ;;
    --engine-headers-only) directions=0; shift ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "check-includes: unknown option \"$1\" (see --help)" >&2; exit 2 ;;
  esac
done

# The rooms of game/ and what each may include besides itself: lower rooms never include higher
# ones. Rooms that do not exist yet are listed so that they have their place when they arrive.
# host sits above progress: its receivers read the edition's settings through the player record.
# lang sits just above progress: the localised texts read the language index, and every room that
# shows text (gameplay, rewards, menus) reaches them.
declare -A allowed=(
  [common]=""
  [progress]="common"
  [lang]="common progress"
  [host]="common progress"
  [fx]="common progress"
  [ragdoll]="common progress fx"
  [vehicle]="common progress fx ragdoll"
  [level]="common progress fx ragdoll vehicle"
  [gameplay]="common progress lang host fx ragdoll vehicle level"
  [rewards]="common progress lang host fx"
  [menus]="common progress lang host fx ragdoll vehicle level gameplay rewards"
)

violations=0
report() {  # file:line: text
  echo "$1: $2"
  violations=$((violations + 1))
}

# Every include line under the given folders, as "path:line:text" relative to the root.
includes() {
  local dirs=()
  for d in "$@"; do [ -d "$root/$d" ] && dirs+=("$d"); done
  [ ${#dirs[@]} -eq 0 ] && return 0
  (cd "$root" && grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${dirs[@]}") || true
}

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"]'

if [ "$directions" = 1 ]; then
  while IFS= read -r hit; do
    file="${hit%%:*}"; rest="${hit#*:}"; line="${rest%%:*}"; text="${rest#*:}"
    [[ "$text" =~ $include_re ]] || continue
    inc="${BASH_REMATCH[1]}"
    top="${file%%/*}"
    case "$inc" in
      ../*|*/../*) report "$file:$line" "climbs out of its folder: $inc"; continue ;;
    esac
    case "$top" in
      engine)
        case "$inc" in
          game/*|app/*|tests/*|bench/*) report "$file:$line" "engine/ includes $inc" ;;
        esac ;;
      app)
        case "$inc" in
          tests/support/*) ;;
          tests/*|bench/*) report "$file:$line" "app/ includes $inc" ;;
        esac ;;
      game)
        case "$inc" in
          app/*|tests/*|bench/*) report "$file:$line" "game/ includes $inc"; continue ;;
          game/*) ;;
          *) continue ;;
        esac
        from="${file#game/}"; from="${from%%/*}"
        to="${inc#game/}"; to="${to%%/*}"
        if [ -z "${allowed[$from]+set}" ]; then
          report "$file:$line" "game/$from/ is not a known room (add it to scripts/check-includes.sh)"
        elif [ "$from" != "$to" ] && [[ " ${allowed[$from]} " != *" $to "* ]]; then
          report "$file:$line" "game/$from/ may not include game/$to/ ($inc)"
        fi ;;
    esac
  done < <(includes engine game app)
fi

if [ "$engine_headers" = 1 ]; then
  platform='^(SDL[^/]*\.h|SDL2/.*|AL/.*|al\.h|alc\.h|alext\.h|sqlite3\.h|bt[A-Z][A-Za-z0-9_]*\.h|LinearMath/.*|BulletCollision/.*|BulletDynamics/.*|BulletSoftBody/.*|bullet/.*)$'
  while IFS= read -r hit; do
    file="${hit%%:*}"; rest="${hit#*:}"; line="${rest%%:*}"; text="${rest#*:}"
    case "$file" in
      *.h) ;;
      *) continue ;;
    esac
    case "$file" in
      *_impl.h|*/detail/*) continue ;;
    esac
    [[ "$text" =~ $include_re ]] || continue
    inc="${BASH_REMATCH[1]}"
    if [[ "$inc" =~ $platform ]]; then
      report "$file:$line" "public engine header includes platform header $inc"
    elif [[ "$inc" == *_impl.h || "$inc" == */detail/* ]]; then
      report "$file:$line" "public engine header includes private header $inc"
    fi
  done < <(includes engine)
fi

if [ "$violations" -gt 0 ]; then
  echo "check-includes: $violations include(s) cross the allowed direction" >&2
  exit 1
fi
echo "check-includes: ok" >&2
