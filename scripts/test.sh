#!/usr/bin/env bash
# Installs what is missing, checks that the C++ files are formatted (scripts/format.sh --check),
# builds, and runs the whole test suite with CTest, in three stages:
#   1. the normal build (build/) and all its tests;
#   2. the tests without windows, built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-asan/);
#   3. the fuzz targets, built with clang and libFuzzer, each run once over its seed corpus
#      (build-fuzz/).
# Every stage runs even when the format check or an earlier stage failed; the script fails when
# any of them failed.
# Extra arguments go to the first stage's ctest.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Compiler cache: paths below the checkout are hashed relative to it, so another clone reuses it.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
failed=()

stage() {
    echo
    echo "==== stage $1: $2 ===="
}

echo "==== format check (.clang-format) ===="
if ! bash "$root/scripts/install-deps.sh" || ! bash "$root/scripts/format.sh" --check; then
    failed+=("format")
fi

stage 1/3 "build and test (build/)"
if bash "$root/scripts/build.sh"; then
    ctest --test-dir "$root/build" --output-on-failure --timeout 900 "$@" || failed+=("1 tests")
else
    failed+=("1 build")
fi

stage 2/3 "tests without windows under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUORVANE_GUI=OFF -DQUORVANE_SANITIZE=address,undefined -DQUORVANE_BENCH=OFF >/dev/null &&
    cmake --build "$root/build-asan" --parallel "$(nproc)"; then
    ctest --test-dir "$root/build-asan" --output-on-failure --timeout 900 || failed+=("2 tests")
else
    failed+=("2 build")
fi

stage 3/3 "fuzz targets over their seed corpus (build-fuzz/, clang + libFuzzer)"
if CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON -DQUORVANE_GUI=OFF \
        -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF >/dev/null &&
    cmake --build "$root/build-fuzz" --parallel "$(nproc)"; then
    if [ ${#failed[@]} -ne 0 ]; then
        echo "Failed before this stage: ${failed[*]}"
    fi
    ctest --test-dir "$root/build-fuzz" --output-on-failure --timeout 900 || failed+=("3 fuzz")
else
    failed+=("3 build")
fi

if [ ${#failed[@]} -ne 0 ]; then
    echo "Failed stages: ${failed[*]}" >&2
    exit 1
fi
