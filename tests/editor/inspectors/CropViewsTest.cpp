#include "editor/inspectors/ButtonByText.h"
#include "editor/inspectors/CropInspector.h"
#include "editor/inspectors/CropPlacementOverlay.h"
#include "editor/session/CropFacet.h"
#include "editor/session/SessionEditFixture.h"
#include "editor/window/PlacementBar.h"
#include "export/MovieExportJobs.h"
#include "export/session/ExportSessionServices.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "support/media/MediaFixtures.h"
#include "export/session/ExportFacet.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace vido::test {
namespace {

// A 1920 × 1080 video shown 400 × 225 in an overlay of 400 × 300 (37.5 above and below).
struct CropViews : SessionEdits {
    CropPlacementOverlay overlay{session};
    CropInspector inspector{session};

    CropViews()
    {
        session.setVideoSize(QSizeF(1920, 1080));
        session.setPlacement(Placement::crop());
        CropFacet(session).setCropDraft(SourceCrop{0.25, 0.25, 0.5, 0.5});
        overlay.resize(400, 300);
        inspector.sync();
    }

    void drag(QPointF from, QPointF to, int steps)
    {
        QTest::mousePress(&overlay, Qt::LeftButton, {}, from.toPoint());
        for (int i = 1; i <= steps; ++i) {
            const QPointF point = from + (to - from) * i / steps;
            QMouseEvent move(QEvent::MouseMove, point, overlay.mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&overlay, &move);
        }
        QTest::mouseRelease(&overlay, Qt::LeftButton, {}, to.toPoint());
    }

    QString fieldText(CropField field) { return inspector.field(field)->text(); }
};

TEST_F(CropViews, TheOverlayDimsOutsideTheDraftAndOutlinesItWithHandles)
{
    const QImage shot = overlay.grab().toImage();
    const auto brightness = [&](int x, int y) { return qGray(shot.pixel(x, y)); };
    // Outside the video nothing is drawn; outside the draft it is dimmed;
    // inside it is left clear; outline in the accent; white handles.
    EXPECT_EQ(qAlpha(shot.pixel(200, 10)), 0);
    EXPECT_GT(qAlpha(shot.pixel(20, 60)), 100);
    EXPECT_EQ(qAlpha(shot.pixel(200, 150)), 0);
    const QColor outline = shot.pixelColor(150, 94);
    EXPECT_GT(outline.blue(), outline.green() + 60);
    const QList<QPointF> handles = overlay.handleCentres();
    ASSERT_EQ(handles.size(), 8);
    EXPECT_EQ(handles[0], QPointF(100, 93.75));
    EXPECT_EQ(handles[4], QPointF(300, 206.25));
    EXPECT_GT(brightness(int(handles[4].x()), int(handles[4].y())), 240);
}

// On the stage the overlay is exactly the video: handles on its edges move
// inwards by half their size instead of being cut in half, and still drag.
TEST_F(CropViews, HandlesOnTheVideosEdgeAreDrawnWholeAndStillDrag)
{
    overlay.resize(400, 225);
    CropFacet(session).setCropDraft(SourceCrop{0, 0, 1, 1});
    const QList<QPointF> handles = overlay.handleCentres();
    EXPECT_EQ(handles[0], QPointF(5.5, 5.5));
    EXPECT_EQ(handles[4], QPointF(394.5, 219.5));
    const QImage shot = overlay.grab().toImage();
    EXPECT_GT(qGray(shot.pixel(1, 1)), 240);
    EXPECT_GT(qGray(shot.pixel(398, 223)), 240);

    drag(QPointF(394, 219), QPointF(354, 179), 6);
    EXPECT_DOUBLE_EQ(CropFacet(session).cropDraft().width, 1 - 40.0 / 400);
}

TEST_F(CropViews, AHandleDragMovesTheDraftAndTheFieldsFollow)
{
    EXPECT_EQ(fieldText(CropField::width), QStringLiteral("960"));
    // Within the 23-point hit area, off the handle's centre.
    drag(QPointF(308, 212), QPointF(350, 240), 6);
    EXPECT_DOUBLE_EQ(CropFacet(session).cropDraft().width, 0.5 + 42.0 / 400);
    inspector.sync();
    EXPECT_EQ(fieldText(CropField::width), QLocale().toString(qlonglong(std::round((0.5 + 42.0 / 400) * 1920))));
    EXPECT_TRUE(session.undoStack().isEmpty());
}

TEST_F(CropViews, ADragShorterThanTenPointsOrBesideTheHandlesChangesNothing)
{
    const SourceCrop before = CropFacet(session).cropDraft();
    drag(QPointF(300, 206), QPointF(306, 212), 3);
    drag(QPointF(200, 150), QPointF(260, 200), 3);
    EXPECT_EQ(CropFacet(session).cropDraft(), before);
}

TEST_F(CropViews, TheFormatAndTheFieldsShapeTheDraftAndApplyingStoresIt)
{
    inspector.formatPicker()->activated(inspector.formatPicker()->findData(int(CropPreset::square)));
    EXPECT_EQ(CropFacet(session).cropPreset(), CropPreset::square);
    EXPECT_NEAR(CropFacet(session).cropDraft().width * 1920, 540, 1e-9);

    QLineEdit* x = inspector.field(CropField::x);
    x->setText(QStringLiteral("5000"));
    x->setModified(true);
    emit x->editingFinished();
    EXPECT_NEAR(CropFacet(session).cropDraft().x * 1920, 1920 - 540, 1e-9);

    QAbstractButton* apply = buttonByText(&inspector, QStringLiteral("Zuschnitt übernehmen"));
    ASSERT_TRUE(apply);
    apply->click();
    ASSERT_TRUE(session.project().sourceCrop);
    EXPECT_EQ(session.undoStack().size(), 1);
}

// The crop fields in a window with the placement bar, whose Return applies the draft window-wide.
struct FieldsAndBar {
    QWidget window;
    CropInspector* fields;

