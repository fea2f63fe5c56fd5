#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorvane from its program folder (build/bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
if [ "$(id -u)" -eq 0 ]; then
  # Chromium will not start sandboxed as root. The program never switches the sandbox off
  # itself; this run does, and says so.
  echo "Running as root: starting with the browser sandbox switched off (QTWEBENGINE_DISABLE_SANDBOX=1)."
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting under a virtual X server (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$root/build/bin/quorvane"
fi
exec "$root/build/bin/quorvane"
