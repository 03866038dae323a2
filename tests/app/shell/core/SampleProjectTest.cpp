#include "store/ProjectLoad.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vido;

// The package the build made for shipping.
TEST(SampleProject, LoadsThroughTheStoreWithItsMovieAndInput)
{
    const QString package = QStringLiteral(VIDO_SAMPLE_PROJECT);
    const QString movie = package + QStringLiteral("/recording.mp4");
    ASSERT_TRUE(QFileInfo(movie).isFile());
    qint64 total = 0;
    // The tools run as long as a busy machine needs; the test's own time limit bounds them.
    QProcess du;
    du.start(QStringLiteral("du"), {QStringLiteral("-sb"), package});
    ASSERT_TRUE(du.waitForFinished(-1));
    total = du.readAllStandardOutput().split('\t').first().toLongLong();
    EXPECT_GT(total, 0);
    EXPECT_LT(total, 2 * 1024 * 1024);

    std::optional<SaveBaseline> baseline;
    const EditingProject project = ProjectMetadata::load(movie, baseline);
    EXPECT_EQ(project.clicks.size(), 3);
    EXPECT_FALSE(project.zooms.isEmpty());
    ASSERT_TRUE(project.input);
    ASSERT_TRUE(project.pointer);
    EXPECT_EQ(project.pointer->size(), 12 * 120 + 1) << "120 Hz for 12 s";
    EXPECT_EQ(project.input->cursors.size(), 1);
    EXPECT_TRUE(project.input->cursors.first().png.has_value()) << "the cursor image is stored";
    const auto keys = std::count_if(project.input->events.begin(), project.input->events.end(),
                                    [](const RecordedInputEvent& e) { return e.kind == RecordedInputEvent::Kind::keyDown; });
    EXPECT_EQ(keys, 4);

    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                            "stream=codec_name,width,height:format=duration", "-of", "json", movie});
    ASSERT_TRUE(probe.waitForFinished(-1));
    const QJsonObject info = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    const QJsonObject stream = info.value(QLatin1String("streams")).toArray().first().toObject();
    EXPECT_EQ(stream.value(QLatin1String("codec_name")).toString(), QStringLiteral("h264"));
    EXPECT_EQ(stream.value(QLatin1String("width")).toInt(), 1280);
    EXPECT_EQ(stream.value(QLatin1String("height")).toInt(), 800);
    EXPECT_NEAR(info.value(QLatin1String("format")).toObject().value(QLatin1String("duration")).toString().toDouble(),
                12.0, 0.05);
}
