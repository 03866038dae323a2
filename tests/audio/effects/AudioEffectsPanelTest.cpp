#include "audio/effects/AudioDynamicsView.h"
#include "audio/effects/AudioEQControls.h"
#include "audio/effects/AudioEffectControls.h"
#include "audio/effects/AudioEffectRow.h"
#include "audio/effects/AudioEffectsPanel.h"
#include "audio/effects/AudioNoiseControls.h"
#include "audio/effects/EQChart.h"
#include "audio/effects/EffectPresetNameSheet.h"
#include "audio/effects/core/EQGeometry.h"
#include "audio/effects/core/EffectAnalysisSource.h"
#include "audio/effects/core/EffectPresetList.h"
#include "audio/workshop/AudioMaterialControls.h"
#include "audio/workshop/AudioNormalizationControls.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/engine/dsp/AudioNoiseProfile.h"
#include "audio/engine/mix/AudioEffectPresets.h"
#include "base/Background.h"
#include "platform/media/MediaProber.h"
#include "support/ui/MisreadControls.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/ThemeSwitch.h"

#include "editor/session/SessionFixture.h"
#include "support/media/MediaFixtures.h"
#include "support/threads/HeldPool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::spinUntil;

// The panel on a real session and workshop model over a movie with two
// audio tracks, its presets in a settings file of its own.
struct Panel : ::testing::Test {
    QTemporaryDir folder;
    test::SessionRig rig;
    media::FFmpegProber prober;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<AudioWorkshopModel> model;
    std::unique_ptr<AudioEffectsPanel> panel;

    Panel()
    {
        const QString movie = folder.filePath(QStringLiteral("recording.mp4"));
        EXPECT_TRUE(QFile::copy(test::fixturePath(test::Fixture::twoAudioTracks), movie));
        rig->setUrl(movie);
        rig->setDuration(2);
        store = std::make_unique<SettingsStore>(folder.filePath(QStringLiteral("settings.json")));
        model = std::make_unique<AudioWorkshopModel>(*rig, prober);
        EXPECT_TRUE(spinUntil([this] { return model->tracks().size() == 2; }));
        panel = std::make_unique<AudioEffectsPanel>(*model, *store);
        panel->resize(292, 900);
        panel->show();
    }
    ~Panel() override
    {
        panel.reset();
        model.reset();
        backgroundPool(BackgroundPriority::utility).waitForDone();
        AudioRenderCache::renderPool().waitForDone();
    }

