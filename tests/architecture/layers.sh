#!/usr/bin/env bash
# The layer rules the compiler cannot see: the theme and the kit reach
# nothing above them, nothing below the shell reaches into it, only the
# shell links the editor window, no core folder reaches a view or
# QtWidgets, composition draws the camera only through the canvas layers,
# the camera's code lives in camera/ and only the wiring reaches its views,
# only src/platform talks to X, the sound server, FFmpeg or the kernel, and
# background work runs through base/Background.h on the application's own
# pools, never on Qt's global one, where Qt paints large images while the
# main thread waits. The editor session hands out no const_cast facet: a
# reader gets a facet of the live session. No facet converts to the session:
# code handed a facet works with the facet, not the whole session. A
# subsystem's session library reaches the session only through its facet:
# no session folder, facet or part but src/editor/session's includes the
# session's header, and no facet outside it asks for the session behind it.
# A subsystem's code takes what it edits, a facet, never the whole session:
# only the editor's own folders, the palette and the shell name
# `EditorSession&`. The covers' and the framing's inspector views live beside
# their parts, in privacy/ui and camera/ui, not in the editor's inspectors.
# Usage: layers.sh <source root> <QtWidgets header folder>
set -uo pipefail
root=$1
widgets=$2
cd "$root/src" || exit 2
faults=0

fault() {
  echo "$1"
  faults=$((faults + 1))
}

# Every QtWidgets class header, as #include <QWidget> names it.
widget_headers=$(cd "$widgets" && ls | grep -v '\.h$' | grep '^Q' | sort -u)

# Quoted includes of the files under a folder that start with none of the
# allowed prefixes; a source's own moc output is no reach.
includes_outside() {
  local folder=$1
  shift
  local pattern
  pattern=$(printf '|%s' "$@")
  grep -rnoE '^#include "[^"]+"' "$folder" | grep -v '#include "moc_' | grep -vE "#include \"(${pattern:1})" || true
}

# The libraries a folder's CMakeLists.txt links (the words after DEPS).
linked() {
  sed -n '/vido_library/,/)/p' "$1/CMakeLists.txt" | tr -s ' \n()' '\n' \
    | awk '/^(DEPS)$/ {on = 1; next} /^[A-Z_]+$/ {on = 0} on' || true
}

# Every library a folder's library links, into `links`: its DEPS and what a
# later target_link_libraries adds to the library itself (not to its tests).
# Bash alone: a process per folder costs seconds on a busy machine.
library_links() {
  local text words word name on=0
  links=()
  IFS= read -rd '' text <"$1/CMakeLists.txt" || true
  [[ $text =~ vido_library\(([^\)]*)\) ]] || return 0
  IFS=$' \t\n' read -rd '' -a words <<<"${BASH_REMATCH[1]}" || true
  name=${words[0]}
  for word in "${words[@]:1}"; do
    if [[ $word == DEPS ]]; then
      on=1
    elif [[ $word =~ ^[A-Z_]+$ ]]; then
      on=0
    elif ((on)); then
      links+=("$word")
    fi
  done
  while [[ $text =~ target_link_libraries\(${name}[[:space:]]([^\)]*)\) ]]; do
    text=${text#*"${BASH_REMATCH[0]}"}
    IFS=$' \t\n' read -rd '' -a words <<<"${BASH_REMATCH[1]}" || true
    for word in "${words[@]}"; do
      [[ $word =~ ^(PUBLIC|PRIVATE|INTERFACE)$ ]] || links+=("$word")
    done
  done
}

# Includes of a QtWidgets header in the given files.
widget_includes() {
  grep -HnE "^#include <(QtWidgets|$(paste -sd'|' <<<"$widget_headers"))[>/]" "$@" || true
}

while IFS= read -r hit; do
  [ -n "$hit" ] && fault "ui/theme reaches above itself: $hit"
done < <(includes_outside ui/theme ui/theme/)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "ui/kit reaches above itself: $hit"
done < <(includes_outside ui/kit ui/kit/ ui/theme/ base/)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "ui/theme draws widgets: $hit"
done < <(widget_includes -r ui/theme)

for lib in $(linked ui/theme); do
  case $lib in Qt6::Core | Qt6::Gui | ICU::*) ;; *) fault "ui/theme links $lib" ;; esac
done
for lib in $(linked ui/kit); do
  case $lib in ui_theme | base | Qt6::* | QCoro6::* | ICU::*) ;; *) fault "ui/kit links $lib" ;; esac
done

