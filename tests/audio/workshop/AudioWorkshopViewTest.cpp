#include "audio/workshop/AudioWorkshopView.h"

#include "audio/workshop/WorkshopCommands.h"
#include "commands/CommandIds.h"
#include "audio/workshop/WorkshopRegionEditor.h"
#include "audio/workshop/WorkshopToolbar.h"
#include "audio/workshop/WorkshopTrackRow.h"
#include "audio/workshop/WorkshopWaveLane.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "base/Background.h"
#include "editor/session/SessionFixture.h"
#include "editor/session/TimeObserverHolders.h"
#include "platform/media/MediaProber.h"
#include "support/media/MediaFixtures.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/DoubleSlider.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::spinUntil;

// The workshop's content on a session with a fake player, its keys running
// the registry's commands; with a fixture, its movie is a copy of that
// fixture and the rows have their waveforms.
struct WorkshopView : ::testing::Test {
    QTemporaryDir folder;
    test::SessionRig rig;
    media::FFmpegProber prober;
    CommandRegistry commands;
    std::unique_ptr<AudioWorkshopView> view;

    WorkshopView()
    {
        registerWorkshopCommands(commands, [this] { return view ? &view->model() : nullptr; });
        commands.add({.id = CommandIds::undo, .title = QStringLiteral("Rückgängig"), .run = [this] { rig->undo(); }});
        commands.add({.id = CommandIds::redo, .title = QStringLiteral("Wiederholen"), .run = [this] { rig->redo(); }});
    }

    ~WorkshopView() override
    {
        view.reset();
        backgroundPool(BackgroundPriority::utility).waitForDone();
    }

    void open(std::optional<test::Fixture> fixture, double duration, WorkshopViewParts parts = {})
    {
        if (fixture) {
            const QString movie = folder.filePath(QStringLiteral("recording.mp4"));
            ASSERT_TRUE(QFile::copy(test::fixturePath(*fixture), movie));
            rig->setUrl(movie);
        }
        rig->setDuration(duration);
        parts.commands = &commands;
        view = std::make_unique<AudioWorkshopView>(*rig, prober, std::move(parts));
        view->resize(1140, 640);
        view->show();
        if (fixture) {
            ASSERT_TRUE(spinUntil([this] {
                const auto rows = view->rows();
                return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [this](WorkshopTrackRow* row) {
                    return view->model().wave(row->track().id) != nullptr;
                });
            }));
        }
    }
    AudioWorkshopModel& model() { return view->model(); }
};

TEST_F(WorkshopView, WithoutAProjectItShowsNoLanes)
{
    open(std::nullopt, 0);
    EXPECT_TRUE(view->emptyState()->isVisible());
    EXPECT_EQ(view->emptyState()->text(), "Keine Tonspuren");
    EXPECT_TRUE(view->rows().isEmpty());
    EXPECT_FALSE(view->scrollSlider()->isVisible());
}

TEST_F(WorkshopView, TheMasterMeterWarnsFromFullScaleOn)
{
    open(std::nullopt, 0);
    WorkshopToolbar* toolbar = view->toolbar();
    EXPECT_FALSE(toolbar->clipping()); // no measurement: empty bars
    EXPECT_FALSE(toolbar->exportButton()->isEnabled());
    for (const auto& [peak, warns] : {std::pair(1.0, true), std::pair(1.4, true), std::pair(0.99, false)}) {
        toolbar->setMasterLevels(peak, 2);
        EXPECT_EQ(toolbar->clipping(), warns) << peak;
    }
}

TEST_F(WorkshopView, TheExportButtonHandsTheLanesAndSelectionToTheSheet)
{
    QStringList ids;
    std::optional<std::pair<double, double>> selected;
    WorkshopViewParts parts;
    parts.audioExportSheet = [&](EditorSession&, const QList<WorkshopTrack>& tracks,
                                 std::optional<std::pair<double, double>> selection, QWidget* parent) {
        for (const WorkshopTrack& track : tracks)
            ids << track.id;
        selected = selection;
        return new QDialog(parent);
    };
    open(test::Fixture::twoAudioTracks, 2, std::move(parts));
    model().handleDrag(model().tracks().front(), 0.5, 1.5, 0, true);
    ASSERT_TRUE(view->toolbar()->exportButton()->isEnabled());
    view->toolbar()->exportButton()->click();
    EXPECT_EQ(ids, (QStringList{"recording-0", "recording-1"}));
    EXPECT_EQ(selected, std::pair(0.5, 1.5));
}

TEST_F(WorkshopView, RowButtonsMuteSoloAndSetTheVolumeAsOneStep)
{
    open(test::Fixture::twoAudioTracks, 2);
    const QList<WorkshopTrackRow*> rows = view->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(view->emptyState()->isVisible());
    const qsizetype undos = rig->undoStack().size();
    rows[0]->muteButton()->click();
    EXPECT_TRUE(rig->project().trackEdits("recording-0").mute);
    rows[0]->muteButton()->click();
    EXPECT_EQ(rig->undoStack().size(), undos + 2);
    rows[0]->soloButton()->click();
    rows[1]->soloButton()->click();
    EXPECT_EQ(rig->audioSolo(), "recording-1");

    // A drag over the volume slider passes many values and makes one undo step.
    DoubleSlider* volume = rows[1]->volume();
    const QRectF track = volume->trackRect();
    const int y = int(track.center().y());
    QTest::mousePress(volume, Qt::LeftButton, {}, QPoint(int(track.left()) + 2, y));
    for (int x = int(track.left()) + 4; x < int(track.right()); x += 3)
        QTest::mouseMove(volume, QPoint(x, y));
    QTest::mouseRelease(volume, Qt::LeftButton, {}, QPoint(int(track.right()) - 1, y));
    EXPECT_GT(rig->project().trackEdits("recording-1").gain, 1.9);
    EXPECT_EQ(rig->undoStack().size(), undos + 3);

    // The editor closing leaves the playhead following the preview for the
    // workshop; closing the workshop ends the solo and, last, the observer.
    const int editor = 0;
    TimeObserverHolders::hold(*rig, &editor);
    TimeObserverHolders::release(*rig, &editor);
    TimeObserverHolders::release(*rig, &editor);
    EXPECT_EQ(rig.player->observerStops, 0);
    view->hide();
    EXPECT_FALSE(rig->audioSolo());
    EXPECT_EQ(rig.player->observerStops, 1);
}

