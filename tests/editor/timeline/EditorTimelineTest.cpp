#include "editor/timeline/EditorTimeline.h"

#include "editor/session/EditorSession.h"
#include "editor/timeline/TimelineFilmstrip.h"
#include "support/media/MediaFixtures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;
using Lane = TimelineLayout::Lane;

namespace {

QAction* actionTitled(EditorTimeline& timeline, const QString& title)
{
    for (QAction* action : timeline.addLaneActions())
        if (action->text() == title)
            return action;
    return nullptr;
}

} // namespace

TEST(EditorTimeline, RowsSizesAndRequestedLanesFollowTheSession)
{
    EditorSession session;
    session.setUrl(QStringLiteral("/nowhere/a.mp4"));
    session.setDuration(60);
    EditorTimeline timeline(session);
    timeline.resize(602, 300);
    timeline.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(timeline.shownLanes(), QList<Lane>{Lane::video});
    EXPECT_EQ(timeline.contentSize(), QSize(500, 67));
    EXPECT_EQ(timeline.addLaneActions().size(), 10);

    QAction* camera = actionTitled(timeline, "Kamera");
    ASSERT_NE(camera, nullptr);
    camera->trigger();
    session.setAudioTrackCount(1);
    QTest::qWait(1);
    EXPECT_EQ(timeline.shownLanes(), (QList<Lane>{Lane::video, Lane::camera, Lane::audio}));
    EXPECT_EQ(timeline.contentSize().height(), 67 + 28 + 44);

    timeline.setScale(2);
    QTest::qWait(1);
    EXPECT_EQ(timeline.contentSize().width(), 1000);

    session.setUrl(QStringLiteral("/nowhere/b.mp4"));
    QTest::qWait(1);
    EXPECT_EQ(timeline.shownLanes(), (QList<Lane>{Lane::video, Lane::audio})) << "a new movie drops requested lanes";
}

TEST(EditorTimeline, ThePlayheadStaysWithinTheContent)
{
    EditorSession session;
    session.setDuration(60);
    EditorTimeline timeline(session);
    timeline.resize(602, 300);
    timeline.show();
    QCoreApplication::processEvents();
    const auto playheadX = [&timeline] {
        for (QWidget* child : timeline.findChildren<QWidget*>())
            if (child->width() == 1 && child->testAttribute(Qt::WA_TransparentForMouseEvents))
                return child->x();
        return -1;
    };
    struct Case {
        double position;
        int x;
    };
    for (const Case& c : {Case{30, 250}, Case{90, 500}, Case{-5, 0}}) {
        session.setPosition(c.position);
        EXPECT_EQ(playheadX(), c.x) << c.position;
    }
}

TEST(EditorTimeline, TheVideoRowFillsWithTheMoviesPictures)
{
    const QString package = test::scratchFolder() + "/timeline.btlive";
    QDir().mkpath(package);
    const QString movie = package + "/recording.mp4";
    ASSERT_TRUE(QFile::copy(test::fixturePath(test::Fixture::barcode60), movie));
    EditorSession session;
    EditorTimeline timeline(session);
    timeline.resize(602, 300);
    timeline.show();
    auto* strip = timeline.findChild<TimelineFilmstrip*>();
    ASSERT_NE(strip, nullptr);
    QSignalSpy loaded(strip, &TimelineFilmstrip::framesLoaded);
    session.setUrl(movie);
    session.setDuration(3.2);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(loaded.count(), 1) << "url and duration of one turn start one load";
    EXPECT_EQ(strip->frames().size(), 4u);
    EXPECT_EQ(strip->geometry(), QRect(0, 23, 500, 44));
    EXPECT_EQ(QDir(package + "/.timeline-v1").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}
