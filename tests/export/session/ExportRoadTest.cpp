#include "editor/session/SessionFixture.h"

#include "export/MovieExportJobs.h"
#include "export/session/ExportSessionServices.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

QJsonObject videoStream(const QString& path)
{
    for (const QJsonValue& stream : probeJson(path, {"-show_streams"})["streams"].toArray()) {
        if (stream["codec_type"].toString() == "video")
            return stream.toObject();
    }
    return {};
}

bool hasAudio(const QString& path)
{
    for (const QJsonValue& stream : probeJson(path, {"-show_streams"})["streams"].toArray()) {
        if (stream["codec_type"].toString() == "audio")
            return true;
    }
    return false;
}

} // namespace

// From the editor's export request through the queue to files on disk.
TEST(ExportRoad, AnExportActionWritesEveryOutputUnderFreeNames)
{
    QTemporaryDir dir;
    const QString package = dir.filePath("Demo.btlive");
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    ASSERT_TRUE(QDir().mkpath(package));
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::barcode60), movie));
    EditingProject project;
    project.inPoint = 1;
    project.outPoint = 2;
    ProjectMetadata::save(project, movie);
    const QString folder = dir.filePath("Exporte");
    ASSERT_TRUE(QDir().mkpath(folder));

    ExportQueue queue(1, MovieExportJobs::make());
    SettingsStore settings(dir.filePath("settings.json"));
    EditorSessionServices services;
    services.settings = &settings;
    services.folderPanel = [&](QString, QString) -> QCoro::Task<std::optional<QString>> {
        const std::optional<QString> chosen = folder;
        co_return chosen;
    };
    ExportSessionServices::install(services, queue, std::make_shared<media::FFmpegProber>());
    SessionRig rig(services);
    EditorSession& session = *rig;
    QCoro::waitFor(session.open(package));
    session.modifyExportSettings([](VideoExportSettings& s) { s.fps = 30; });
    session.setGifAspect(ExportAspect::square);
    session.setGifShortEdge(120);
    QList<ExportVariant> variants;
    variants.append({ExportAspect::wide, true, VideoExportSettings::Format::h264, 180});
    variants.append({ExportAspect::vertical, true, VideoExportSettings::Format::h264, 180});

    ASSERT_TRUE(QCoro::waitFor(session.enqueueExports(variants, true)));
    EXPECT_EQ(session.status(), "3 Exporte eingereiht.");
    EXPECT_TRUE(session.services().exportsActive());
    ASSERT_TRUE(spinUntil([&] { return queue.activeCount() == 0; }));
    for (const ExportQueue::Entry& entry : queue.entries())
        EXPECT_EQ(entry.state, ExportQueue::State::completed) << entry.message.toStdString();
    ASSERT_EQ(queue.results().size(), 3);
    EXPECT_EQ(queue.results()[0].source, movie);

    struct Output {
        const char* name;
        const char* codec;
        int width;
        int height;
        bool audio;
    };
    for (const Output& o : {Output{"Demo_16x9.mp4", "h264", 320, 180, true},
                            Output{"Demo_9x16.mp4", "h264", 180, 320, true}, Output{"Demo_1x1.gif", "gif", 120, 120, false}}) {
        const QString path = folder + "/" + o.name;
        const QJsonObject stream = videoStream(path);
        EXPECT_EQ(stream["codec_name"].toString(), o.codec) << o.name;
        EXPECT_EQ(stream["width"].toInt(), o.width) << o.name;
        EXPECT_EQ(stream["height"].toInt(), o.height) << o.name;
        EXPECT_EQ(hasAudio(path), o.audio) << o.name;
    }

    // The same action again takes the next free names.
    QList<ExportVariant> wide{variants[0]};
    ASSERT_TRUE(QCoro::waitFor(session.enqueueExports(wide, false)));
    ASSERT_TRUE(spinUntil([&] { return queue.activeCount() == 0; }));
    EXPECT_EQ(queue.entries().last().state, ExportQueue::State::completed);
    EXPECT_TRUE(QFile::exists(folder + "/Demo_16x9 (2).mp4"));
}

} // namespace vido::test
