# Sourced by the end-to-end profiles once $app and $home are set: with
# PINNED_CORE naming a CPU, the application starts on that CPU alone, as in
# a container or a small virtual machine. taskset replaces the starter, so
# the process keeps the id that the script took.
if [ -n "${PINNED_CORE:-}" ]; then
  printf '#!/bin/sh\nexec taskset -c %s "%s" "$@"\n' "$PINNED_CORE" "$app" >"$home/pinned-app"
  chmod +x "$home/pinned-app"
  app="$home/pinned-app"
fi
