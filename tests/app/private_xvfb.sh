# Sourced by the X window checks. start_private_xvfb NAME SCRATCH starts an Xvfb server on a
# display it picks itself (written to SCRATCH/display), exports DISPLAY, and leaves the server's
# id in $xvfb for the caller's clean-up.
start_private_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$2/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$2/display" ] && break; sleep 0.1; done
  local display
  display=":$(tr -d '[:space:]' <"$2/display")"
  [ "$display" != ":" ] || { echo "$1: Xvfb did not start"; exit 1; }
  export DISPLAY=$display
}
