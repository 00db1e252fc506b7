#!/usr/bin/env bash
# What the running program costs the operator's machine: the built program under a real display
# server, its link started on a pseudo-terminal whose far end (zc-line-feeder) writes the
# receiver's 0x88 and 0x60 answers at the full 921600 baud 8N1 (92,160 bytes a second).
#
#   bench/run-program-bench.sh [--seconds N] [--startups N] [--only none|open] [--feeder PATH]
#                              BUILD [BUILD ...]
#
# For every BUILD folder (a Release build holding zorvik-control; give the previous build
# second to see both side by side) it reports:
#   - start-up: the median time from the program's start to its main window shown (--startups
#     runs, 5 by default, after one run to warm the caches);
#   - for a run with no dialog open and a run with the position-and-velocity (27->88) and DOP
#     (21->60) dialogs open, ticked in the main window's list as the operator does: the whole
#     process's user and system CPU time per second of stream (from /proc/PID/stat), the rate
#     the feeder kept, and the resident memory (VmRSS) when the stream starts and when it ends.
# --seconds is the length of each stream (60 by default; 3600 for the hour of the memory
# target); --only makes just the run without dialogs or just the one with them, and skips the
# start-up. The feeder comes from the first BUILD that has one, unless --feeder names it.
# Uses the running X display when there is one, else starts Xvfb for the run; the dialogs are
# ticked with xdotool. Build with: cmake -DCMAKE_BUILD_TYPE=Release -DZC_BENCH=ON.
set -euo pipefail

seconds=60
startups=5
feeder=
only=
builds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --startups) startups=$2; shift 2 ;;
    --feeder) feeder=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    -h|--help) sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) builds+=("$(cd "$1" && pwd)"); shift ;;
  esac
done
[ ${#builds[@]} -gt 0 ] || { echo "usage: $0 [--seconds N] [--startups N] [--only none|open] [--feeder PATH] BUILD [BUILD ...]" >&2; exit 2; }
case "$only" in
  '') runs="0 1" ;;
  none) runs=0 ;;
  open) runs=1 ;;
  *) echo "--only takes none or open" >&2; exit 2 ;;
esac
for b in "${builds[@]}"; do
  [ -x "$b/zorvik-control" ] || { echo "no zorvik-control in $b" >&2; exit 2; }
  [ -n "$feeder" ] || { [ -x "$b/zc-line-feeder" ] && feeder=$b/zc-line-feeder; }
