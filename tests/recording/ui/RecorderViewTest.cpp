#include "app/shell/core/WindowSpecs.h"
#include "recording/ui/RecorderView.h"

#include "recording/RecorderFixture.h"
#include "recording/ui/RegionSelectionView.h"
#include "recording/ui/SourcePreviewSheet.h"
#include "store/LibraryEditor.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/LiveBadge.h"
#include "ui/kit/MiddleElidedLabel.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>
#include <QToolButton>

namespace vido::test {
namespace {

struct FakeEditor : LibraryEditor {
    QStringList& log;
    explicit FakeEditor(QStringList& log) : log(log) {}
    bool isBusy() const override { return false; }
    std::optional<QString> url() const override { return std::nullopt; }
    QCoro::Task<> open(QString url) override
    {
        log << "open " + url;
        co_return;
    }
    QCoro::Task<bool> openVideo() override { co_return false; }
    void startPrivacyScan() override {}
    int audioTrackCount() const override { return 0; }
    void setShowingTranscript(bool) override {}
    int transcriptionTrack() const override { return 0; }
    QString defaultTranscriptionLanguage() const override { return {}; }
    void transcribe(const QString&, int) override {}
};

class RecorderViewTest : public RecorderTest {
public:
    QStringList log;
    FakeEditor editor{log};
    std::unique_ptr<RecorderView> view;

    RecorderView& show(Recorder& r)
    {
        view = std::make_unique<RecorderView>(RecorderViewServices{
            .recorder = r,
            .openWindow = [this](WindowId id) { log << "window " + windowSpec(id).name; },
            .editor = &editor,
            .reveal = [this](const QString& path) { log << "reveal " + path; },
        });
        view->setFixedWidth(570);
        view->show();
        view->sync();
        return *view;
    }
    void settleView()
    {
        QCoreApplication::processEvents();
        view->sync();
    }
    // Hosted as the shell hosts it: a window sized to its content.
    RecorderView* hostIn(QWidget& window)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto* hosted = new RecorderView(
            RecorderViewServices{.recorder = *recorder, .openWindow = [](WindowId) {}, .editor = nullptr, .reveal = {}},
            &window);
        hosted->setFixedWidth(570);
        layout->addWidget(hosted);
        return hosted;
    }
};

TEST_F(RecorderViewTest, RefusedAllKeysKeepsThePicker)
{
    make();
    RecorderView& v = show(*recorder);
    QComboBox* picker = v.options()->keyboardPicker();
    const int all = picker->findText("Alle Tasten");
    dialogs.answers = {false};
    picker->setCurrentIndex(all);
    emit picker->activated(all);
    settleView();
    EXPECT_EQ(dialogs.asked, QStringList{"Getippten Text im Projekt speichern?"});
    EXPECT_EQ(recorder->keyboardMode(), KeyboardRecordingMode::shortcuts);
    EXPECT_EQ(picker->currentText(), "Nur Kurzbefehle");

    dialogs.answers = {true};
    picker->setCurrentIndex(all);
    emit picker->activated(all);
    settleView();
    EXPECT_EQ(recorder->keyboardMode(), KeyboardRecordingMode::all);
    EXPECT_EQ(picker->currentText(), "Alle Tasten");
}

TEST_F(RecorderViewTest, ActivationRefreshesThePrompts)
{
    permissions.keyboard = false;
    make();
    RecorderView& v = show(*recorder);
    EXPECT_TRUE(v.inputPrompt()->isVisible());
    EXPECT_FALSE(v.restartPrompt()->isVisible());

    permissions.keyboard = true;
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    settleView();
    EXPECT_FALSE(v.inputPrompt()->isVisible());
    EXPECT_TRUE(v.restartPrompt()->isVisible());
}

TEST_F(RecorderViewTest, PausedTakeShowsOnlyItsTitle)
{
    make();
    recorder->setLastFile(dir.filePath("a.btlive/recording.mp4"));
    recorder->setPhase(RecorderPhase::paused);
    RecorderView& v = show(*recorder);
    EXPECT_EQ(v.titleLabel()->text(), "Aufnahme pausiert");
    EXPECT_FALSE(v.sourceBox()->isVisible());
    EXPECT_FALSE(v.options()->parentWidget()->isVisible());
    EXPECT_FALSE(v.lastTakeRow()->isVisible());
    EXPECT_FALSE(v.liveBadge()->recording());
    EXPECT_TRUE(v.statusLabel()->isVisible());
}

TEST_F(RecorderViewTest, EditOpensTheEditorWindowFirstAndRevealShowsThePackage)
{
    make();
    const QString movie = dir.filePath("BRISKTALLOW-1.btlive/recording.mp4");
    recorder->setLastFile(movie);
    RecorderView& v = show(*recorder);
    ASSERT_TRUE(v.lastTakeRow()->isVisible());
    EXPECT_EQ(v.lastTakeLabel()->fullText(), "BRISKTALLOW-1.btlive");
    QTest::mouseClick(v.editButton(), Qt::LeftButton);
    QTest::mouseClick(v.revealButton(), Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"window editor", "open " + movie, "reveal " + dir.filePath("BRISKTALLOW-1.btlive")}));
}