TEST_F(WorkshopView, TheLaneDrawsPlayheadAndMutedRegion)
{
    open(test::Fixture::barcode60, 5);
    WorkshopWaveLane* lane = view->rows().front()->lane();
    const int width = lane->width();
    ASSERT_GT(width, 100);
    // A drag across the first fifth selects; Backspace mutes it.
    QTest::mousePress(lane, Qt::LeftButton, {}, QPoint(2, 40));
    QTest::mouseMove(lane, QPoint(width / 5, 40));
    QTest::mouseRelease(lane, Qt::LeftButton, {}, QPoint(width / 5, 40));
    ASSERT_TRUE(model().selection());
    EXPECT_NEAR(model().selection()->end, 1, 0.05);
    model().handleKey(QString(QChar(0x7F)), false, false);
    rig->setPosition(2.5);
    const QImage picture = lane->grab().toImage();
    EXPECT_EQ(picture.pixelColor(int(std::floor(width / 2.0)), 10).name(), "#f2f2f5");
    // Danger at 0.38 under the selection's tint, where the quiet tone leaves room.
    const QColor region = picture.pixelColor(width / 10, 10);
    EXPECT_NEAR(region.red(), 0x6D, 2);
    EXPECT_NEAR(region.green(), 0x3B, 2);
    EXPECT_NEAR(region.blue(), 0x53, 2);
    // Outside the region the lane's ground shows.
    EXPECT_EQ(picture.pixelColor(width * 3 / 4, 10).name(), "#0e0e12");

    // The waveform is drawn once per view: playhead and selection paint over it.
    const qint64 layer = lane->waveformLayer().cacheKey();
    ASSERT_FALSE(lane->waveformLayer().isNull());
    rig->setPosition(3);
    model().clearSelection();
    lane->grab();
    EXPECT_EQ(lane->waveformLayer().cacheKey(), layer);
    model().setZoom(2);
    lane->grab();
    EXPECT_NE(lane->waveformLayer().cacheKey(), layer);
}

TEST_F(WorkshopView, KeysReachTheWorkshopExceptInTextFieldsAndDialogs)
{
    EXPECT_FALSE(commands.run(WorkshopCommandIds::zoomIn)) << "off while no workshop is open";
    open(test::Fixture::barcode60, 5);
    auto* field = new QLineEdit(view.get());
    field->show();
    auto* undo = new QAction(view.get());
    undo->setShortcut(QKeySequence::Undo);
    int menuUndos = 0;
    QObject::connect(undo, &QAction::triggered, [&menuUndos] { ++menuUndos; });
    view->addAction(undo);
    QApplication::setActiveWindow(view.get());
    WorkshopToolbar* toolbar = view->toolbar();
    toolbar->playButton()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == toolbar->playButton(); }));

    rig->setPosition(1);
    QTest::keyClick(toolbar->playButton(), Qt::Key_I);
    EXPECT_EQ(model().selectionStart(), 1.0);
    rig->setPosition(2);
    QTest::keyClick(toolbar->playButton(), Qt::Key_O);
    ASSERT_TRUE(model().selection());
    QTest::keyClick(toolbar->playButton(), Qt::Key_Backspace);
    ASSERT_EQ(model().edits(model().tracks().front()).regions.size(), 1);

    // Ctrl+Z undoes once, not again through the menu's shortcut.
    QTest::keyClick(toolbar->playButton(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(model().edits(model().tracks().front()).regions.isEmpty());
    EXPECT_EQ(menuUndos, 0);
    EXPECT_TRUE(rig->canRedo());

    // Alt held plays the original; Ctrl+Alt keys pass on.
    QTest::keyPress(toolbar->playButton(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(rig->audioBypass());
    QTest::keyClick(toolbar->playButton(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(model().selection());
    QTest::keyRelease(toolbar->playButton(), Qt::Key_Alt);
    EXPECT_FALSE(rig->audioBypass());

    // A horizontal wheel scrolls the zoomed lanes, its sign reversed.
    model().setZoom(2);
    const double start = model().viewStart();
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->rows().front()->lane(), &wheel);
    EXPECT_NEAR(model().viewStart(), start + 20 * 2.5 / 750, 1e-9);

    // Typing in a text field, or with a dialog open, is never taken.
    field->setFocus();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == field; }));
    QTest::keyClick(field, Qt::Key_I);
    EXPECT_EQ(field->text(), "i");
    EXPECT_TRUE(model().selection());
    QDialog dialog(view.get());
    dialog.setModal(true);
    dialog.show();
    QTest::keyClick(toolbar->playButton(), Qt::Key_I);
    EXPECT_TRUE(model().selection());
    dialog.hide();

    // The same commands for menus and the palette.
    const double zoom = model().zoom();
    EXPECT_TRUE(commands.run(WorkshopCommandIds::zoomIn));
    EXPECT_EQ(model().zoom(), zoom * 2);
    EXPECT_TRUE(commands.run(WorkshopCommandIds::loop));
    EXPECT_TRUE(model().loop());
}

} // namespace
} // namespace vido