done
[ -n "$feeder" ] && [ -x "$feeder" ] || { echo "no zc-line-feeder: build with -DZC_BENCH=ON" >&2; exit 2; }
for tool in xdotool Xvfb; do
  command -v $tool >/dev/null || { echo "$tool is needed (Debian packages xdotool, xvfb)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/zc-program-bench.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The display: the one running, or an Xvfb of our own.
if [ -z "${DISPLAY:-}" ] || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=:$(head -n1 "$work/display")
fi
export QT_QPA_PLATFORM=xcb
ticks=$(getconf CLK_TCK)

now_ns() { date +%s%N; }

# Starts the program of build $1 with the settings file $2; sets prog to its pid.
start_program() {
  "$1/zorvik-control" --ini="$2" >>"$work/program.log" 2>&1 &
  prog=$!
  pids+=($prog)
}

# Ends the process $1 that this script started, and forgets it.
stop_pid() {
  local p kept=()
  kill "$1" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null || true
  for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  pids=("${kept[@]}")
}

# The main window of the program $1 once it is shown; waits up to 20 s.
main_window() {
  local w
  for _ in $(seq 4000); do
    w=$(xdotool search --all --onlyvisible --pid "$1" --name '^Zorvik Control' 2>/dev/null | head -n1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$1" 2>/dev/null || break
    sleep 0.005
  done
  return 1
}

# The window of the program $1 whose title holds $2, once shown; waits up to 10 s.
named_window() {
  local w
  for _ in $(seq 200); do
    w=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.05
  done
  return 1
}

write_ini() { # path port
  printf '[Settings]\nPort=%s\nBaud=921600\nProtocol=1\nParity=0\nCRC=0\nLang=1\n' "$2" >"$1"
}

# user and system CPU ticks of process $1
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12, $13}'; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

# The median start-up of build $1 in ms, into startup.
startup_ms() {
  local ini=$work/startup.ini times=() t0 w
  write_ini "$ini" /dev/null
  for i in $(seq 0 "$startups"); do
    t0=$(now_ns)
    start_program "$1" "$ini"
    w=$(main_window "$prog") || { echo "the main window of $1 did not show" >&2; exit 1; }
    [ "$i" -gt 0 ] && times+=($(( ($(now_ns) - t0) / 1000000 )))
    stop_pid "$prog"
  done
  startup=$(printf '%s\n' "${times[@]}" | median)
}

# One stream run of build $1 with the dialogs open ($2 = 1) or not; writes to $work/result:
# user% sys% total% bytes/s rss0 rss1
stream_run() {
  local build=$1 dialogs=$2 link=$work/receiver ini=$work/stream.ini out=$work/feeder.out
  rm -f "$link" "$out"
  "$feeder" --link "$link" >"$out" 2>&1 &
  local feed=$!
  pids+=($feed)
  for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.05; done
  local slave
  slave=$(awk '{print $3; exit}' "$out")
  [ -n "$slave" ] || { echo "the feeder did not start: $(cat "$out")" >&2; exit 1; }
  write_ini "$ini" "$link"
  start_program "$build" "$ini"
  local w
  w=$(main_window "$prog") || { echo "the main window of $build did not show" >&2; exit 1; }
  sleep 0.5

  # Start (Button_Open at its place in the window), then wait for the port to be open.
  xdotool mousemove --window "$w" 44 117 click 1
  local open=0
  for _ in $(seq 100); do
    if ls -l "/proc/$prog/fd" 2>/dev/null | grep -q -- "-> $slave\$"; then open=1; break; fi
    sleep 0.05
  done
  [ $open = 1 ] || { echo "the link of $build did not start" >&2; exit 1; }
  sleep 1.5 # the start's requests and their answers

  if [ "$dialogs" = 1 ]; then
    # Tick the rows of the dialogs' list by typing the start of their texts, as the keyboard
    # search of the list finds them, and the space bar; a click on the list's first row text
    # gives it the focus. Then the dialogs go beside the main window.
    xdotool mousemove --window "$w" 464 73 click 1
    sleep 0.3
    local row title d x=600 y=0
    for row in "DOPs:DOPs info (21->60)" "Posi:Position and velocity (27->88)"; do
      xdotool windowfocus --sync "$w" 2>/dev/null || true
      xdotool type --delay 40 "${row%%:*}"
      sleep 0.6
      xdotool key space
      title=${row#*:}
      d=$(named_window "$prog" "$(printf '%s' "$title" | sed 's/[()>.-]/./g')") || {
        echo "the dialog \"$title\" of $build did not open" >&2; exit 1; }
      xdotool windowmove "$d" $x $y
      y=$((y + 300))
    done
    sleep 1
  fi

  kill -USR1 "$feed"
  sleep 3 # the stream settles
  local c0 c1 r0 r1 t0 t1
  c0=$(cpu_ticks "$prog"); r0=$(rss_kb "$prog"); t0=$(now_ns)
  sleep "$seconds"
  c1=$(cpu_ticks "$prog"); r1=$(rss_kb "$prog"); t1=$(now_ns)
  kill -USR2 "$feed"
  for _ in $(seq 100); do grep -q '^streamed' "$out" && break; sleep 0.05; done
  kill -0 "$prog" 2>/dev/null || { echo "the program of $build ended during the stream" >&2; exit 1; }
  stop_pid "$prog"
  stop_pid "$feed"
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v r0="$r0" -v r1="$r1" '
    /^streamed/ { rate = $2 / $3 }
    END {
      split(c0, a, " "); split(c1, b, " ")
      wall = (t1 - t0) / 1e9
      u = 100 * (b[1] - a[1]) / hz / wall; s = 100 * (b[2] - a[2]) / hz / wall
      printf "%6.2f %6.2f %6.2f %9.0f %8d %8d\n", u, s, u + s, rate, r0, r1
    }' "$out" >"$work/result"
}

echo "program benchmark: ${seconds} s of stream at 92160 B/s per run, display $DISPLAY"
if [ -z "$only" ]; then
  echo
  printf '%-40s %12s\n' "build" "start-up ms"
  for b in "${builds[@]}"; do
    startup_ms "$b"
    printf '%-40s %12s\n' "$b" "$startup"
  done
fi
echo
printf '%-40s %-8s %7s %7s %7s %9s %9s %9s %8s\n' "build" "dialogs" "user%" "sys%" "cpu%" \
  "stream B/s" "RSS0 kB" "RSS1 kB" "growth"
for dialogs in $runs; do
  for b in "${builds[@]}"; do
    stream_run "$b" "$dialogs"
    read -r u s t rate r0 r1 <"$work/result"
    printf '%-40s %-8s %7s %7s %7s %9s %9s %9s %8s\n' "$b" "$([ "$dialogs" = 1 ] && echo open || echo none)" \
      "$u" "$s" "$t" "$rate" "$r0" "$r1" "$((r1 - r0))"
  done
done
