# Sourced by the end-to-end scripts: takes the application and the build
# folder, makes a private home for one run (settings, data and runtime
# folders) that is removed at exit together with a still running $pid.
set -euo pipefail
app=$(realpath "$1")
build=$2
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY fehlt"; exit 1; }

home=$(mktemp -d /tmp/brisktallow-e2e.XXXXXX)
chmod 700 "$home"
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The private settings' recording folder, holding one red take "Rot".
red_take_library() {
  videos="$home/Aufnahmen"
  mkdir -p "$videos/Rot.btlive" "$XDG_CONFIG_HOME/BRISKTALLOW Vido"
  ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:s=320x180:r=10:d=2 -c:v libx264 -preset ultrafast \
    -pix_fmt yuv420p "$videos/Rot.btlive/recording.mp4"
  printf '{"recordingFolder": "%s"}\n' "$videos" >"$XDG_CONFIG_HOME/BRISKTALLOW Vido/settings.json"
}

# Waits until the pixel ($1, $2) of the screen turns red, saving the
# screenshots to $3; false after 20 seconds.
wait_for_red() {
  local pixel=
  for _ in $(seq 1 100); do
    import -window root "$3"
    pixel=$(convert "$3" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)]" info:)
    if [ "${pixel%% *}" -gt 200 ] && [ "${pixel##* }" -lt 60 ]; then return 0; fi
    sleep 0.2
  done
  echo "Pixel ($1, $2): $pixel"
  return 1
}
