#!/usr/bin/env bash
# Independent check of a written project.json with jq: the keys stand in
# member order and no value is null.
set -euo pipefail
file=$1

expect() { # <jq filter yielding a key list> <expected keys, space separated>
  local actual
  actual=$(jq -r "$1 | join(\" \")" "$file")
  if [ "$actual" != "$2" ]; then
    echo "Schlüssel von $1:"; echo "  ist:  $actual"; echo "  soll: $2"; exit 1
  fi
}

expect 'keys_unsorted' "schemaVersion annotations annotationStyle inspectorTool inPoint outPoint zoomEnabled clicks zooms cuts splitPoints covers privacyReview pointer input steps guide pointerStyle audio audioEdits camera framing speed smoothSpeed music transcript transcriptExternal captionStyle captionTranslations chapters captionOverrides captionEdges transcriptLanguage transcriptTrack microphoneTrack fillerCuts keyboardStyle sourceCrop zoomDefaults preferredZoomStyle exportVariants scripts voiceovers voiceoverCaptions voiceoverOriginal hiddenKeys"
expect '.annotations[0] | keys_unsorted' "id kind start duration points anchor style text rotation clickID number hidesDuplicatedCaptions"
expect '.annotations[1] | keys_unsorted' "id kind start duration points anchor style text rotation"
expect '.annotations[0].points[0] | keys_unsorted' "x y"
expect '.annotationStyle | keys_unsorted' "rgb stroke opacity shadow font fontSize darkness blur ellipticalSpotlight entrance exit transition"
expect '.clicks[1] | keys_unsorted' "seconds x y right"
expect '.zooms[0] | keys_unsorted' "id start duration x y magnification easing enabled source style loupe"
expect '.cuts[0] | keys_unsorted' "id start end"
expect '.covers[0] | keys_unsorted' "id start end x y width height style keyframes followsSourceFrames fade"
expect '.pointer[1] | keys_unsorted' "seconds x y visible cursorID interpolated"
expect '.pointerStyle | keys_unsorted' "size smooth smoothing pulse visible kind hideIdle motionBlur cameraBlur clickSound clickVolume clickStyle clickColor rightClickColor clickSize loop"
expect '.pointerStyle.clickColor | keys_unsorted' "red green blue"
expect '.pointerStyle.loop | keys_unsorted' "duration camera"
expect '.audio[0] | keys_unsorted' "volume quietNoiseReduction enhanceVoice"
expect '.speed[0] | keys_unsorted' "start end rate label"
expect '.music | keys_unsorted' "filename title volume ducking speechTrack speech"
expect '.transcript[0] | keys_unsorted' "id originalText sourceTime duration confidence correctedText speakerTrack recognizerSpan"
expect '.audioEdits | keys_unsorted' "tracks normalization master"
expect '.audioEdits.tracks["recording-0"] | keys_unsorted' "clipGainDB normalizationLimited syncMilliseconds roomTone spectralRegions legacyPreChainAutomation gain mute regions envelope effects quietNoiseReduction enhanceVoice"
expect '.audioEdits.tracks["recording-0"].regions[0] | keys_unsorted' "id start end gainDB mute fadeIn fadeOut fillRoomTone wordIDs wordGainDB"
expect '.audioEdits.tracks["recording-0"].effects[0] | keys_unsorted' "id kind bypass params"
expect '.audioEdits.tracks["recording-0"].effects[0].params.bands[0] | keys_unsorted' "id type frequency gain q steep"
expect '.audioEdits.normalization | keys_unsorted' "target customLUFS ceiling"
expect '.camera | keys_unsorted' "offset parts visible size anchor shape border borderWidth shadow mirrored duckPointer background virtualBackdrop matte layout splitCameraOnTop splitCameraOnLeft scenes smartFraming avoidanceOverrides cutout"
expect '.camera.parts[0] | keys_unsorted' "filename at offset duration"
expect '.camera.virtualBackdrop | keys_unsorted' "style color image imageName"
expect '.camera.matte | keys_unsorted' "quality trim feather"
expect '.camera.scenes[0] | keys_unsorted' "id time layout transition transitionDuration"
expect '.camera.avoidanceOverrides[0] | keys_unsorted' "time anchor"
expect '.camera.cutout | keys_unsorted' "position x y outline outlineColor"
expect '.framing | keys_unsorted' "device aspect backdrop padding corners shadow image logo"
expect '.captionStyle | keys_unsorted' "look position font size color accent opacity outline uppercase"
expect '.captionStyle.color | keys_unsorted' "red green blue"
expect '.captionOverrides[0] | keys_unsorted' "kind words replacements"
expect '.captionOverrides[1] | keys_unsorted' "kind words relativeOffset"
expect '.captionEdges[0] | keys_unsorted' "word section part start end"

nulls=$(jq '[.. | select(. == null)] | length' "$file")
[ "$nulls" = 0 ] || { echo "$nulls Werte sind null"; exit 1; }
ids=$(jq -r '[.. | objects | .id? // empty | strings | select(test("[a-f]"))] | length' "$file")
[ "$ids" = 0 ] || { echo "$ids Kennungen in Kleinbuchstaben"; exit 1; }
expect '.voiceovers[0] | keys_unsorted' "id audioID script settings start trimStart length duration words"
expect '.voiceovers[0].settings | keys_unsorted' "voiceID rate pitch"