TEST_F(RecorderViewTest, SourceBoxFollowsTheSource)
{
    make();
    RecorderView& v = show(*recorder);
    EXPECT_EQ(v.sourceBox()->titleLabel()->text(), "Keine Quelle ausgewählt");
    EXPECT_FALSE(v.sourceBox()->previewButton()->isVisible());
    EXPECT_FALSE(v.actionRow()->recordButton()->isEnabled());

    const CaptureDisplay wide{"screen", QRect(0, 0, 2560, 1440)};
    recorder->useSource(CaptureFilter::ofDisplay(wide), wide, std::nullopt, std::nullopt);
    settleView();
    EXPECT_EQ(v.sourceBox()->sizeLabel()->text(), "2560 × 1440 px");
    EXPECT_TRUE(v.sourceBox()->selectRegionButton()->isVisible());
    EXPECT_FALSE(v.sourceBox()->wholeScreenButton()->isVisible());
    EXPECT_FALSE(v.sourceBox()->windowSizeMenu()->isVisible()); // no window sizer yet
    EXPECT_TRUE(v.actionRow()->recordButton()->isEnabled());

    recorder->setPhase(RecorderPhase::countdown);
    recorder->setCountdown(2);
    settleView();
    EXPECT_TRUE(v.sourceBox()->countdownLabel()->isVisible());
    EXPECT_EQ(v.sourceBox()->countdownLabel()->text(), "2");
    EXPECT_FALSE(v.sourceBox()->titleLabel()->isVisible());
    EXPECT_EQ(v.actionRow()->currentPage(), v.actionRow()->countdownPage());
    EXPECT_FALSE(v.sourceBox()->isEnabled());
}

TEST_F(RecorderViewTest, OpenOptionsFitTheWorkAreaAndNoCameraIsSaidSo)
{
    ready();
    QWidget window;
    RecorderView* hosted = hostIn(window);
    const auto settle = [&] {
        QCoreApplication::processEvents();
        hosted->sync();
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Low on the screen, as a window manager may place it.
    window.move(area.topLeft() + QPoint(0, area.height() / 3));
    window.show();
    recorder->setWebcam(true);
    recorder->setStatus(QStringLiteral("Keine Kamera gefunden."));
    hosted->optionsDisclosure()->click();
    settle();
    const auto onScreen = [&](QWidget* widget) {
        return area.contains(QRect(widget->mapToGlobal(QPoint()), widget->size()));
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(window.frameGeometry()) && onScreen(hosted->statusLabel()); }))
        << window.frameGeometry().y() << " + " << window.frameGeometry().height();
    EXPECT_EQ(window.frameGeometry().height(), area.height()) << "moved up, the options take the whole height";
    auto* scroll = hosted->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the options scroll on a short screen";

    auto* camera = qobject_cast<QComboBox*>(hosted->options()->control(QStringLiteral("Kamera")));
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->itemText(0), QStringLiteral("Keine Kamera gefunden"));
    EXPECT_FALSE(camera->isEnabled());
    capture.cameraDevices = {CaptureDevice{.id = QStringLiteral("usb-1"), .name = QStringLiteral("Webcam C920")}};
    recorder->refreshWebcams();
    settle();
    EXPECT_EQ(camera->itemText(0), QStringLiteral("Standardkamera des Systems"));
    EXPECT_EQ(camera->itemText(1), QStringLiteral("Webcam C920"));
    EXPECT_TRUE(camera->isEnabled());
}

