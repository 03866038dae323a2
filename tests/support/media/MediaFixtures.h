#pragma once

#include "base/Image.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace vido::test {

// Movies made by the ffmpeg CLI on first use, kept in the build folder for
// every test process. Every picture is 320×180 (before rotation) and shows
// its frame index as a code of 16 vertical bars, most significant first.
enum class Fixture {
    // 5 s at 60 fps, H.264 with B-frames and 2 s key-frame distance, a
    // 1 kHz stereo tone at 48 kHz.
    barcode60,
    // 30 fps source with every third frame dropped: frame code c shows at c/30 s.
    variableRate,
    // 1 s at 30 fps stored 320×180, shown turned a quarter counterclockwise
    // (ffmpeg's "rotate=90" tag); the top-left quarter of the stored picture
    // is white, the rest black.
    rotated,
    // A fragmented MP4 (one fragment per 0.5 s key frame), 4 s at 30 fps, cut mid-fragment.
    cutFragmented,
    // 2 s at 30 fps with two AAC tracks: 44.1 kHz mono 440 Hz at 0.5, then 48 kHz stereo 1 kHz at 0.25.
    twoAudioTracks,
    // 6 s at 30 fps with two AAC tracks at 48 kHz whose sound is a 20 ms
    // 1 kHz beep at 0.5 at every whole second + 0.25 s, see gappedMarkers().
    // The first track misses one 1024-sample frame before every beep from
    // the second on and its frames from 3.2 s on overlap the earlier ones
    // by 480 samples; the second track starts at 1.0 s.
    gappedAudio,
    // 5 s at 30 fps of a plain grey camera picture (QuickTime).
    camera,
    // Not a movie at all.
    notAMovie,
};

QString fixturePath(Fixture fixture);
// Where the beeps of gappedAudio's `track` sound on the movie's timeline.
QList<double> gappedMarkers(int track);
// Runs ffmpeg quietly with `arguments`; fails the calling test on error.
bool runFfmpeg(const QStringList& arguments);
// One second of sound in an MP3 of its own: the channels and the rate.
struct TonePiece {
    int channels;
    int rate;
};
// A 440 Hz tone at 0.5 on every channel, the pieces' MP3 frames joined byte
// by byte into `path` (MP3), so the frames change channels or rate where a
// piece ends; empty when ffmpeg fails.
QString joinedTonePieces(const QString& path, const QList<TonePiece>& pieces);
// The integrated loudness in LUFS that ffmpeg's ebur128 filter measures of
// the input `input` names (its options and "-i" with the file).
double integratedLoudness(const QStringList& input);
// `ffprobe -of json` of `path` with `arguments` (e.g. "-show_streams");
// an empty object when it fails.
QJsonObject probeJson(const QString& path, const QStringList& arguments);
// A scratch folder living as long as the test process.
QString scratchFolder();
// The sub-folder `name` of the scratch folder, made empty.
QString freshScratchFolder(const QString& name);
// Every name in `folder`, hidden ones too, sorted.
QStringList folderEntries(const QString& folder);
// SHA-256 of a file's bytes (of nothing when it cannot be read), to show a
// movie was left as it was.
QByteArray fileDigest(const QString& path);

// The frame index shown by a bar-code picture (upright, any scale), or −1.
int barcodeOf(ConstImageView image);
// The geq expression that draws the bar code of frame N.
QString barcodeFilter();

} // namespace vido::test
