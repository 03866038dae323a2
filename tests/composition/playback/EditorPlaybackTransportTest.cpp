#include "PlaybackFakes.h"

#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

class TransportTest : public ::testing::Test {
protected:
    TransportTest()
        : player(new FakePlayer)
        , playback(host, std::unique_ptr<PreviewPlayer>(player), clock.sleep())
    {
        host.length = 20;
        playback.installItem(std::make_shared<PlayerItem>(MediaAsset()));
        playback.startTimeObserver();
    }

    // Play, and let the exact seek finish.
    void play()
    {
        playback.togglePlayback(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player->pendingSeeks.isEmpty(); }, 5000));
        player->finishSeeks();
    }

    FakeHost host;
    FakeClock clock;
    FakePlayer* player;
    EditorPlayback playback;
};

TEST_F(TransportTest, PlayStartsFromThePlayheadOrFromTheInPointNearTheEnd)
{
    struct Case {
        double playhead;
        double expectedStart;
    };
    host.document.inPoint = 2;
    for (const Case c : {Case{5, 5}, Case{20 - 0.02, 2}, Case{20, 2}, Case{20 - 0.04, 20 - 0.04}}) {
        SCOPED_TRACE(c.playhead);
        playback.pause();
        host.playhead = c.playhead;
        play();
        EXPECT_TRUE(host.isPlaying);
        EXPECT_EQ(player->seeks.last(), c.expectedStart);
        EXPECT_EQ(host.playhead, c.expectedStart);
        EXPECT_EQ(player->playRate, 1);
    }
    playback.togglePlayback(true); // a second request pauses
    EXPECT_FALSE(host.isPlaying);
    EXPECT_EQ(player->playRate, 0);
}

TEST_F(TransportTest, PlayStartsAtTheSpeedOfItsSectionAndAnUnfinishedSeekDoesNotStart)
{
    host.document.speed = QList<SpeedSection>{{4, 8, 2, std::nullopt}};
    host.playhead = 5;
    play();
    EXPECT_EQ(player->playRate, 2);

    playback.pause();
    playback.togglePlayback(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->pendingSeeks.isEmpty(); }, 5000));
    player->finishSeeks(false);
    EXPECT_FALSE(host.isPlaying);
    EXPECT_EQ(player->playRate, 0);
    EXPECT_EQ(host.notice, QStringLiteral("Die Abspielposition konnte nicht erreicht werden. Versuche es erneut."));
}

TEST_F(TransportTest, APauseDuringTheExactSeekPreventsTheLateStart)
{
    playback.togglePlayback(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->pendingSeeks.isEmpty(); }, 5000));
    playback.pause();
    player->finishSeeks();
    EXPECT_EQ(player->playRate, 0);
    EXPECT_FALSE(host.isPlaying);
}

TEST_F(TransportTest, TicksSkipCutsAndFollowSpeedSections)
{
    host.document.cuts = QList<CutRange>{CutRange{Uuid::create(), 3, 5}, CutRange{Uuid::create(), 0, 0.5}};
    host.document.speed = QList<SpeedSection>{{10, 12, 2, std::nullopt}};
    play();
    player->tick(2.9);
    EXPECT_EQ(host.playhead, 2.9);

    player->tick(3.1); // into the cut: one seek to its end
    player->tick(3.2);
    EXPECT_EQ(host.playhead, 2.9);
    EXPECT_EQ(player->pendingSeeks.size(), 1);
    EXPECT_EQ(player->seeks.last(), 5);
    player->finishSeeks();
    QCoreApplication::processEvents();

    player->tick(10.01); // into the speed section: the rate follows within this tick
    EXPECT_EQ(player->playRate, 2);
    player->tick(12.01);
    EXPECT_EQ(player->playRate, 1);

    player->tick(std::nan("")); // changes nothing
    player->tick(std::numeric_limits<double>::infinity());
    EXPECT_EQ(host.playhead, 12.01);
}

TEST_F(TransportTest, PlayingBackwardsIntoACutJumpsBeforeItsStartNotBelowZero)
{
    host.document.cuts = QList<CutRange>{CutRange{Uuid::create(), 0.01, 1}};
    player->reverse = true;
    playback.shuttle(-1);
    EXPECT_EQ(player->playRate, -1);
    player->tick(0.5);
    EXPECT_EQ(player->seeks.last(), 0);
}

TEST_F(TransportTest, ShuttleDoublesUpToFourAndBackStepsAFrameWhenItCannotPlayReverse)
{
    host.document.speed = QList<SpeedSection>{{0, 20, 0.5, std::nullopt}};
    QList<float> rates;
    for (int i = 0; i < 4; ++i) {
        playback.shuttle(1);
        rates.append(player->playRate);
    }
    EXPECT_EQ(rates, (QList<float>{1, 2, 4, 4}));
    player->tick(1); // no tempo correction while shuttling
    EXPECT_EQ(player->playRate, 4);

    playback.shuttle(-1);
    EXPECT_EQ(player->playRate, 0);
    EXPECT_EQ(player->steps, QList<int>{-1});
    EXPECT_FALSE(playback.isShuttling());

    player->reverse = true;
    playback.shuttle(-1);
    playback.shuttle(-1);
    EXPECT_EQ(player->playRate, -2);
    playback.shuttle(1); // the other direction starts again at 1
    EXPECT_EQ(player->playRate, 1);
}

TEST_F(TransportTest, AStepThatTheItemCannotTakeSeeksByAFrameClampedAtZero)
{
    player->stepping = false;
    host.playhead = 0;
    playback.step(-1);
    EXPECT_EQ(player->seeks.last(), 0);
    host.playhead = 1;
    playback.step(3);
    EXPECT_DOUBLE_EQ(player->seeks.last(), 1 + 3.0 / 30);
}

