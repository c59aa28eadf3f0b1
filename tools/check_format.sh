#!/usr/bin/env bash
# Checks that every C++ source of the tree follows .clang-format, with the
# clang-format of Debian 12 (14); lists the files and lines that do not.
# To fix: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
    mapfile -d '' files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
clang-format --version
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files ok"
