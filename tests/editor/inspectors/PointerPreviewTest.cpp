#include "composition/playback/EditorPlayback.h"
#include "editor/inspectors/settings/PointerSettings.h"
#include "editor/session/SessionFixture.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorStage.h"
#include "editor/window/StageCanvas.h"
#include "platform/settings/SettingsStore.h"
#include "render/effects/FrameTestSupport.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido {
namespace {

// A 2 s grey take made by ffmpeg.
QString greyTake()
{
    const QString path = test::scratchFolder() + QStringLiteral("/grey.mp4");
    if (!QFileInfo::exists(path))
        test::runFfmpeg({"-f", "lavfi", "-i", "color=c=gray:s=320x180:r=30:d=2", "-c:v", "libx264", "-preset",
                         "ultrafast", "-pix_fmt", "yuv420p", path});
    return path;
}

// Pixels that differ clearly between two pictures of the same size.
int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 40 ? 1 : 0;
    return count;
}

// The real loop: session, preview player and stage on a take whose pointer
// rests in the middle; the pointer tab's size row changes the stage's frame.
TEST(PointerPreview, ASizeChangeRedrawsTheStagesFrame)
{
    QTemporaryDir dir;
    EditorSessionServices services;
    services.player = [](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
        return std::make_unique<EditorPlayback>(host);
    };
    EditorSession session(services);
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorPreviewSettings preview(settings, session);
    QCoro::waitFor(session.open(greyTake()));
    EditingProject edited = session.project();
    edited.pointer = test::restingPointer(0, 2, 0.5, 0.5);
    edited.pointerStyle = test::plainStyle();
    session.setProject(edited);
    session.refreshPreview();

    EditorStage stage(session, preview, EditorViewParts{}, false);
    stage.resize(640, 400);
    stage.show();
    const auto frame = [&] { return stage.canvas()->grab().toImage(); };
    QImage before;
    ASSERT_TRUE(test::spinUntil([&] {
        stage.sync();
        before = frame();
        // The grey picture is shown, and the pointer stands out at its middle.
        const int corner = qGray(before.pixel(4, 4));
        const QColor centre = before.pixelColor(before.width() / 2 + 2, before.height() / 2 + 4);
        return std::abs(corner - 128) < 20 && std::abs(qGray(centre.rgb()) - corner) > 40;
    })) << "the pointer on the stage";

    InspectorSetting size;
    for (const InspectorSetting& setting : pointerMotionSettings())
        if (setting.shape.identifier == QLatin1String("pointer.size"))
            size = setting;
    size.write(session, 3.0);
    EXPECT_TRUE(test::spinUntil([&] {
        stage.sync();
        return differing(before, frame()) > 50;
    })) << "a larger pointer";
}

} // namespace
} // namespace vido
