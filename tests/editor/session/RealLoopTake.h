#pragma once

#include "composition/AudioReader.h"
#include "editor/session/RealLoopSession.h"
#include "model/ProjectPackage.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace vido::test {

// The preview item's sound from … to seconds, interleaved stereo at 48 kHz,
// read as the player reads the item (its asset through its mix).
inline std::vector<float> heardSound(const FakePlayer& player, double from, double to)
{
    constexpr int rate = 48000;
    const MediaAsset& asset = player.item->asset();
    AudioReader reader({asset, {MediaTime::zero(), asset.duration()}, {}, nullptr},
                       {.realTime = true, .mix = player.item->audioMix()});
    return reader.read(int64_t(from * rate), int64_t((to - from) * rate));
}

// The level in dB of a tone in the preview item over from … to seconds.
inline double heardDB(const FakePlayer& player, double frequency, double from, double to)
{
    const std::vector<float> sound = heardSound(player, from, to);
    const size_t count = sound.size() / 2;
    const double amplitude = 2 * std::sqrt(tonePower(sound.data(), count, 2, frequency, 48000)) / double(count);
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

// Makes a take from ffmpeg's inputs and mapping (the movie's path is added
// last) in the package `name` in `dir` with `project`, opens it in the
// loop's session and waits until its preview has settled.
inline bool openTake(RealLoopSession& loop, const QTemporaryDir& dir, QStringList ffmpeg,
                     const EditingProject& project = EditingProject(), const QString& name = QStringLiteral("Ton"))
{
    const QString package = dir.filePath(name + QStringLiteral(".btlive"));
    QDir().mkpath(package);
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    if (!runFfmpeg(ffmpeg << movie))
        return false;
    ProjectMetadata::save(project, movie);
    QCoro::waitFor(loop.session.open(package));
    return loop.player && loop.player->item && QTest::qWaitFor([&] { return loop.settled(); }, 60000);
}

} // namespace vido::test