    QList<AudioEffect> chain() const { return panel->effects(); }
    qsizetype undos() { return rig->undoStack().size(); }
    QAction* action(const QList<QAction*>& actions, const QString& text)
    {
        for (QAction* a : actions) {
            if (a->text() == text)
                return a;
        }
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    AudioEQControls* equalizer(int row) { return panel->rows().at(row)->controls()->equalizer(); }
    // Enters the row with the text, then drops it; whether the drop was taken.
    static bool drop(QWidget* row, const QString& text)
    {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(row, &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(row, &dropped);
        return dropped.isAccepted();
    }
    void wheel(QWidget* target, QPoint delta, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(Panel, AddsAppendsAndBuildsRowsByIdentifier)
{
    QMenu menu;
    const QList<QAction*> kinds = panel->addMenuActions(&menu);
    // One entry per kind, in the kinds' order.
    ASSERT_EQ(kinds.size(), qsizetype(AudioEffect::kindCount));
    EXPECT_EQ(kinds[0]->text(), QStringLiteral("Equalizer"));
    EXPECT_EQ(kinds[int(AudioEffect::kindOf<DehumEffect>)]->text(), QStringLiteral("Brummen entfernen"));
    kinds[1]->trigger();
    kinds[0]->trigger();
    kinds[4]->trigger();
    ASSERT_EQ(chain().size(), 3);
    EXPECT_EQ(chain()[2].kind(), AudioEffect::kindOf<LimiterEffect>);
    EXPECT_EQ(undos(), 3);
    QList<AudioEffectRow*> rows = panel->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_NE(rows[0]->controls()->dynamics(), nullptr);
    EXPECT_NE(rows[1]->controls()->equalizer(), nullptr);
    EXPECT_FALSE(rows[0]->actions()[0]->isEnabled()) << "Nach oben in the first row";
    EXPECT_FALSE(rows[2]->actions()[1]->isEnabled()) << "Nach unten in the last row";

    // "Nach unten" keeps the row (and its editor) and moves it.
    AudioEffectRow* compressor = rows[0];
    compressor->actions()[1]->trigger();
    EXPECT_EQ(chain()[1].kind(), AudioEffect::kindOf<CompressorEffect>);
    EXPECT_EQ(panel->rows()[1], compressor);

    // Drops: the chain's own identifier moves, anything else is refused.
    EXPECT_TRUE(drop(panel->rows()[0], chain()[2].id.toString().toUpper()));
    EXPECT_EQ(chain()[0].kind(), AudioEffect::kindOf<LimiterEffect>);
    EXPECT_FALSE(drop(panel->rows()[1], Uuid::create().toString()));
    EXPECT_FALSE(drop(panel->rows()[1], QStringLiteral("Limiter")));
    EXPECT_EQ(chain()[0].kind(), AudioEffect::kindOf<LimiterEffect>);

    // Bypass disables the editor and keeps the effect in its place.
    AudioEffectRow* first = panel->rows()[0];
    first->bypassSwitch()->click();
    EXPECT_TRUE(chain()[0].bypass);
    EXPECT_FALSE(first->controls()->isEnabled());
    first->bypassSwitch()->click();
    EXPECT_TRUE(first->controls()->isEnabled());

    // "Entfernen" from the row's own menu; undo brings it back.
    first->actions()[2]->trigger();
    EXPECT_EQ(chain().size(), 2);
    rig->undo();
    EXPECT_EQ(chain().size(), 3);
    EXPECT_EQ(panel->rows().size(), 3);
}

TEST_F(Panel, AHandleDragIsOneUndoStepAndEndsWhenItsBandGoes)
{
    panel->addEffect(AudioEffect::kindOf<EqualizerEffect>);
    AudioEQControls* eq = equalizer(0);
    EQChart* chart = eq->chart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    const auto bands = std::get<AudioEffect::Equalizer>(chain()[0].parameters).bands;
    const QPoint start = EQGeometry::handleCentre(bands[1], chart->size()).toPoint();
    const qsizetype before = undos();
    QTest::mousePress(chart, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(start.x() + step * 4, start.y() - step * 3), QPointF(),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
    }
    QTest::mouseRelease(chart, Qt::LeftButton, {}, start + QPoint(40, -30));
    const auto moved = std::get<AudioEffect::Equalizer>(chain()[0].parameters).bands[1];
    EXPECT_GT(moved.frequency, 1000);
    EXPECT_GT(moved.gain, 0);
    EXPECT_EQ(eq->selected(), bands[1].id);
    // The band's pickers read by their labels, not "Tiefenschnitt" or "Band 2".
    EXPECT_EQ(misreadControls(panel.get()), QStringList());
    EXPECT_EQ(undos(), before + 1);
    rig->undo();
    EXPECT_EQ(std::get<AudioEffect::Equalizer>(chain()[0].parameters).bands[1], bands[1]);

    // The band removed by another edit mid-drag: the gesture ends, the next edit records.
    QTest::mousePress(chart, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start.x() + 10, start.y()), QPointF(), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    EXPECT_TRUE(chart->dragging());
    AudioEffect edited = chain()[0];
    std::get<AudioEffect::Equalizer>(edited.parameters).bands.removeAt(1);
    panel->setEffects({edited});
    EXPECT_FALSE(chart->dragging());
    const qsizetype during = undos();
    panel->addEffect(AudioEffect::kindOf<GateEffect>);
    EXPECT_EQ(undos(), during + 1) << "the add is a step of its own";
    QTest::mouseRelease(chart, Qt::LeftButton, {}, start);
}

TEST_F(Panel, WheelTurnsAreOneGestureAndPassOnWhenUnused)
{
    panel->addEffect(AudioEffect::kindOf<EqualizerEffect>);
    AudioEQControls* eq = equalizer(0);
    EQChart* chart = eq->chart();
    const qsizetype before = undos();
    const double q = std::get<AudioEffect::Equalizer>(chain()[0].parameters).bands[0].q;
    for (int i = 0; i < 12; ++i)
        wheel(chart, QPoint(0, 120));
    EXPECT_TRUE(chart->scrolling());
    const auto bands = std::get<AudioEffect::Equalizer>(chain()[0].parameters).bands;
    EXPECT_NEAR(bands[0].q, std::min(q * std::exp(0.035 * 20 * 12), 10.0), 1e-9);
    EXPECT_EQ(eq->selected(), bands[0].id) << "the first band is the target";
    EXPECT_EQ(undos(), before + 1) << "a run of turns is one step";
    ASSERT_TRUE(spinUntil([&] { return !chart->scrolling(); }));
    wheel(chart, QPoint(0, -120));
    EXPECT_EQ(undos(), before + 2) << "a turn after a pause is a step of its own";

    // Shift, a mostly horizontal turn and a bypassed editor leave the wheel to the list.
    const QList<AudioEffect> held = chain();
    wheel(chart, QPoint(0, 120), Qt::ShiftModifier);
    wheel(chart, QPoint(240, 120));
    panel->setBypass(chain()[0].id, true);
    ASSERT_FALSE(chart->isEnabled());
    wheel(chart, QPoint(0, 120));
    QList<AudioEffect> expected = held;
    expected[0].bypass = true;
    EXPECT_EQ(chain(), expected);
}

TEST_F(Panel, UnknownKindsAreShownAndKept)
{
    AudioEffect unknown(AudioEffect::Unknown{QStringLiteral("reverb"), JSONValue()});
    const QList<AudioEffect> stored{unknown, AudioEffect(GateEffect{})};
    panel->setEffects(stored);
    QList<AudioEffectRow*> rows = panel->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NE(rows[0]->findChild<QLabel*>(), nullptr);
    bool named = false;
    for (MiddleElidedLabel* label : rows[0]->findChildren<MiddleElidedLabel*>())
        named = named || label->fullText() == QStringLiteral("Unbekannter Effekt");
    EXPECT_TRUE(named);
    rows[1]->actions()[0]->trigger();
    EXPECT_EQ(chain()[1], unknown);
    panel->copyChainToMaster();
    EXPECT_EQ(rig->project().audioEdits->masterEffects()[1].parameters, unknown.parameters);
    EXPECT_NE(rig->project().audioEdits->masterEffects()[1].id, unknown.id);
}

// A preset's name shows as it is written in its menu: Qt would take the
// "&" of "Laut & klar" for a shortcut mark and show "Laut _klar".
TEST_F(Panel, PresetNamesWithAnAmpersandShowWhole)
{
    EffectPresetList::save(*store, std::nullopt, QStringLiteral("Sprache & EQ"), {AudioEffect(EqualizerEffect{})});
    QMenu menu;
    const QList<QAction*> entries = panel->presetMenuActions(&menu);
    QStringList shown;
    for (const QAction* entry : entries)
        shown.append(entry->menu() ? entry->menu()->menuAction()->iconText() : entry->iconText());
    EXPECT_TRUE(shown.contains(QStringLiteral("Laut & klar"))) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Sprache & EQ"))) << shown.join(" | ").toStdString();
}

// In the 292-point panel every row fits beside the scroll bar: a long effect
// name ends in "…" and the row's actions stay within reach.
TEST_F(Panel, RowsFitThePanelWithTheirNamesShortened)
{
    panel->setEffects({AudioEffect(UtilityEffect{}), AudioEffect(EqualizerEffect{}), AudioEffect(DehumEffect{})});
    auto* scroll = panel->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect viewport = scroll->viewport()->rect();
    for (AudioEffectRow* row : panel->rows()) {
        const QRect inViewport(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
        EXPECT_LE(inViewport.right(), viewport.right());
        QToolButton* actions = nullptr;
        for (QToolButton* button : row->findChildren<QToolButton*>())
            actions = button->accessibleName() == QStringLiteral("Effektaktionen") ? button : actions;
        ASSERT_NE(actions, nullptr);
        EXPECT_LE(actions->mapTo(scroll->viewport(), QPoint(actions->width(), 0)).x(), viewport.width());
    }
    const auto* name = panel->rows().at(0)->findChild<MiddleElidedLabel*>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->fullText(), QStringLiteral("Verstärkung und Phase"));
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    // A screen reader hears the whole names.
    EXPECT_EQ(misreadControls(panel.get()), QStringList());
}

TEST_F(Panel, PresetsAndCopiesGoThroughTheirMenus)
{
    QMenu menu;
    QList<QAction*> entries = panel->presetMenuActions(&menu);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Podcast-Stimme"));
    EXPECT_TRUE(entries[5]->isSeparator());
    EXPECT_FALSE(entries.back()->isEnabled()) << "nothing to save from an empty chain";
    entries[0]->trigger();
    const QList<AudioEffect> applied = chain();
    ASSERT_FALSE(applied.isEmpty());
    EXPECT_NE(applied[0].id, AudioEffectPresets::builtIn()[0].effects[0].id);
    EXPECT_FALSE(panel->analysis().source().has_value() && panel->master());

    // Save the chain under a name; a blank name cannot be saved.
    menu.clear();
    entries = panel->presetMenuActions(&menu);
    ASSERT_TRUE(entries.back()->isEnabled());
    entries.back()->trigger();
    auto* sheet = panel->findChild<EffectPresetNameSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet->saveButton()->isDefault());
    sheet->field()->setText(QStringLiteral("   "));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    sheet->field()->setText(QStringLiteral(" Meine Stimme "));
    sheet->saveButton()->click();
    ASSERT_EQ(panel->userPresets().size(), 1);
    EXPECT_EQ(panel->userPresets()[0].name, QStringLiteral("Meine Stimme"));

    // The user's preset: rename in place, apply, delete.
    menu.clear();
    entries = panel->presetMenuActions(&menu);
    QMenu* own = entries[6]->menu();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->title(), QStringLiteral("Meine Stimme"));
    action(own->actions(), QStringLiteral("Umbenennen …"))->trigger();
    sheet = panel->findChild<EffectPresetNameSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->field()->text(), QStringLiteral("Meine Stimme"));
    sheet->field()->setText(QStringLiteral("Sprecher"));
    sheet->saveButton()->click();
    EXPECT_EQ(panel->userPresets()[0].name, QStringLiteral("Sprecher"));
    panel->setEffects({});
    action(own->actions(), QStringLiteral("Anwenden"))->trigger();
    EXPECT_EQ(chain().size(), applied.size());

    // "Kette kopieren": the other track, then "Master".
    QMenu copy;
    const QList<QAction*> targets = panel->copyMenuActions(&copy);
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(targets[1]->text(), QStringLiteral("Master"));
    targets[0]->trigger();
    targets[0]->trigger();
    const QList<AudioEffect> second = rig->project().trackEdits(model->tracks()[1].id).effects;
    EXPECT_EQ(second.size(), chain().size());
    EXPECT_NE(second[0].id, chain()[0].id);
    targets[1]->trigger();
    panel->chainPicker()->picked(1);
    EXPECT_TRUE(panel->master());
    EXPECT_EQ(chain().size(), second.size());
    EXPECT_EQ(panel->copyMenuActions(&copy).size(), 2) << "both tracks, no Master";
    EXPECT_FALSE(panel->analysis().source().has_value()) << "no analysis render for the master";

    action(own->actions(), QStringLiteral("Löschen"))->trigger();
    EXPECT_TRUE(panel->userPresets().isEmpty());
}

TEST_F(Panel, TheSectionAboveTheRowsFollowsTheMode)
{
    ASSERT_NE(panel->legacyFlowControl(), nullptr);
    QToolButton* roomAndSync = panel->roomAndSyncToggle();
    ASSERT_NE(roomAndSync, nullptr);
    EXPECT_EQ(roomAndSync->text(), QStringLiteral("Raumton und Sync"));
    AudioMaterialControls* material = panel->materialControls();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->trackID(), model->tracks()[0].id);
    EXPECT_FALSE(material->isVisible()) << "collapsed when made";
    roomAndSync->click();
    EXPECT_TRUE(material->isVisible());
    EXPECT_EQ(panel->normalizationControls(), nullptr);

