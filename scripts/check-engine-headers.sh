#!/usr/bin/env bash
# Public engine headers (every header but *_impl.h and those under detail/) neither include nor
# name Bullet, SDL, OpenAL or SQLite: each engine module links its library privately, and what
# is built on the engine sees only the engine's own types. Comment lines are not checked.
# Usage: scripts/check-engine-headers.sh [ENGINE_DIR]; exit status 1 lists each offending line.
set -euo pipefail
engine="${1:-$(cd "$(dirname "$0")/.." && pwd)/engine}"
pattern='#include *[<"](SDL|bt[A-Z]|Bullet|LinearMath|AL/|sqlite3)|\b(SDL_[A-Z][A-Za-z_]*|TTF_[A-Z][A-Za-z_]*|bt[A-Z][A-Za-z]+|sqlite3[a-z_]*|ALC?(uint|int|enum|float|boolean|device|context)|Mix_[A-Z][A-Za-z]*)\b'
found=$(find "$engine" -name '*.h' ! -name '*_impl.h' ! -path '*/detail/*' -print0 | sort -z |
        xargs -0 grep -nE "$pattern" /dev/null | grep -vE '^[^:]+:[0-9]+: *//' || true)
if [ -n "$found" ]; then
  echo "public engine headers that reach a platform library (move it to a *_impl.h header):"
  echo "$found"
  exit 1
fi
echo "public engine headers: no Bullet, SDL, OpenAL or SQLite"