TEST_F(TransportTest, RangePreviewsStartAndStopWhereTheyShould)
{
    struct Case {
        const char* name;
        std::function<void()> start;
        double from;
        double until;
    };
    host.document.inPoint = 9.5;
    host.outPoint = 18;
    const QList<Case> cases{
        {"passage", [&] { playback.previewRange(10, 12); }, 9.5, 13},
        {"passage at the out point", [&] { playback.previewRange(16, 17.5); }, 15, 18},
        {"finding", [&] { playback.previewFinding(15.00, 15.05); }, 15, 15.12},
        {"silence", [&] { playback.previewSilence(12, 13); }, 11.65, 13.35},
    };
    host.silentSpans = {{12, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player->pendingSeeks.isEmpty(); }, 5000));
        player->finishSeeks();
        EXPECT_DOUBLE_EQ(player->seeks.last(), c.from);
        EXPECT_DOUBLE_EQ(*playback.silencePreviewEnd(), c.until);
        player->tick(c.until - 0.01);
        EXPECT_TRUE(host.isPlaying);
        player->tick(c.until + 0.05); // a late tick on a busy machine still stops at the end
        EXPECT_FALSE(host.isPlaying);
        EXPECT_EQ(host.playhead, c.until);
        EXPECT_DOUBLE_EQ(player->seeks.last(), c.until);
        player->finishSeeks();
    }
    playback.previewSilence(1, 2); // not one of the silences
    EXPECT_FALSE(host.isPlaying);

    playback.previewRange(10, 12);
    playback.seek(11); // a seek clears the stop point, playback continues
    EXPECT_FALSE(playback.silencePreviewEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->pendingSeeks.isEmpty(); }, 5000));
    player->finishSeeks();
    EXPECT_TRUE(host.isPlaying);

    playback.previewRange(std::nan(""), 3); // ignored
    playback.seek(std::numeric_limits<double>::infinity());
    EXPECT_EQ(host.playhead, 11);
}

TEST_F(TransportTest, BusyRefusesPlayShuttleAndRangePreviews)
{
    host.isBusy = true;
    playback.togglePlayback(true);
    playback.shuttle(1);
    playback.previewRange(2, 3);
    EXPECT_FALSE(host.isPlaying);
    EXPECT_TRUE(player->rates.isEmpty());
}

TEST_F(TransportTest, TheEndOfTheCurrentItemParksThePlayheadALateOneDoesNot)
{
    const auto first = player->item;
    play();
    emit player->itemDidPlayToEnd(first.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(host.isPlaying);
    EXPECT_EQ(host.playhead, 20);

    host.playhead = 3;
    playback.installItem(std::make_shared<PlayerItem>(MediaAsset()));
    emit player->itemDidPlayToEnd(first.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(host.playhead, 3);
}

TEST_F(TransportTest, AFailedItemShowsItsReasonAndTheNextPlayReplacesIt)
{
    host.movie = QStringLiteral("/take.mp4");
    player->item->setStatus(PlayerItem::Status::failed, QStringLiteral("Die Datei endet zu früh."));
    QCoreApplication::processEvents();
    EXPECT_EQ(host.notice, QStringLiteral("Wiedergabe fehlgeschlagen. Die Datei endet zu früh."));
    player->item->setStatus(PlayerItem::Status::failed);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.notice, QStringLiteral("Wiedergabe fehlgeschlagen. Drücke erneut auf Abspielen."));

    const auto failed = player->item;
    const int before = player->replacements;
    playback.togglePlayback(true);
    EXPECT_EQ(player->replacements, before + 1);
    EXPECT_NE(player->item, failed);
    EXPECT_TRUE(host.isPlaying);
    EXPECT_EQ(host.notice, QString());
}

TEST_F(TransportTest, APlacementShowsTheRecordedFrameAndGivesTheCompositionBack)
{
    auto composition = std::make_shared<VideoComposition>();
    composition->renderSize = QSize(640, 360);
    player->item->setVideoComposition(composition);
    play();
    playback.beginPlacement(Placement::crop());
    EXPECT_FALSE(host.isPlaying);
    EXPECT_EQ(host.placing, Placement::crop());
    EXPECT_EQ(host.cropDraft, SourceCrop());
    EXPECT_TRUE(host.cropPresetFree);
    EXPECT_EQ(player->item->videoComposition(), nullptr);

    playback.shuttle(1); // refused while placing
    EXPECT_EQ(player->playRate, 0);

    playback.endPlacement();
    EXPECT_EQ(host.placing, std::nullopt);
    EXPECT_EQ(player->item->videoComposition(), composition);
    EXPECT_EQ(host.selectionClears, 2);
}

TEST_F(TransportTest, AnItemWithoutCompositionHasNoPreviewPixels)
{
    auto composition = std::make_shared<VideoComposition>();
    composition->renderSize = QSize(640, 360);
    auto item = std::make_shared<PlayerItem>(MediaAsset());
    item->setVideoComposition(composition);
    playback.installItem(item);
    EXPECT_EQ(host.pixels, QSize(640, 360));
    const int writes = host.pixelWrites;
    playback.installItem(item->copy()); // the same size is not written again
    EXPECT_EQ(host.pixelWrites, writes);
    playback.installItem(std::make_shared<PlayerItem>(MediaAsset()));
    EXPECT_EQ(host.pixels, std::nullopt);
}

} // namespace
} // namespace vido::test