    // The master: its normalisation, writing the project through the session.
    panel->setMaster(true);
    EXPECT_EQ(panel->materialControls(), nullptr);
    ASSERT_NE(panel->normalizationControls(), nullptr);
    panel->normalizationControls()->toggle()->click();
    ASSERT_TRUE(rig->project().audioEdits);
    EXPECT_EQ(rig->project().audioEdits->normalization, AudioNormalization());

    // Back on the track the tools start afresh, collapsed.
    panel->setMaster(false);
    ASSERT_NE(panel->materialControls(), nullptr);
    EXPECT_FALSE(panel->roomAndSyncToggle()->isChecked());
    EXPECT_FALSE(panel->materialControls()->isVisible());
}

// Counts paint events of the watched widgets.
struct PanelPaintCount : QObject {
    QList<QObject*> watched;
    int paints = 0;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched.contains(object))
            ++paints;
        return false;
    }
};

TEST_F(Panel, PlayheadStepsKeepThePickerAndCurvesAsTheyAre)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    panel->setEffects({AudioEffect(EqualizerEffect{}), AudioEffect(CompressorEffect{})});
    QApplication::processEvents();
    EditorSegments* picker = panel->chainPicker();
    const QList<QAbstractButton*> segments = picker->findChildren<QAbstractButton*>();
    ASSERT_EQ(segments.size(), 2);
    AudioDynamicsView* dynamics = panel->rows().at(1)->controls()->dynamics();
    ASSERT_NE(dynamics, nullptr);

    QApplication::processEvents();
    panel->repaint(); // the first paint of the new rows, before counting
    PanelPaintCount count;
    count.watched = {picker, dynamics->chart()};
    for (QAbstractButton* segment : segments)
        count.watched.push_back(segment);
    qApp->installEventFilter(&count);
    for (int step = 1; step <= 12; ++step) {
        rig->setPosition(step / 8.0);
        QApplication::processEvents();
    }
    qApp->removeEventFilter(&count);
    EXPECT_EQ(count.paints, 0);
    EXPECT_EQ(picker->findChildren<QAbstractButton*>(), segments) << "the same titles keep their buttons";

    // A segment's click syncs the panel, which sets the titles from within the click.
    segments.at(1)->click();
    EXPECT_TRUE(panel->master());
    segments.at(0)->click();
    EXPECT_FALSE(panel->master());
}

