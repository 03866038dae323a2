#include "editor/session/SessionFixture.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorView.h"
#include "export/MovieExportJobs.h"
#include "export/VariantProject.h"
#include "export/session/ExportSessionServices.h"
#include "export/ui/ExportFinishedView.h"
#include "export/ui/ExportQueueResults.h"
#include "export/ui/ExportQueueWindow.h"
#include "export/ui/ExportSummary.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"
#include "export/session/ExportFacet.h"

#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// From the export sheet through a real queue writing a real movie to the
// finished sheet on the editor window.
TEST(ExportFlow, TheSheetQueuesARealExportWhoseFinishedSheetAppearsOnTheEditor)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Demo.btlive"));
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    ASSERT_TRUE(QDir().mkpath(package));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=gray:s=320x180:r=30:d=3", "-f", "lavfi", "-i",
                           "sine=frequency=1000:sample_rate=48000:duration=3", "-c:v", "libx264", "-preset",
                           "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", movie}));
    ProjectMetadata::save(EditingProject(), movie);

    const media::FFmpegProber prober;
    const media::FFmpegFrameGrabber grabber;
    ExportQueue queue(1, MovieExportJobs::make({}));
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorSessionServices services;
    services.settings = &settings;
    services.folderPanel = [&dir](QString, QString) -> QCoro::Task<std::optional<QString>> {
        co_return dir.path();
    };
    ExportSessionServices::install(services, queue);
    SessionRig rig(services);
    ExportSessionServices::installPart(*rig, queue, std::make_shared<media::FFmpegProber>());
    QCoro::waitFor(rig->open(package));

    EditorPreviewSettings preview(settings, *rig);
    ExportFinishedServices finished = ExportFinishedServices::installed(prober, grabber);
    finished.sound = false;
    QStringList opened;
    EditorWindowServices window{
        .openWindow = [](WindowId) {},
        .parts = {.exportSummary = [&opened](EditorSession& session, QWidget* parent) -> QDialog* {
            return new ExportSummary(session, [&opened] { opened.append("exports"); }, parent);
        }},
        .exportResults = std::make_unique<ExportQueueResults>(queue, finished)};
    QWidget top;
    auto* view = new EditorView(*rig, preview, std::move(window), &top);
    top.resize(1360, 850);
    top.show();
    ExportQueueWindow queueWindow(queue, [](const QString&) {});
    queueWindow.show();

    ExportFacet(*rig).setShowingExport(true);
    ExportSummary* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = top.findChild<ExportSummary*>()) != nullptr; }));
    sheet->startExport();
    ASSERT_TRUE(spinUntil([&] { return opened == QStringList{"exports"}; })) << rig->status().toStdString();

    // The row goes through its states as the job runs.
    QStringList seen;
    const auto status = [&] {
        QLabel* label = queueWindow.findChild<QLabel*>(QStringLiteral("status"));
        return label ? label->text() : QString();
    };
    ASSERT_TRUE(spinUntil([&] {
        queueWindow.sync();
        const QString now = status();
        if (!now.isEmpty() && (seen.isEmpty() || seen.last() != now))
            seen.append(now);
        return now == "Exportiert";
    })) << seen.join(" → ").toStdString();
    EXPECT_EQ(seen.first(), "Wird vorbereitet …");
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const QString& text) { return text.endsWith(QStringLiteral("\u00A0%")); }))
        << seen.join(" → ").toStdString();

    ExportFinishedView* done = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (done = top.findChild<ExportFinishedView*>()) != nullptr; }));
    EXPECT_EQ(QFileInfo(done->exportResult().file).fileName(), "Demo_Original.mp4");
    EXPECT_TRUE(queue.results().isEmpty()) << "the shown result leaves the queue";
    ASSERT_TRUE(spinUntil([&] { return !done->details().isEmpty(); }));
    EXPECT_TRUE(done->details().startsWith(" · 320 × 180 · 30 fps · ")) << done->details().toStdString();
    const QJsonObject format = probeJson(done->exportResult().file, {"-show_format"})["format"].toObject();
    EXPECT_NEAR(format["duration"].toString().toDouble(), 3.0, 0.1);
    Q_UNUSED(view);
}

} // namespace
} // namespace vido::test
