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

// The level in dB of a tone in the preview item over from … to seconds,
// read as the player reads the item (its asset through its mix), at 48 kHz.
inline double heardDB(const FakePlayer& player, double frequency, double from, double to)
{
    constexpr int rate = 48000;
    const MediaAsset& asset = player.item->asset();
    AudioReader reader({asset, {MediaTime::zero(), asset.duration()}, {}, nullptr},
                       {.realTime = true, .mix = player.item->audioMix()});
    const int64_t count = int64_t((to - from) * rate);
    const std::vector<float> sound = reader.read(int64_t(from * rate), count);
    const double amplitude = 2 * std::sqrt(tonePower(sound.data(), size_t(count), 2, frequency, rate)) / double(count);
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

// Makes a take from ffmpeg's inputs and mapping (the movie's path is added
// last) in a package in `dir`, opens it in the loop's session and waits until
// its preview has settled.
inline bool openTake(RealLoopSession& loop, const QTemporaryDir& dir, QStringList ffmpeg)
{
    const QString package = dir.filePath(QStringLiteral("Ton.btlive"));
    QDir().mkpath(package);
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    if (!runFfmpeg(ffmpeg << movie))
        return false;
    ProjectMetadata::save(EditingProject(), movie);
    QCoro::waitFor(loop.session.open(package));
    return loop.player && loop.player->item && QTest::qWaitFor([&] { return loop.settled(); }, 60000);
}

} // namespace vido::test
