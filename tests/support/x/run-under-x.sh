#!/usr/bin/env bash
# Runs a test program under an X server of its own: Xvfb with one 800 x 600 screen on a display
# it picks itself, with the window manager openbox when --wm is given. Both stop afterwards.
#   run-under-x.sh [--wm] program [arguments...]
set -euo pipefail
wm=0
if [ "${1:-}" = "--wm" ]; then
  wm=1
  shift
fi
if [ $# -eq 0 ]; then
  echo "usage: run-under-x.sh [--wm] program [arguments...]" >&2
  exit 2
fi

# Only against a server or window manager that never gets ready: far above what a busy machine
# needs.
readonly kReadyLimitSeconds=120

work="$(mktemp -d)"
xvfb=""
openbox=""
stop_x() {
  [ -n "$openbox" ] && kill "$openbox" 2>/dev/null && wait "$openbox" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
  openbox=""
  xvfb=""
}
cleanup() {
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT
# A stopped run (ctest's time limit, Ctrl+C) still stops the server and the window manager.
trap 'exit 143' TERM
trap 'exit 130' INT

# One try at the server and the window manager; false, with what they said, when either did not
# get ready (the next try starts both anew).
start_x() {
  # Xvfb writes the number of the free display it took into the pipe once it accepts clients; it
  # closes the pipe unwritten when it fails, so the read never waits on a dead server.
  rm -f "$work/display"
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  local display=""
  read -r -t "$kReadyLimitSeconds" display <"$work/display" || true
  if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$display"
  [ "$wm" -eq 1 ] || return 0
  # Its own configuration and cache folders: nothing of the user's session reaches the test.
  XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  openbox=$!
  # The window manager is ready once it names its check window on the root window; it has taken
  # over the window management before that.
  local tick
  for ((tick = 0; tick < kReadyLimitSeconds * 10; ++tick)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$openbox" 2>/dev/null || break
    sleep 0.1
  done
  echo "openbox did not get ready on display $DISPLAY:" >&2
  cat "$work/openbox.log" >&2
  echo "Xvfb:" >&2
  cat "$work/xvfb.log" >&2
  return 1
}

# No session of a desktop: no session bus, and runtime files in the work folder.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
export XDG_RUNTIME_DIR="$work"

# On a busy machine a window manager once failed to reach a server that had just said it was
# ready; a few tries keep that from failing the tests, which start only on a ready screen.
started=0
for try in 1 2 3; do
  if start_x; then
    started=1
    break
  fi
  stop_x
done
[ "$started" -eq 1 ] || exit 1

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