# The editor window is linked by the shell and by nothing else: a
# subsystem's views build on the kit and reach the window through editor/host.
while IFS= read -r folder; do
  case $folder in app | app/* | editor/window) continue ;; esac
  library_links "$folder"
  [[ " ${links[*]} " == *" editor_window "* ]] && fault "$folder links editor_window"
done < <(find . -mindepth 2 -name CMakeLists.txt -printf '%h\n' | sed 's#^\./##' | sort)

# Core folders: every subsystem folder except the views, the kit and the shell.
core_files=$(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | grep -vE \
  '^(ui|app)/|(^|/)ui/|^editor/(window|inspectors)/|^editor/timeline/|^audio/(workshop|effects)/|^main\.cpp$' \
  | grep -vE '^editor/inspectors/(core|settings|types)/' ; find editor/inspectors/core editor/inspectors/settings editor/inspectors/types editor/timeline/base \
  -name '*.h' -o -name '*.cpp' 2>/dev/null)
mapfile -t core < <(sort -u <<<"$core_files")
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "core code reaches a view: $hit"
done < <(grep -HnE '^#include "([a-z_]+/)*ui/[^"]+"' "${core[@]}" | grep -v '"ui/theme/' || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "core code uses QtWidgets: $hit"
done < <(widget_includes "${core[@]}")

while IFS= read -r hit; do
  [ -n "$hit" ] && fault "reaches up into the shell: $hit"
done < <(grep -rnE '^#include "app/' --include='*.h' --include='*.cpp' . | grep -vE '^\./(app/|main\.cpp:)' || true)
# The compositor draws the camera only through the canvas layers: its
# matting and layouts live in camera/.
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "composition reaches into the camera's rendering: $hit"
done < <(grep -rnE '^#include "camera/(render|matte|capture)/' composition || true)
# The camera's code lives in camera/. Outside it only the seams that lower
# layers own and the camera fills (the device, the compositor's, the preview
# player's and the recorder's interfaces) and the zoom's virtual camera; only
# the wiring reaches the camera's views.
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "a camera file outside camera/: $hit"
done < <(find . \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##' | grep -E '(^|/)[^/]*(Camera|Framing|Webcam)[^/]*$' \
  | grep -vE '^camera/|^platform/capture/|^composition/Camera(FrameInstruction|Mattes|Outputs|Sources|Timelines)\.|^recording/WebcamCapture\.h$|^render/motion/ZoomCamera\.' || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "the camera's views reached from outside the wiring: $hit"
done < <(grep -rnE '^#include "camera/ui/' --include='*.h' --include='*.cpp' . | grep -vE '^\./(camera/|app/wiring/|main\.cpp:)' || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "a platform call outside src/platform: $hit"
done < <(grep -rnE '^#include <(xcb/|X11/|pulse/|libav|libsw|linux/|atspi)' --include='*.h' --include='*.cpp' . \
  | grep -v '^\./platform/' || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "background work past base/Background.h: $hit"
done < <(grep -rnE 'QtConcurrent' --include='*.h' --include='*.cpp' . | grep -v '^\./base/Background\.h:' || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "work on Qt's global thread pool: $hit"
done < <(grep -rnE 'QThreadPool::globalInstance' --include='*.h' --include='*.cpp' . || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "the editor session casts away const: $hit"
done < <(grep -rn 'const_cast' editor/session || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "a facet converts to the session: $hit"
done < <(grep -rn 'operator EditorSession' . || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "a subsystem's session library reaches past its facet: $hit"
done < <(grep -rnE '^#include "editor/session/EditorSession\.h"' --include='*.h' --include='*.cpp' . \
  | grep -E '^\./([^:]*/session/|[^:]*(Facet|Part)[A-Za-z]*\.(h|cpp):)' | grep -v '^\./editor/session/' || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "a facet outside src/editor/session asks for the whole session: $hit"
done < <(grep -rnE '(^|[^._>[:alnum:]])session\(\)' --include='*Facet.cpp' --include='*Facet.h' . \
  | grep -v '^\./editor/session/' || true)

while IFS= read -r hit; do
  [ -n "$hit" ] && fault "a subsystem takes the whole session: $hit"
done < <(grep -rnE 'EditorSession&' --include='*.h' --include='*.cpp' . | grep -vE '^\./(editor|app|commands)/|^\./main\.cpp:' || true)
while IFS= read -r hit; do
  [ -n "$hit" ] && fault "a cover or framing view in the editor's inspectors: $hit"
done < <(find editor/inspectors \( -name 'Mask*' -o -name 'Image*' -o -name 'Backdrop*' -o -name 'CoverSettings*' \) || true)

if [ "$faults" -gt 0 ]; then
  echo "$faults layer faults"
  exit 1
fi
echo "layers kept"
