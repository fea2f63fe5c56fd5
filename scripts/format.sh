#!/usr/bin/env bash
# Formats every tracked C++ source and header with the checked-in .clang-format:
#   bash scripts/format.sh           formats the files in place
#   bash scripts/format.sh --check   changes nothing; lists the files that are not formatted and
#                                    fails when there is any (the test command's first check)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

check=false
case "${1:-}" in
    "") ;;
    --check) check=true ;;
    *) echo "usage: bash scripts/format.sh [--check]" >&2; exit 2 ;;
esac

# Another clang-format version formats some constructs differently; the files follow version 14,
# the one Debian 12 ships.
clang_format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$clang_format" ]; then
    echo "clang-format is not installed (bash scripts/install-deps.sh installs it)" >&2
    exit 1
fi
# A broken .clang-format would otherwise show up as every file being unformatted.
"$clang_format" --dump-config >/dev/null

sources=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    while IFS= read -r -d '' file; do
        [ -f "$file" ] && sources+=("$file")
    done < <(git ls-files -z -- '*.cpp' '*.h')
else
    # An unpacked copy without git: every source outside the build folders.
    while IFS= read -r -d '' file; do
        sources+=("${file#./}")
    done < <(find . -path './build*' -prune -o -path './.git' -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi

if [ ${#sources[@]} -eq 0 ]; then
    echo "No C++ files found." >&2
    exit 1
fi

if ! $check; then
    "$clang_format" -i "${sources[@]}"
    echo "Formatted ${#sources[@]} files."
    exit 0
fi

unformatted=()
for file in "${sources[@]}"; do
    if ! "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "Not formatted per .clang-format (${#unformatted[@]} of ${#sources[@]} files):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "Fix with: bash scripts/format.sh" >&2
    exit 1
fi
echo "All ${#sources[@]} C++ files are formatted."