TEST_F(Panel, RowsMakeTheirEditorsOnlyOnceInView)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    QList<AudioEffect> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(AudioEffect(CompressorEffect{}));
    panel->setEffects(many);
    QApplication::processEvents();
    const QList<AudioEffectRow*> rows = panel->rows();
    ASSERT_EQ(rows.size(), 12);
    EXPECT_NE(rows.front()->controls(), nullptr);
    EXPECT_EQ(rows.back()->controls(), nullptr);

    auto* scroll = panel->findChild<QScrollArea*>();
    ASSERT_TRUE(spinUntil([&] {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        return rows.back()->controls() != nullptr;
    }));
    // Made late, the editor shows the chain's current values and is live.
    AudioEffectControls* last = rows.back()->controls();
    ASSERT_NE(last->dynamics(), nullptr);
    auto* threshold = last->findChild<AudioEffectSlider*>();
    ASSERT_NE(threshold, nullptr);
    threshold->slider()->edit(-30);
    EXPECT_EQ(std::get<AudioEffect::Compressor>(chain().back().parameters).threshold, -30);
}

TEST_F(Panel, ANoiseRemovalLearnsItsProfileFromTheTrackOrFailsWithoutAMasterMix)
{
    panel->addEffect(AudioEffect::kindOf<DenoiseEffect>);
    AudioNoiseControls* noise = panel->rows().at(0)->controls()->noise();
    ASSERT_NE(noise, nullptr);
    EXPECT_TRUE(noise->hint()->isVisibleTo(noise));
    EXPECT_FALSE(noise->learnButton()->isEnabled()) << "no selection";
    EXPECT_TRUE(noise->automaticButton()->isEnabled());
    noise->reductionSlider()->slider()->edit(12);

    {
        // A cached render can be learned before the button would look busy.
        test::HeldPool held(backgroundPool(BackgroundPriority::utility));
        noise->automaticButton()->click();
        EXPECT_TRUE(noise->learning());
        EXPECT_FALSE(noise->automaticButton()->isEnabled());
    }
    ASSERT_TRUE(spinUntil([&] { return !noise->learning(); }, 60000));
    const auto denoise = std::get<AudioEffect::Denoise>(chain()[0].parameters);
    EXPECT_EQ(denoise.profile.size(), AudioNoiseProfile::bands);
    EXPECT_EQ(denoise.reduction, 12) << "learning replaces only the profile";
    EXPECT_FALSE(noise->hint()->isVisibleTo(noise));
    EXPECT_FALSE(noise->error()->isVisibleTo(noise));

    // The master learns on the preview's mix: without an item it fails at once.
    panel->setMaster(true);
    panel->addEffect(AudioEffect::kindOf<DenoiseEffect>);
    AudioNoiseControls* master = panel->rows().at(0)->controls()->noise();
    master->automaticButton()->click();
    EXPECT_FALSE(master->learning());
    EXPECT_TRUE(master->error()->isVisibleTo(master));
    EXPECT_EQ(master->error()->text(), QStringLiteral("Rauschprofil konnte nicht erstellt werden."));
}

} // namespace
} // namespace vido
