#include "editor/timeline/TimelineFilmstrip.h"

#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;
using test::Fixture;

namespace {

QString packageWith(Fixture fixture)
{
    static int made = 0;
    const QString package = test::scratchFolder() + QStringLiteral("/strip%1.btlive").arg(++made);
    QDir().mkpath(package);
    const QString movie = package + "/recording.mp4";
    QFile::copy(test::fixturePath(fixture), movie);
    return movie;
}

// Waits for the next finished load.
bool loaded(TimelineFilmstrip& strip)
{
    QSignalSpy spy(&strip, &TimelineFilmstrip::framesLoaded);
    return spy.wait(10000);
}

QImage painted(TimelineFilmstrip& strip)
{
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    strip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(TimelineFilmstrip, LoadsThePicturesAndDrawsThemWithGaps)
{
    TimelineFilmstrip strip;
    strip.resize(400, 40);
    strip.setMovie(packageWith(Fixture::barcode60), 3.2);
    ASSERT_TRUE(loaded(strip));
    ASSERT_EQ(strip.frames().size(), 4u);
    const QImage image = painted(strip);
    // Cells of 100 with a 2-pixel gap at the end of each.
    for (const int x : {5, 50, 97, 105, 250, 397})
        EXPECT_EQ(qAlpha(image.pixel(x, 20)), 255) << "picture at " << x;
    for (const int x : {98, 99, 199, 299, 399})
        EXPECT_EQ(qAlpha(image.pixel(x, 20)), 0) << "gap at " << x;

    strip.setMovie(std::nullopt, 3.2);
    EXPECT_TRUE(strip.frames().empty());
    EXPECT_EQ(qAlpha(painted(strip).pixel(50, 20)), 0) << "no movie, empty strip";
}

TEST(TimelineFilmstrip, OnlyANewMovieFileOrCountReloads)
{
    const QString movie = packageWith(Fixture::barcode60);
    TimelineFilmstrip strip;
    strip.resize(300, 40);
    strip.setMovie(movie, 3.2);
    ASSERT_TRUE(loaded(strip));

    QSignalSpy reloads(&strip, &TimelineFilmstrip::framesLoaded);
    strip.setMovie(movie, 3.9); // still four pictures
    strip.resize(900, 40);
    QTest::qWait(300);
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(strip.frames().size(), 4u);

    strip.setMovie(movie, 4.5);
    EXPECT_TRUE(strip.frames().empty()) << "the old pictures go at once";
    ASSERT_TRUE(loaded(strip));
    EXPECT_EQ(strip.frames().size(), 5u);

    // The same path rewritten with another movie.
    ASSERT_TRUE(QFile::remove(movie));
    ASSERT_TRUE(QFile::copy(test::fixturePath(Fixture::rotated), movie));
    strip.setMovie(movie, 4.5);
    ASSERT_TRUE(loaded(strip));
    ASSERT_EQ(strip.frames().size(), 5u);
    EXPECT_EQ(strip.frames().front().size(), QSize(60, 107));
}

TEST(TimelineFilmstrip, AnotherMovieDropsTheLoadInFlight)
{
    TimelineFilmstrip strip;
    strip.resize(300, 40);
    strip.setMovie(packageWith(Fixture::barcode60), 5);
    strip.setMovie(packageWith(Fixture::rotated), 1);
    ASSERT_TRUE(loaded(strip));
    QTest::qWait(500);
    EXPECT_EQ(strip.frames().size(), 1u);
}
