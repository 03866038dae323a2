#pragma once

#include "composition/MovieWriter.h"

#include <QString>
#include <functional>
#include <stop_token>

namespace vido::GifExport {

// The part of a GIF export's progress taken by writing its movie.
constexpr double movieShare = 0.85;
// A GIF times its frames in centiseconds and players hold each at least 2.
constexpr int highestFps = 50;

// How many frames at `fps` a movie of `seconds` gives: ⌈seconds × fps⌉ from
// the duration in whole 1/60000 s, at least 1.
int64_t frameCount(double seconds, int fps);
// Frame i's start in centiseconds after the previous frame's start:
// round(100 i / fps), but at least 2 later (browsers play shorter delays as
// 10). Frame 0 starts at 0; i = n gives the end of the last frame.
int64_t frameStart(int64_t i, int fps, int64_t previous);

// Samples the movie of `fps` frames a second at g = min(fps, 50) (the
// latest frame at or before each i / g, the last one at least half a GIF
// frame before the end) into a looping GIF that lasts as long as the movie.
// Progress after each frame goes from 0.85 to 1.0. Throws EditorError::unsupportedExport
// for a movie whose duration is no finite number, the media errors and
// Cancelled (checked before each frame).
void write(const QString& movie, const QString& gif, int fps, const std::function<void(ExportProgress)>& progress,
           std::stop_token stop = {});

} // namespace vido::GifExport
