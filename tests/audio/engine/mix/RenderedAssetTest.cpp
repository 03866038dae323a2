#include "audio/engine/mix/RenderedAsset.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

TEST(RenderedAsset, OnlyEditedTracksAreReplacedByTheirRenders)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath("take.mp4");
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::twoAudioTracks), movie));
    const MediaAsset asset{media::FFmpegProber().probe(movie), nullptr};
    EditingProject project;

    // Nothing edited: the movie itself, nothing missing, no name computed.
    EXPECT_FALSE(AudioRenderCache::renderedAsset(asset, movie, project, std::nullopt, [](double) {}, false).asset.isComposition());
    EXPECT_FALSE(AudioRenderCache::hasMissingRenders(dir.filePath("gone.mp4"), project, 2, std::nullopt));

    AudioTrackEdits edits;
    edits.gain = 0.5;
    project.audioEdits = AudioEdits({{"recording-1", edits}});
    EXPECT_TRUE(AudioRenderCache::hasMissingRenders(movie, project, 2, std::nullopt));
    const auto rendered = AudioRenderCache::renderedAsset(asset, movie, project, std::nullopt, [](double) {}, false);
    ASSERT_TRUE(rendered.asset.isComposition());
    const auto tracks = rendered.asset.composition->tracks(media::TrackKind::audio);
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(tracks[0]->edits.first().file, movie);
    const CompositionEdit render = tracks[1]->edits.first();
    EXPECT_TRUE(render.file.endsWith(".caf"));
    EXPECT_LE(render.outputDuration, asset.asComposition().tracks(media::TrackKind::audio)[1]->end());
    EXPECT_EQ(rendered.asset.leases->list().size(), 1u);
    EXPECT_FALSE(AudioRenderCache::hasMissingRenders(movie, project, 2, std::nullopt));
    EXPECT_EQ(rendered.asset.composition->tracks(media::TrackKind::video).size(), 1);

    // Solo on track 1: track 0 is muted (and so rendered), track 1 keeps its edits.
    EXPECT_TRUE(AudioRenderCache::trackEdits(project, "recording-0", QString("recording-1")).mute);
    EXPECT_EQ(AudioRenderCache::trackEdits(project, "recording-1", QString("recording-1")), edits);
    EXPECT_TRUE(AudioRenderCache::hasMissingRenders(movie, project, 2, QString("recording-1")));

    // Bypass renders nothing.
    project.audioEdits = AudioEdits({{"recording-0", edits}});
    EXPECT_FALSE(AudioRenderCache::renderedAsset(asset, movie, project, std::nullopt, [](double) {}, true).asset.isComposition());
    EXPECT_TRUE(AudioRenderCache::hasMissingRenders(movie, project, 2, std::nullopt));
}