// The status line grows after the options have taken the screen's height.
TEST_F(RecorderViewTest, ALaterStatusKeepsTheWindowOnScreen)
{
    ready();
    QWidget window;
    RecorderView* hosted = hostIn(window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(area.topLeft() + QPoint(0, area.height() / 3));
    window.show();
    hosted->optionsDisclosure()->click();
    const auto fits = [&] {
        return area.contains(window.frameGeometry())
            && area.contains(QRect(hosted->statusLabel()->mapToGlobal(QPoint()), hosted->statusLabel()->size()));
    };
    ASSERT_TRUE(QTest::qWaitFor(fits));
    // Down against the work area's bottom edge, where a taller window has no room below.
    window.move(window.x(), area.bottom() + 1 - window.frameGeometry().height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fits() && window.frameGeometry().bottom() == area.bottom(); }));
    for (const QString& status : {QStringLiteral("Keine Kamera gefunden."),
                                  QStringLiteral("Keine Kamera gefunden. Die Aufnahme läuft ohne Kamerabild weiter; "
                                                 "schließe eine Kamera an oder wähle in den Aufnahmeoptionen eine andere.")}) {
        recorder->setStatus(status);
        // Laid out with the new text first: until then the window looks as before.
        QLabel* line = hosted->statusLabel();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return line->text() == status && line->height() >= line->heightForWidth(line->width()); }));
        EXPECT_TRUE(QTest::qWaitFor(fits)) << status.toStdString() << ": " << window.frameGeometry().y() << " + "
                                           << window.frameGeometry().height() << " in " << area.height();
    }
    window.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/recorder-no-camera.png"));
}

TEST_F(RecorderViewTest, PreviewSheetDismissedByEscapeEndsThePreview)
{
    ready();
    RecorderView& v = show(*recorder);
    QCoro::waitFor(recorder->loadPreview());
    settleView();
    ASSERT_TRUE(v.previewSheet());
    EXPECT_FALSE(v.previewSheet()->showsRegionSelection());
    QTest::keyClick(v.previewSheet(), Qt::Key_Escape);
    settleView();
    EXPECT_FALSE(recorder->preview());
    EXPECT_FALSE(v.previewSheet());
}

class RegionSelectionTest : public RecorderViewTest {
public:
    RegionPicture* picture = nullptr;
    QRectF frame;

    void open()
    {
        QCoro::waitFor(recorder->beginRegionSelection());
        settleView();
        ASSERT_TRUE(view->previewSheet());
        ASSERT_TRUE(view->previewSheet()->showsRegionSelection());
        picture = view->previewSheet()->regionSelection()->picture();
        frame = picture->pictureRect();
        ASSERT_FALSE(frame.isEmpty());
    }
    QPoint at(double x, double y) const
    {
        return QPointF(frame.left() + x * frame.width(), frame.top() + y * frame.height()).toPoint();
    }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(picture, Qt::LeftButton, {}, from);
        QTest::mouseMove(picture, (from + to) / 2);
        QTest::mouseMove(picture, to);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
        settleView();
    }
    bool confirmEnabled() const { return view->previewSheet()->regionSelection()->confirmButton()->isEnabled(); }
};

