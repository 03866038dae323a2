#!/usr/bin/env bash
# Every FFmpeg struct held by value starts initialised ("{}", "= …"): several
# FFmpeg calls free what their destination held first (av_channel_layout_copy
# frees a custom layout's map), so an uninitialised one frees whatever the
# stack held, now and then. No compiler warning sees a struct handed over by
# pointer before it was set.
# Usage: ffmpeg_values.sh <source root>
set -uo pipefail
cd "$1" || exit 2
found=$(grep -rnE '^\s*((static|const|mutable)\s+)*AV[A-Za-z0-9]+\s+[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\s*;' \
  --include='*.cpp' --include='*.h' src tests tools fuzz bench 2>/dev/null)
if [ -n "$found" ]; then
  echo "$found"
  echo "FFmpeg values without a start value"
  exit 1
fi
