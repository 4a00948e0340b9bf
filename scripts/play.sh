#!/usr/bin/env bash
# Installs what is missing, builds the game alone (not the tests and benchmarks), and starts it.
# Shares ./build with scripts/test.sh: the same options, so neither rebuilds what the other made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
dir="$("$root/scripts/build.sh" --target brondix | tail -n 1)"
exec "$dir/app/brondix" "$@"
