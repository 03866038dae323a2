#include "audio/workshop/AudioWorkshopView.h"

#include "audio/engine/dsp/AudioFile.h"
#include "audio/workshop/AudioLoudnessReadout.h"
#include "audio/workshop/AudioNormalizationControls.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "ui/kit/AudioEffectSlider.h"
#include "audio/workshop/AudioTrackLoudnessControls.h"
#include "audio/workshop/WorkshopCommands.h"
#include "audio/workshop/WorkshopSpectralSelection.h"
#include "audio/workshop/WorkshopSpectrumView.h"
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
#include "support/threads/HeldPool.h"
#include "support/ui/MisreadControls.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/ElidedCheckBox.h"
#include "ui/kit/ElidedComboBox.h"
#include "ui/kit/SliderRow.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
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
    AudioFacet audio{*rig};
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
    const int height = toolbar->sizeHint().height();
    for (const auto& [peak, warns] : {std::pair(1.0, true), std::pair(1.4, true), std::pair(0.99, false)}) {
        toolbar->setMasterLevels(peak, 2);
        EXPECT_EQ(toolbar->clipping(), warns) << peak;
        // The warning coming or going in a drag moves nothing below it.
        EXPECT_EQ(toolbar->sizeHint().height(), height) << peak;
    }
}

