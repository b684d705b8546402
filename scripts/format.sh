#!/usr/bin/env bash
# Formats the C++ sources with clang-format and the repository's .clang-format.
#   bash scripts/format.sh           formats every file in place
#   bash scripts/format.sh --check   changes nothing; lists the files that are not formatted,
#                                    with how many lines each would change, and fails if any
# Only files git knows (tracked or new, not ignored) under src, tests, tools and bench.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "format: $clang_format is missing (scripts/setup.sh installs it)" >&2
  exit 2
fi

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
  'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')

if ! $check; then
  "$clang_format" -i --style=file "${files[@]}"
  exit 0
fi

unformatted=0
changed_lines=0
for f in "${files[@]}"; do
  lines=$("$clang_format" --style=file "$f" | diff "$f" - | grep -c '^[<>]' || true)
  if [ "$lines" -gt 0 ]; then
    echo "$f: $lines lines"
    unformatted=$((unformatted + 1))
    changed_lines=$((changed_lines + lines))
  fi
done
echo "format: $unformatted of ${#files[@]} files would change ($changed_lines lines removed or added)"
[ "$unformatted" -eq 0 ]