TEST_F(RegionSelectionTest, DragConfirmAndReopen)
{
    ready();
    show(*recorder);
    open();
    EXPECT_FALSE(confirmEnabled());

    drag(at(0.6, 0.7), at(0.2, 0.1)); // bottom right to top left
    ASSERT_TRUE(recorder->regionDraft());
    const QRectF drawn = *recorder->regionDraft();
    EXPECT_NEAR(drawn.x(), 0.2, 0.01);
    EXPECT_NEAR(drawn.y(), 0.1, 0.01);
    EXPECT_NEAR(drawn.width(), 0.4, 0.01);
    EXPECT_NEAR(drawn.height(), 0.6, 0.01);
    EXPECT_TRUE(confirmEnabled());

    // A short movement leaves the rectangle; so does a drag starting beside the picture.
    QTest::mousePress(picture, Qt::LeftButton, {}, at(0.5, 0.5));
    QTest::mouseMove(picture, at(0.5, 0.5) + QPoint(1, 0));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, at(0.5, 0.5) + QPoint(1, 0));
    EXPECT_EQ(recorder->regionDraft(), drawn);
    if (frame.left() >= 2)
        drag(QPoint(1, int(frame.center().y())), at(0.5, 0.5));
    else
        drag(QPoint(int(frame.center().x()), 1), at(0.5, 0.5));
    EXPECT_EQ(recorder->regionDraft(), drawn);

    // Leaving the picture ends the rectangle at its edge.
    drag(at(0.5, 0.5), QPoint(picture->width() + 40, int(frame.center().y()) + 20));
    EXPECT_DOUBLE_EQ(recorder->regionDraft()->right(), 1.0);

    // Too flat to confirm, then tall enough.
    drag(at(0.1, 0.5), at(0.6, 0.505));
    EXPECT_FALSE(confirmEnabled());
    recorder->confirmRegion();
    EXPECT_FALSE(recorder->region());
    drag(at(0.1, 0.5), at(0.6, 0.7));
    EXPECT_TRUE(confirmEnabled());
    const QRectF chosen = *recorder->regionDraft();

    QTest::keyClick(view->previewSheet()->regionSelection(), Qt::Key_Return);
    settleView();
    EXPECT_EQ(recorder->region(), chosen);
    EXPECT_EQ(recorder->status(), "Bildschirmbereich ausgewählt.");
    EXPECT_FALSE(recorder->preview());
    EXPECT_FALSE(view->previewSheet());

    // Reopened, the confirmed rectangle is the draft; Escape keeps the region.
    open();
    EXPECT_EQ(recorder->regionDraft(), chosen);
    EXPECT_TRUE(confirmEnabled());
    drag(at(0.0, 0.0), at(0.3, 0.3));
    QTest::keyClick(view->previewSheet()->regionSelection(), Qt::Key_Escape);
    settleView();
    EXPECT_EQ(recorder->region(), chosen);
    EXPECT_FALSE(recorder->regionDraft());
    EXPECT_FALSE(recorder->selectingRegion());
    EXPECT_FALSE(view->previewSheet());
}

TEST(RegionPictureGeometry, FitsCentredAndClampsDrafts)
{
    EXPECT_EQ(RegionPicture::fitted(QSizeF(724, 400), QSizeF(1420, 800)), QRectF(7, 0, 710, 400));
    EXPECT_EQ(RegionPicture::fitted(QSizeF(200, 200), QSizeF(50, 100)), QRectF(50, 0, 100, 200));
    EXPECT_EQ(RegionPicture::draft(QPointF(-5, 50), QPointF(300, 25), QSizeF(200, 100)), QRectF(0, 0.25, 1, 0.25));
    EXPECT_EQ(RegionPicture::draft(QPointF(qQNaN(), 0.5), QPointF(0.5, 0.25), QSizeF(0.5, 0.5)), QRectF(0, 0.25, 0.5, 0.25));
}

} // namespace
} // namespace vido::test