    explicit FieldsAndBar(EditorSession& session)
        : fields(new CropInspector(session, &window))
    {
        auto* column = new QVBoxLayout(&window);
        auto* bar = new PlacementBar(session, &window);
        bar->setMode(Placement::crop());
        column->addWidget(fields);
        column->addWidget(bar);
    }

    bool show()
    {
        fields->sync();
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Types the width and confirms it with Return.
    void confirmWidth(const QString& text)
    {
        QLineEdit* width = fields->field(CropField::width);
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, text);
        QTest::keyClick(width, Qt::Key_Return);
    }
};

TEST_F(CropViews, ATypedWidthConfirmedWithReturnIsStored)
{
    FieldsAndBar shown(session);
    ASSERT_TRUE(shown.show());
    shown.confirmWidth(QStringLiteral("640"));
    ASSERT_TRUE(session.project().sourceCrop);
    EXPECT_NEAR(session.project().sourceCrop->width * 1920, 640, 1e-9);
    EXPECT_EQ(rig.player->placementEnds, 1);
}

// From the typed field to the written movie: a 1920 × 1080 take whose crop
// width is typed as 640 and confirmed with Return exports 640 wide.
TEST(CropExport, ATypedWidthConfirmedWithReturnIsTheExportedWidth)
{
    QTemporaryDir dir;
    const QString package = dir.filePath("Demo.btlive");
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    ASSERT_TRUE(QDir().mkpath(package));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=gray:s=1920x1080:r=5:d=1", "-c:v", "libx264", "-preset",
                           "ultrafast", "-pix_fmt", "yuv420p", movie}));
    ExportQueue queue(1, MovieExportJobs::make({}));
    SettingsStore settings(dir.filePath("settings.json"));
    EditorSessionServices services;
    services.settings = &settings;
    services.folderPanel = [&](QString, QString) -> QCoro::Task<std::optional<QString>> {
        const std::optional<QString> chosen = dir.path();
        co_return chosen;
    };
    ExportSessionServices::install(services, queue);
    SessionRig rig(services);
    ExportSessionServices::installPart(*rig, queue, std::make_shared<media::FFmpegProber>());
    EditorSession& session = *rig;
    QCoro::waitFor(session.open(package));
    ASSERT_EQ(session.url(), movie);

    // The fake player records the placement; the real one sets it on the session.
    session.beginPlacement(Placement::crop());
    ASSERT_EQ(rig.player->placementsBegun.size(), 1);
    session.setPlacement(Placement::crop());
    CropFacet(session).setCropDraft(SourceCrop());
    FieldsAndBar shown(session);
    ASSERT_TRUE(shown.show());
    shown.confirmWidth(QStringLiteral("640"));
    ASSERT_TRUE(session.project().sourceCrop);
    EXPECT_EQ(rig.player->placementEnds, 1);
    session.setPlacement(std::nullopt);

    ASSERT_TRUE(QCoro::waitFor(ExportFacet(session).enqueueExports({}, false)));
    ASSERT_TRUE(spinUntil([&] { return queue.activeCount() == 0; }, 60000));
    ASSERT_EQ(queue.entries().size(), 1);
    ASSERT_EQ(queue.entries()[0].state, ExportQueue::State::completed) << queue.entries()[0].message.toStdString();
    ASSERT_EQ(queue.results().size(), 1);
    const QJsonObject probed = probeJson(queue.results()[0].file, {"-select_streams", "v:0", "-show_streams"});
    ASSERT_EQ(probed["streams"].toArray().size(), 1);
    EXPECT_EQ(probed["streams"][0]["width"].toInt(), 640);
}

} // namespace
} // namespace vido::test
