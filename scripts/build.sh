#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [--sanitize] [--target NAME] ; prints the build folder last.
# --target builds one target (and what it needs) instead of everything, tests and benchmarks included.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
flags=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize)
      dir="$root/build-sanitize"
      flags=(-DBRONDIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DBRONDIX_BENCH=OFF)
      ;;
    --target)
      [ $# -ge 2 ] || { echo "build.sh: --target needs a name" >&2; exit 2; }
      targets+=(--target "$2")
      shift
      ;;
    *) echo "build.sh: unknown option $1 (--sanitize, --target NAME)" >&2; exit 2 ;;
  esac
  shift
done
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >&2
cmake --build "$dir" -j "$(nproc)" "${targets[@]}" >&2
echo "$dir"