// A track measured again keeps its loudness row, with dashes, so the rows
// below it stay where the pointer left them.
TEST_F(WorkshopView, TheLoudnessRowKeepsItsPlaceWhileMeasured)
{
    open(test::Fixture::twoAudioTracks, 2);
    ASSERT_TRUE(spinUntil([this] { return view->loudnessControls() && view->loudnessControls()->measurement(); }));
    QCoreApplication::processEvents();
    const auto valuesOf = [this] {
        return view->loudnessControls()->readout()->findChild<QLabel*>(QStringLiteral("loudnessValues"));
    };
    const int top = valuesOf()->mapTo(view.get(), QPoint()).y();
    {
        // The other track's row, its measurement held back.
        test::HeldPool held(backgroundPool(BackgroundPriority::utility));
        model().handleDrag(model().tracks()[1], 0, 0, 0, true);
        QCoreApplication::processEvents();
        ASSERT_FALSE(view->loudnessControls()->measurement());
        EXPECT_TRUE(valuesOf()->isVisible());
        EXPECT_TRUE(valuesOf()->text().contains(QStringLiteral("—")));
        EXPECT_EQ(valuesOf()->mapTo(view.get(), QPoint()).y(), top);
    }
    ASSERT_TRUE(spinUntil([this] { return view->loudnessControls()->measurement().has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(valuesOf()->mapTo(view.get(), QPoint()).y(), top);
}

TEST_F(WorkshopView, TheExportButtonHandsTheLanesAndSelectionToTheSheet)
{
    QStringList ids;
    std::optional<std::pair<double, double>> selected;
    WorkshopViewParts parts;
    parts.audioExportSheet = [&](const SessionFacet&, const QList<WorkshopTrack>& tracks,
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
    EXPECT_EQ(audio.audioSolo(), "recording-1");

    // The active track's card is tinted; a drag on the other lane moves the tint.
    const QPoint gap(int(Theme::Space::eight + Theme::Workshop::modeColumnWidth) + 5, 4);
    const QColor tinted = rows[0]->grab().toImage().pixelColor(gap);
    const QColor plain = rows[1]->grab().toImage().pixelColor(gap);
    EXPECT_NE(tinted, plain);
    model().handleDrag(rows[1]->track(), 0.5, 1, 0, true);
    EXPECT_EQ(rows[0]->grab().toImage().pixelColor(gap), plain);
    EXPECT_EQ(rows[1]->grab().toImage().pixelColor(gap), tinted);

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
    EXPECT_FALSE(audio.audioSolo());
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
    EXPECT_TRUE(audio.audioBypass());
    QTest::keyClick(toolbar->playButton(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(model().selection());
    QTest::keyRelease(toolbar->playButton(), Qt::Key_Alt);
    EXPECT_FALSE(audio.audioBypass());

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

// The 130-point header column cuts none of its texts off: what is too long
// for it ends in "…".
TEST_F(WorkshopView, TheHeaderColumnShortensItsTexts)
{
    open(test::Fixture::twoAudioTracks, 2);
    WorkshopTrackRow* row = view->rows()[1];
    row->modePicker()->setCurrentIndex(2);
    emit row->modePicker()->activated(2);
    ASSERT_TRUE(row->spectralSwitch()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int column = int(Theme::Workshop::modeColumnWidth);
    for (QWidget* part : std::initializer_list<QWidget*>{row->modePicker(), row->spectralSwitch()})
        EXPECT_LE(part->mapTo(row, QPoint(part->width(), 0)).x(), int(Theme::Space::eight) + column);
    const std::pair<QString, QString> texts[] = {{"Wellenform und Spektrogramm", row->modePicker()->shownText()},
                                                 {"Spektrale Auswahl", row->spectralSwitch()->shownText()}};
    for (const auto& [whole, shown] : texts) {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_LT(row->fontMetrics().horizontalAdvance(shown), column);
    }
    // A screen reader hears them whole, and the pickers and levels by their labels.
    EXPECT_EQ(misreadControls(view->window()), QStringList());
}

TEST_F(WorkshopView, TheSpectrogramLayerPaintsBlendsAndReadsTheHover)
{
    open(test::Fixture::twoAudioTracks, 2);
    WorkshopTrackRow* row = view->rows()[1];
    WorkshopWaveLane* lane = row->lane();
    EXPECT_FALSE(row->spectralSwitch()->isVisible());
    row->modePicker()->setCurrentIndex(1);
    emit row->modePicker()->activated(1);
    ASSERT_EQ(model().waveMode(QStringLiteral("recording-1")), WorkshopWaveMode::spectrum);
    EXPECT_TRUE(row->spectralSwitch()->isVisible());
    EXPECT_EQ(lane->accessibleName(), QStringLiteral("Spektrogramm"));
    WorkshopSpectrumView* spectrum = lane->spectrumView();
    ASSERT_TRUE(spinUntil([&] { return !spectrum->image().isNull(); }));
    EXPECT_EQ(spectrum->image().size(), QSize(std::min(lane->width(), 1600), 96));

    // Opaque cells in the mode "spectrum", blended at 0.64 over the ground in "both".
    const int x = lane->width() / 2;
    const QColor cell = spectrum->image().pixelColor(x, 1);
    const QImage shown = lane->grab().toImage();
    EXPECT_EQ(shown.pixelColor(x, 1).rgb(), cell.rgb());
    // The lane's rounded corners stay clear of the cells and of its ground.
    const QImage& raster = spectrum->image();
    for (const auto& [corner, cornerCell] : {std::pair(QPoint(0, lane->height() - 1), QPoint(0, 95)),
                                             std::pair(QPoint(lane->width() - 1, lane->height() - 1),
                                                       QPoint(raster.width() - 1, 95))}) {
        EXPECT_NE(shown.pixelColor(corner).rgb(), raster.pixelColor(cornerCell).rgb());
        EXPECT_NE(shown.pixelColor(corner).rgb(), Theme::background.rgb());
    }
    model().setWaveMode(QStringLiteral("recording-1"), WorkshopWaveMode::both);
    const QColor blended = lane->grab().toImage().pixelColor(x, 1);
    EXPECT_NEAR(blended.red(), 0.64 * cell.red() + 0.36 * Theme::background.red(), 2);
    EXPECT_NEAR(blended.blue(), 0.64 * cell.blue() + 0.36 * Theme::background.blue(), 2);

    // The pointer reads the top bin at the top edge; leaving hides it.
    QTest::mouseMove(lane, QPoint(x, 0));
    ASSERT_TRUE(spectrum->readout());
    EXPECT_TRUE(spectrum->readout()->text.endsWith(QStringLiteral(" dB")));
    EXPECT_TRUE(spectrum->readout()->text.contains(QStringLiteral(" Hz · ")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(lane, &leave);
    EXPECT_FALSE(spectrum->readout());

    // A sync shift paints again: columns before the material are empty.
    const QImage before = spectrum->image();
    AudioTrackEdits edits = rig->project().trackEdits(QStringLiteral("recording-1"));
    edits.syncMilliseconds = 500;
    AudioFacet(*rig).setTrackEdits(edits, QStringLiteral("recording-1"));
    ASSERT_TRUE(spinUntil([&] { return spectrum->image().cacheKey() != before.cacheKey(); }));
    EXPECT_EQ(spectrum->image().pixelColor(lane->width() / 10, 50).alpha(), 0);
    EXPECT_EQ(spectrum->image().pixelColor(lane->width() / 2, 50).alpha(), 255);
    EXPECT_EQ(lane->grab().toImage().pixelColor(lane->width() / 10, 30).rgb(), Theme::background.rgb());
}

TEST_F(WorkshopView, TheSpectrogramReadsNothingBeforeItsFirstFile)
{
    // Shown and resized before any file: no read of an empty name, no picture.
    WorkshopSpectrumView spectrum;
    const QSignalSpy painted(&spectrum, &WorkshopSpectrumView::painted);
    spectrum.resize(400, 96);
    spectrum.show();
    spectrum.resize(500, 96);
    backgroundPool(BackgroundPriority::utility).waitForDone();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(painted.count(), 0);
    EXPECT_TRUE(spectrum.image().isNull());
}

TEST_F(WorkshopView, SpectralBoxesAreDrawnSelectedMovedAndRemoved)
{
    open(test::Fixture::twoAudioTracks, 2);
    const QString key = QStringLiteral("recording-1");
    WorkshopTrackRow* row = view->rows()[1];
    model().setWaveMode(key, WorkshopWaveMode::spectrum);
    row->spectralSwitch()->click();
    ASSERT_EQ(model().spectralTrack(), key);
    WorkshopSpectralSelection* boxes = row->lane()->spectralSelection();
    ASSERT_TRUE(boxes->isVisible());
    const int width = boxes->width();

    // A rubber band over the first half of the lane: one box of −24 dB.
    QTest::mousePress(boxes, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(boxes, QPoint(width / 2, 60));
    QTest::mouseRelease(boxes, Qt::LeftButton, {}, QPoint(width / 2, 60));
    QList<AudioSpectralRegion> stored = rig->project().trackEdits(key).spectralRegions.value_or(QList<AudioSpectralRegion>());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].gainDB, -24);
    EXPECT_NEAR(stored[0].end, 1, 0.01);
    EXPECT_LT(stored[0].low, stored[0].high);
    EXPECT_EQ(boxes->selected(), stored[0].groupKey());
    EXPECT_TRUE(boxes->gainSlider()->isVisible());
    // The box's inspector fits inside the lane, its title included.
    QWidget* inspector = boxes->gainSlider()->parentWidget();
    EXPECT_TRUE(boxes->rect().contains(inspector->geometry())) << inspector->height() << " > " << boxes->height();
    EXPECT_GE(inspector->height(), inspector->minimumSizeHint().height());
    QApplication::processEvents();
    EXPECT_GE(boxes->gainSlider()->findChild<QLabel*>(QStringLiteral("sliderValue"))->width(),
              boxes->gainSlider()->findChild<QLabel*>(QStringLiteral("sliderValue"))->sizeHint().width());
    row->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/audio-spectral-inspector.png"));

    // A click beside it clears the selection; a drag moves it right by 0.2 s.
    const double start = stored[0].start;
    QTest::mouseClick(boxes, Qt::LeftButton, {}, QPoint(width * 3 / 4, 40));
    EXPECT_FALSE(boxes->selected());
    EXPECT_FALSE(boxes->gainSlider()->isVisible());
    QTest::mousePress(boxes, Qt::LeftButton, {}, QPoint(width / 4, 40));
    QTest::mouseMove(boxes, QPoint(width / 4 + width / 10, 40));
    QTest::mouseRelease(boxes, Qt::LeftButton, {}, QPoint(width / 4 + width / 10, 40));
    stored = rig->project().trackEdits(key).spectralRegions.value_or(QList<AudioSpectralRegion>());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_NEAR(stored[0].start, start + 0.2, 0.01);

    // The slider sets the group's gain; "Entfernen" removes it.
    boxes->gainSlider()->slider()->edit(-40);
    EXPECT_EQ(rig->project().trackEdits(key).spectralRegions->front().gainDB, -40);
    boxes->removeButton()->click();
    EXPECT_TRUE(rig->project().trackEdits(key).spectralRegions->isEmpty());
    EXPECT_FALSE(boxes->selected());

    // Back to the waveform: the boxes go, the switch's track stays.
    model().setWaveMode(key, WorkshopWaveMode::waveform);
    EXPECT_FALSE(boxes->isVisible());
    EXPECT_EQ(model().spectralTrack(), key);
}

TEST_F(WorkshopView, NormalisationIsSwitchedChosenAndDraggedInSteps)
{
    open(test::Fixture::twoAudioTracks, 2);
    // Older per-track settings become track edits when audio edits appear.
    EditingProject project = rig->project();
    project.audioEdits.reset();
    TrackSettings legacy;
    legacy.volume = 0.5f;
    project.audio = QList<TrackSettings>{legacy};
    rig->setProject(project);
    AudioNormalizationControls owned(*rig);
    AudioNormalizationControls* controls = &owned;
    controls->show();
    EXPECT_FALSE(controls->toggle()->isChecked());
    EXPECT_FALSE(controls->targetPicker()->isVisible());

    controls->toggle()->click();
    ASSERT_TRUE(rig->project().audioEdits);
    EXPECT_EQ(rig->project().audioEdits->normalization, AudioNormalization());
    EXPECT_EQ(rig->project().audioEdits->tracks.value(QStringLiteral("recording-0")).gain, 0.5);
    EXPECT_TRUE(controls->targetPicker()->isVisible());
    EXPECT_EQ(controls->targetPicker()->currentText(), QStringLiteral("YouTube −14 LUFS"));
    EXPECT_FALSE(controls->customSlider()->isVisible());
    EXPECT_EQ(controls->ceilingSlider()->slider()->value(), -1);

    // "Eigenes" shows the custom target; another target keeps its value.
    emit controls->targetPicker()->activated(3);
    EXPECT_TRUE(controls->customSlider()->isVisible());
    EXPECT_EQ(controls->customSlider()->slider()->value(), -18);
    controls->customSlider()->slider()->edit(-20);
    emit controls->targetPicker()->activated(1);
    EXPECT_FALSE(controls->customSlider()->isVisible());
    EXPECT_EQ(rig->project().audioEdits->normalization->customLUFS, -20);

    // A ceiling drag is one undo step.
    const double ceiling = rig->project().audioEdits->normalization->ceiling;
    DoubleSlider* slider = controls->ceilingSlider()->slider();
    const QRectF track = slider->trackRect();
    const int y = int(track.center().y());
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(int(track.left()) + 2, y));
    QTest::mouseMove(slider, QPoint(int(track.center().x()), y));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(int(track.center().x()), y));
    EXPECT_NE(rig->project().audioEdits->normalization->ceiling, ceiling);
    rig->undo();
    EXPECT_EQ(rig->project().audioEdits->normalization->ceiling, ceiling);

    // Off and on again: the defaults, whatever was set.
    controls->toggle()->click();
    EXPECT_FALSE(rig->project().audioEdits->normalization);
    controls->toggle()->click();
    EXPECT_EQ(rig->project().audioEdits->normalization, AudioNormalization());
}

TEST_F(WorkshopView, ClosingStopsTheTrackLoudnessMeasurement)
{
    // Forty minutes of 64 silent channels, sparse on disk, its waveform from
    // a sparse sidecar: measured whole it would run far past the wait below.
    const QString render = folder.filePath(QStringLiteral("k-long.caf"));
    const int64_t frames = int64_t(40) * 60 * 48000;
    {
        CafWriter writer(render, 64, 48000);
        writer.countFrames(frames);
        writer.close();
    }
    ASSERT_TRUE(QFile::resize(render, QFileInfo(render).size() + frames * 64 * 4));
    ASSERT_TRUE(QFile(folder.filePath(QStringLiteral("k-long.wave"))).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::resize(folder.filePath(QStringLiteral("k-long.wave")), (frames + 127) / 128 * 8));
    const AudioWaveform waveform =
        AudioWaveform::build(std::make_shared<const AudioCacheResidency::Lease>(render, QStringLiteral("k"), false));
    ASSERT_EQ(waveform.frameCount(), frames);

    WorkshopTrack track;
    track.id = QStringLiteral("k");
    track.source = {render, 0, track.id};
    AudioTrackLoudnessControls controls(*rig, track);
    controls.show();
    controls.display(&waveform, 0, std::nullopt);
    // Closing the window hides the row; it is deleted later.
    controls.hide();
    QThreadPool& pool = backgroundPool(BackgroundPriority::utility);
    EXPECT_TRUE(spinUntil([&pool] { return pool.activeThreadCount() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(controls.measurement());
}

TEST_F(WorkshopView, TrackNormalisationMeasuresTheRawSource)
{
    open(test::Fixture::twoAudioTracks, 2);
    model().handleDrag(model().tracks()[1], 0, 0, 0, true); // the second track becomes active
    AudioTrackLoudnessControls* controls = view->loudnessControls();
    ASSERT_TRUE(controls);
    ASSERT_EQ(controls->track().id, QStringLiteral("recording-1"));
    ASSERT_TRUE(spinUntil([&] { return controls->measurement().has_value(); }));
    const QLabel* values = controls->readout()->findChild<QLabel*>(QStringLiteral("loudnessValues"));
    ASSERT_TRUE(values);
    // At 0 s no momentary value yet; the whole track reads about −12 LUFS.
    EXPECT_TRUE(values->text().contains(QStringLiteral(" · I -12"))) << values->text().toStdString();

    // A 1 kHz tone at 0.25: true peak about −12 dBTP, so about +11 dB.
    const QString key = QStringLiteral("recording-1");
    QSignalSpy finished(controls, &AudioTrackLoudnessControls::finished);
    controls->normalize(true);
    // A measurement ready at once finishes before the call returns.
    if (finished.isEmpty()) {
        EXPECT_FALSE(controls->menuButton()->isEnabled());
    }
    ASSERT_TRUE(spinUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(controls->menuButton()->isEnabled());
    const double clip = rig->project().trackEdits(key).clipGainDB.value_or(0);
    EXPECT_NEAR(clip, 11, 1);
    EXPECT_FALSE(rig->project().trackEdits(key).normalizationLimited);

    // A selection gets a region; pressing again keeps the range at the same total.
    model().handleDrag(model().tracks()[1], 0.5, 1.5, 0, true);
    controls = view->loudnessControls();
    for (int press = 1; press <= 2; ++press) {
        controls->normalize(false);
        ASSERT_TRUE(spinUntil([&] { return finished.count() == 1 + press; }));
    }
    const QList<AudioRegionEdit> regions = rig->project().trackEdits(key).regions;
    ASSERT_EQ(regions.size(), 2);
    EXPECT_NEAR(regions[1].gainDB, 0, 1e-9);
    EXPECT_EQ(rig->project().trackEdits(key).clipGainDB, clip);

    // Another project while measuring: nothing written, the message cleared.
    // (A measurement ready at once is applied before the call returns.)
    const AudioTrackEdits kept = rig->project().trackEdits(key);
    controls->normalize(true);
    const bool measuring = finished.count() == 3;
    rig->setUrl(folder.filePath(QStringLiteral("other.mp4")));
    backgroundPool(BackgroundPriority::utility).waitForDone();
    QCoreApplication::processEvents();
    if (measuring) {
        EXPECT_EQ(finished.count(), 3);
        EXPECT_EQ(rig->project().trackEdits(key), kept);
    }
}

} // namespace
} // namespace vido
