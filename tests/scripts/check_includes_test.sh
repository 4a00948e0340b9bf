#!/usr/bin/env bash
# The include check on a small planted tree: it flags exactly the crossings and lets the rest be.
# Usage: check_includes_test.sh PATH/TO/check-includes.sh
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

plant() {  # file, include line
  mkdir -p "$tree/$(dirname "$1")"
  printf '#pragma once\n%s\n' "$2" >>"$tree/$1"
}
plant engine/core/a.h            '#include "engine/core/b.h"'
plant engine/core/b.cpp          '#include "game/common/game_state.h"'
plant engine/physics/world.h     '#include <btBulletDynamicsCommon.h>'
plant engine/physics/world_impl.h '#include <btBulletDynamicsCommon.h>'
plant engine/media/detail/win.h  '#include <SDL.h>'
plant engine/media/window.h      '#include "engine/media/window_impl.h"'
plant engine/store/store.cpp     '#include <sqlite3.h>'
plant engine/audio/audio.h       '#include <AL/al.h>'
plant game/common/types.h        '#include <cstdint>'
plant game/fx/camera.cpp         '#include "game/progress/player_data.h"'
plant game/ragdoll/body.cpp      '#include "game/common/types.h"'
plant game/ragdoll/body.h        '#include "game/gameplay/controller.h"'
plant game/progress/data.cpp     '#include "game/host/host.h"'
plant game/host/bridge.cpp       '#include "../gameplay/controller.h"'
plant game/gameplay/hud.cpp      '#include "tests/support/stand_in.h"'
plant game/gameplay/ctrl.cpp     '#include "game/menus/menu.h"'
plant game/attic/old.cpp         '#include "game/common/types.h"'
plant app/session.cpp            '#include "tests/support/stand_in.h"'
plant app/sim.cpp                '#include "tests/game/fixture.h"'

expected="app/sim.cpp:2
engine/audio/audio.h:2
engine/core/b.cpp:2
engine/media/window.h:2
engine/physics/world.h:2
game/attic/old.cpp:2
game/gameplay/ctrl.cpp:2
game/gameplay/hud.cpp:2
game/host/bridge.cpp:2
game/progress/data.cpp:2
game/ragdoll/body.h:2"

status=0
out="$("$check" --root "$tree" 2>/dev/null)" || status=$?
got="$(cut -d: -f1,2 <<<"$out" | sort)"
if [ "$status" != 1 ] || [ "$got" != "$expected" ]; then
  echo "exit status $status (expected 1); flagged:"
  echo "$out"
  diff <(echo "$expected") <(echo "$got") || true
  exit 1
fi

# Each mode alone reports only its own kind.
n_dir="$("$check" --root "$tree" --skip-engine-headers 2>/dev/null | wc -l)" || true
n_eng="$("$check" --root "$tree" --engine-headers-only 2>/dev/null | wc -l)" || true
if [ "$n_dir" != 8 ] || [ "$n_eng" != 3 ]; then
  echo "directions flagged $n_dir (expected 8), engine headers flagged $n_eng (expected 3)"
  exit 1
fi

# A clean tree passes.
rm -rf "$tree"/*
plant game/ragdoll/body.cpp '#include "game/common/types.h"'
"$check" --root "$tree" 2>/dev/null
echo "ok"
