#!/usr/bin/env bash
# Figures of a start that do not depend on how busy the machine is, for Quenza's full
# window beside the minimal Qt Quick window: instructions from launch to the frame
# that shows the whole deck (callgrind), and peak memory (/usr/bin/time -v). Both
# programs run offscreen with an empty home, one after the other, RUNS times each
# (A B A B ...), and the medians are printed. Quenza runs as a copy in a temporary
# folder, so the "data" folder beside it is a fresh one.
#
#   bench/startup/side_by_side.sh [build folder] [runs]
#
# QUENZA_LANGUAGE=English|日本語 starts Quenza with that language stored (default: none
# stored, which is Traditional Chinese); QUENZA_PROGRAM names another Quenza executable
# (an earlier build, for a before-and-after). Needs valgrind.
set -euo pipefail

build=${1:-build}
runs=${2:-3}
quenza_built=${QUENZA_PROGRAM:-$build/src/app/quenza}
probe="$build/bench/startup/minimal_window_probe"
for program in "$quenza_built" "$probe"; do
    [[ -x $program ]] || { echo "missing $program: build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$quenza_built" "$work/quenza"

# Runs one program with a fresh home; prints "<instructions> <peak kB>".
measure() {
    local program=$1 home
    home=$(mktemp -d "$work/home.XXXX")
    mkdir -p "$home"/{data,config,cache,tmp}
    rm -rf "$work/data"
    if [[ $program == "$work/quenza" && -n ${QUENZA_LANGUAGE:-} ]]; then
        mkdir -p "$work/data"
        printf '{"vts-multi-controller-config":"{\\"language\\":\\"%s\\"}"}' "$QUENZA_LANGUAGE" \
            >"$work/data/local-storage.json"
    fi
    local run=(env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
        XDG_CACHE_HOME="$home/cache" TMPDIR="$home/tmp" QT_QPA_PLATFORM=offscreen
        QUENZA_EXIT_AFTER_FIRST_FRAME=1)
    "${run[@]}" valgrind --tool=callgrind --callgrind-out-file="$home/callgrind.out" \
        "$program" >/dev/null 2>"$home/callgrind.log"
    local instructions
    instructions=$(sed -n 's/^summary: \([0-9]*\).*/\1/p' "$home/callgrind.out")
    "${run[@]}" /usr/bin/time -v "$program" >/dev/null 2>"$home/time.log"
    local peak
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\)/\1/p' "$home/time.log")
    echo "$instructions $peak"
    rm -rf "$home"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/a" && : >"$work/b"
for ((i = 0; i < runs; i++)); do
    measure "$probe" >>"$work/a"
    measure "$work/quenza" >>"$work/b"
done

a_ir=$(cut -d' ' -f1 "$work/a" | median)
b_ir=$(cut -d' ' -f1 "$work/b" | median)
a_kb=$(cut -d' ' -f2 "$work/a" | median)
b_kb=$(cut -d' ' -f2 "$work/b" | median)
printf 'median of %d runs each, offscreen, launch to the whole deck shown, then exit\n' "$runs"
printf '%-26s %14s %14s\n' "" "instructions" "peak memory"
printf '%-26s %12.1f M %11.1f MB\n' "minimal Qt Quick window" "$(bc -l <<<"$a_ir / 1000000")" "$(bc -l <<<"$a_kb / 1024")"
printf '%-26s %12.1f M %11.1f MB\n' "Quenza full window" "$(bc -l <<<"$b_ir / 1000000")" "$(bc -l <<<"$b_kb / 1024")"
printf '%-26s %12.2f x %12.2f x\n' "ratio" "$(bc -l <<<"$b_ir / $a_ir")" "$(bc -l <<<"$b_kb / $a_kb")"
