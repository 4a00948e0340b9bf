#!/usr/bin/env bash
# Installs what is missing, checks the include directions, builds, and runs the whole test suite.
# --sanitize uses the ASan+UBSan build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/check-includes.sh"
dir="$("$root/scripts/build.sh" "$@" | tail -n 1)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$dir" && ctest --output-on-failure -j "$(nproc)"
