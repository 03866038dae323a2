#include "app/wiring/EditorCommandWiring.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "camera/session/CameraFacet.h"
#include "commands/palette/CommandRun.h"
#include "commands/palette/CommandSearch.h"
#include "commands/palette/EditorCommandList.h"
#include "commands/palette/PalettePart.h"
#include "editor/inspectors/settings/AudioSettings.h"
#include "privacy/ui/CoverSettings.h"
#include "camera/ui/ImageSettings.h"
#include "editor/inspectors/settings/PointerSettings.h"
#include "editor/inspectors/settings/ZoomSettings.h"
#include "editor/session/SessionEditFixture.h"
#include "editor/session/ZoomFixture.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "looks/PresetLibrary.h"
#include "platform/settings/SettingsStore.h"
#include "speech/session/TranscriptPart.h"

#include <QCoroTask>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>

using namespace vido;
using namespace vido::test;
using namespace std::chrono_literals;

namespace {

// The zoom tab's settings stand for the catalogue; the palette's list over them.
QList<CatalogueEntry> zoomCatalogue()
{
    QList<CatalogueEntry> entries;
    for (const InspectorSetting& s : selectedZoomSettings() + loupeSettings() + zoomDefaultsSettings())
        if (!s.shape.identifier.isEmpty())
            entries.append({Inspector::zoom, s});
    return entries;
}

// The palette's commands as main.cpp registers them, over a real session.
CommandRegistry& registered(CommandRegistry& registry, EditorSession& session, EditorPreviewSettings& preview,
                            PresetLibrary& presets, const QList<Inspector>& available = availableInspectors())
{
    registerEditorCommands(registry, session, preview, [](WindowId) {});
    registerPaletteActions(registry, session, presets, [] { return nullptr; });
    registerGeneratedCommands(registry, session, available);
    return registry;
}

QCoro::Task<std::optional<QString>> cancelled() { co_return std::nullopt; }

struct Palette : SessionEdits {
    // The names the save panel proposed; each time it was cancelled.
    QStringList savesAsked;
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    PresetLibrary presets{settings, dir.filePath(QStringLiteral("Nebula.btpreset"))};
    EditorPreviewSettings preview{settings, session};
    CommandRegistry registry;
    QList<EditorCommand> commands =
        allEditorCommands(registered(registry, session, preview, presets), zoomCatalogue());
    PalettePart& palette = SessionFacet(session).part<PalettePart>();
    ZoomPart& zoomPart = SessionFacet(session).part<ZoomPart>();

    Palette() : SessionEdits(cancellingSaves(savesAsked)) {}

    // A save panel that notes the name it proposed and is cancelled.
    static EditorSessionServices cancellingSaves(QStringList& asked)
    {
        EditorSessionServices services;
        services.savePanel = [&asked](QString, QString name) {
            asked.append(name);
            return cancelled();
        };
        return services;
    }

    const EditorCommand& command(const QString& id) const
    {
        for (const EditorCommand& c : commands)
            if (c.id == id)
                return c;
        ADD_FAILURE() << "no command " << id.toStdString();
        return commands.first();
    }
    // The settings follow their tabs' lists, so only the set is theirs to decide.
    QSet<QString> enabledSet(const QString& prefix = {}) const
    {
        const QStringList ids = enabledIds(prefix);
        return QSet<QString>(ids.begin(), ids.end());
    }
    QStringList enabledIds(const QString& prefix = {}) const
    {
        QStringList ids;
        for (const EditorCommand& c : commands)
            if (c.id.startsWith(prefix) && c.isEnabled(session))
                ids.append(c.id);
        return ids;
    }
    bool run(const QString& id, std::chrono::milliseconds revealFor = 2s)
    {
        return runEditorCommand(command(id), session, settings, revealFor);
    }
    QStringList found(const QString& query, const QStringList& recent = {}) const
    {
        QStringList ids;
        for (const EditorCommand* c : searchCommands(query, commands, recent))
            ids.append(c->id);
        return ids;
    }
    void withZooms(const QList<ZoomSegment>& zooms)
    {
        installChanged([&](EditingProject& p) { p.zooms = zooms; });
    }
};

TEST_F(Palette, TheListHoldsTheRegisteredCommandsInTheirOrderThenTheSettingsInCatalogueOrder)
{
    QStringList offered;
    for (const Command& c : registry.commands())
        if (c.palette)
            offered.append(c.id);
    QStringList listed;
    for (const EditorCommand& c : commands)
        listed.append(c.id);
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size()) << "ids are unique";
    EXPECT_EQ(listed.mid(0, offered.size()), offered);
    QStringList catalogueOrder;
    for (const CatalogueEntry& entry : zoomCatalogue())
        catalogueOrder.append(entry.setting.shape.identifier);
    EXPECT_EQ(listed.mid(offered.size()), catalogueOrder);

    const QList<std::pair<const char*, const char*>> generated{
        {"action.format.wide", "Format 16:9 auswählen"},   {"action.format.portrait", "Format 4:5 auswählen"},
        {"action.inspector.Bild", "Werkzeug Bild öffnen"}, {"action.inspector.Kapitel", "Werkzeug Kapitel öffnen"},
        {"action.group.look", "Werkzeuggruppe Look öffnen"}, {"action.group.output", "Werkzeuggruppe Ausgabe öffnen"},
        {"zoom.loupe.shadow", "Lupenschatten"},            {"zoom.visible", "Zooms anzeigen"}};
    for (const auto& [id, title] : generated)
        EXPECT_EQ(command(QString::fromUtf8(id)).title, QString::fromUtf8(title));
    EXPECT_LT(listed.indexOf(QStringLiteral("action.typingZoom")), listed.indexOf(QStringLiteral("action.format.wide")));
    EXPECT_LT(listed.indexOf(QStringLiteral("action.group.output")), listed.indexOf(QStringLiteral("zoom.loupe.shadow")));
    CommandRegistry older;
    for (const EditorCommand& c : paletteCommands(registered(older, session, preview, presets, availableInspectors(false))))
        EXPECT_NE(c.id, QStringLiteral("action.inspector.Kapitel"));
    EXPECT_TRUE(command(QStringLiteral("action.inspector.Zoom")).keywords.endsWith(
        QStringLiteral("Bearbeiten inspector tool werkzeug")));
}

TEST_F(Palette, AKeyAndItsPaletteRowAreOneCommandWhichThePaletteCoversWhileShown)
{
    session.setDuration(10);
    session.setPosition(5);
    session.setShowingCommands(true);
    EXPECT_EQ(registry.forPlainKey(Qt::Key_S, {CommandContext::timeline}), nullptr);
    EXPECT_FALSE(registry.run(QStringLiteral("action.export"))) << "Ctrl+E does nothing under the palette";
    ASSERT_TRUE(run(QStringLiteral("action.split")));
    EXPECT_EQ(session.project().splitPoints, QList<double>{5});
    EXPECT_TRUE(session.showingClips()) << "as the S key, the sections list shows the new sections";
    EXPECT_FALSE(session.showingCommands());
    ASSERT_TRUE(run(QStringLiteral("action.clips")));
    EXPECT_FALSE(session.showingClips()) << "as the T key, it toggles";
    EXPECT_NE(registry.forPlainKey(Qt::Key_T, {CommandContext::timeline}), nullptr) << "the palette is closed";
    session.setPosition(0.01);
    EXPECT_FALSE(command(QStringLiteral("action.split")).isEnabled(session)) << "too near the in point, as for S";
}

TEST_F(Palette, SearchTextsJoinBothTitlesAndTheKeywordsAndOnlyLoupeAddsTheMagnifierWords)
{
    EXPECT_EQ(command(QStringLiteral("action.zoom")).keywords,
              QStringLiteral("Zoom an Abspielkopf Zoom at Playhead zoom lupe loupe magnify Lupe magnifier"));
    EXPECT_TRUE(command(QStringLiteral("action.zoomTarget")).keywords.endsWith(QStringLiteral("placement lupe")));
    EXPECT_EQ(command(QStringLiteral("action.reveal")).title, QStringLiteral("Im Dateimanager zeigen"));
    // A title without an English entry counts twice.
    EXPECT_EQ(commandSearchText(QStringLiteral("Quux"), {}, QStringLiteral("a b")), QStringLiteral("Quux Quux a b"));
    int withMagnifier = 0;
    for (const EditorCommand& c : commands)
        withMagnifier += c.keywords.endsWith(QStringLiteral(" Lupe magnifier"));
    EXPECT_EQ(withMagnifier, 1 + 9); // action.zoom and the zoom settings that name the loupe
    EXPECT_EQ(command(QStringLiteral("zoom.strength")).category(), QStringLiteral("Zoom"));
    EXPECT_EQ(command(QStringLiteral("action.undo")).category(), QStringLiteral("Editor"));
    EXPECT_EQ(command(QStringLiteral("action.redo")).shortcut, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText));
}

TEST_F(Palette, TheCommonRulesComeBeforeEachCommandsOwnTest)
{
    withZooms({zoomAt(1, 2), zoomAt(5, 2, std::nullopt, ZoomSegment::Style::loupe)});
    EXPECT_FALSE(enabledIds().isEmpty());

    session.setBusy(true);
    EXPECT_TRUE(enabledIds().isEmpty());
    session.setBusy(false);

    session.setPlacement(Placement::crop());
    EXPECT_EQ(enabledIds(QStringLiteral("action.")),
              (QStringList{QStringLiteral("action.cropApply"), QStringLiteral("action.cancelPlacement")}));
    session.setPlacement(Placement::zoom(std::nullopt));
    EXPECT_EQ(enabledIds(QStringLiteral("action.")), QStringList{QStringLiteral("action.cancelPlacement")});
    EXPECT_TRUE(enabledIds(QStringLiteral("zoom.")).isEmpty());
    session.setPlacement(std::nullopt);

    session.setUrl(std::nullopt);
    EXPECT_EQ(enabledIds(), (QStringList{QStringLiteral("action.library"), QStringLiteral("action.exportQueue"),
                                         QStringLiteral("action.teleprompter"), QStringLiteral("action.open"),
                                         QStringLiteral("action.presets"), QStringLiteral("action.teamFolder")}));
}

TEST_F(Palette, HandDrawnControlsAreOfferedByTheirOwnRulesAndOnlyTheCropsWhilePlacing)
{
    QList<CatalogueEntry> entries;
    for (const InspectorSetting& s : framingSliderSettings() + framingDrawnSettings())
        entries.append({Inspector::framing, s});
    for (const InspectorSetting& s : coverSettings())
        entries.append({Inspector::cover, s});
    commands = settingCommands(entries);
    ASSERT_EQ(commands.size(), 3 + 6 + 1);
    EXPECT_EQ(command(QStringLiteral("framing.crop.x")).title, QStringLiteral("Zuschnitt X"));
    EXPECT_EQ(command(QStringLiteral("cover.style")).category(), QStringLiteral("Masken"));
    EXPECT_EQ(enabledSet(), (QSet<QString>{QStringLiteral("framing.shadow"), QStringLiteral("framing.corners"),
                                           QStringLiteral("framing.padding"), QStringLiteral("framing.backdrop")}));

    session.setPlacement(Placement::crop());
    EXPECT_EQ(enabledSet(), (QSet<QString>{QStringLiteral("framing.crop.height"), QStringLiteral("framing.crop.width"),
                                           QStringLiteral("framing.crop.y"), QStringLiteral("framing.crop.x"),
                                           QStringLiteral("framing.crop.format")}));
    session.setPlacement(std::nullopt);

    installChanged([](EditingProject& p) { p.covers = QList<CoverRegion>{CoverRegion()}; });
    EXPECT_TRUE(command(QStringLiteral("cover.style")).isEnabled(session));
    ASSERT_TRUE(run(QStringLiteral("cover.style")));
    EXPECT_EQ(session.inspector(), Inspector::cover);
    EXPECT_EQ(palette.commandTarget(), QStringLiteral("cover.style"));
}

TEST_F(Palette, OwnTestsFollowTheProjectAndTheSelection)
{
    const ZoomSegment first = zoomAt(1, 2);
    const ZoomSegment last = zoomAt(5, 2);
    withZooms({last, first});
    const QString previous = QStringLiteral("action.zoomPrevious");
    const QString next = QStringLiteral("action.zoomNext");
    EXPECT_FALSE(command(previous).isEnabled(session));
    EXPECT_FALSE(command(next).isEnabled(session));
    zoomPart.selectZoom(first.id, false);
    EXPECT_FALSE(command(previous).isEnabled(session));
    EXPECT_TRUE(command(next).isEnabled(session));
    zoomPart.selectZoom(last.id, false);
    EXPECT_TRUE(command(previous).isEnabled(session));
    EXPECT_FALSE(command(next).isEnabled(session));

    const QString transcribe = QStringLiteral("action.transcribe");
    EXPECT_FALSE(command(transcribe).isEnabled(session)); // no sound tracks
    session.setAudioTrackCount(1);
    EXPECT_TRUE(command(transcribe).isEnabled(session));
    TranscriptFacet(session).transcript().setTranscriptProgress(0.3);
    EXPECT_FALSE(command(transcribe).isEnabled(session));

    for (const Inspector tab : allInspectors()) {
        session.setInspector(tab);
        EXPECT_EQ(command(QStringLiteral("action.moreOptions")).isEnabled(session),
                  tab != Inspector::chapters && tab != Inspector::privacy)
            << inspectorRawValue(tab).toStdString();
    }

    // Settings: loupe ones while a zoom uses the loupe, full-screen ones while one is full screen.
    EXPECT_FALSE(command(QStringLiteral("zoom.loupe.size")).isEnabled(session));
    EXPECT_TRUE(command(QStringLiteral("zoom.strength")).isEnabled(session));
    withZooms({});
    EXPECT_EQ(enabledSet(QStringLiteral("zoom.")),
              (QSet<QString>{QStringLiteral("zoom.defaultSpeed"), QStringLiteral("zoom.defaultStrength"),
                           QStringLiteral("zoom.defaultStyle"), QStringLiteral("zoom.visible")}));

    EXPECT_FALSE(command(QStringLiteral("action.captionSRT")).isEnabled(session));
    installChanged([](EditingProject& p) {
        p.transcript = QList<TranscriptWord>{TranscriptWord::recognized(QStringLiteral("Hallo"), {1, 1.5})};
    });
    EXPECT_TRUE(command(QStringLiteral("action.captionSRT")).isEnabled(session));
    run(QStringLiteral("action.captionVTT"));
    ASSERT_EQ(savesAsked.size(), 1) << session.status().toStdString();
    EXPECT_TRUE(savesAsked[0].endsWith(QStringLiteral(".vtt"))) << savesAsked[0].toStdString();
}

TEST_F(Palette, TheCameraCacheActionReachesThePlayerUnderTheSessionsRule)
{
    const QString clear = QStringLiteral("action.cameraCache");
    EXPECT_FALSE(command(clear).isEnabled(session)) << "no camera";
    installChanged([](EditingProject& p) { p.camera = CameraPlacement(); });
    ASSERT_TRUE(run(clear));
    EXPECT_EQ(rig.player->maskCacheClears, 1);
    EXPECT_EQ(session.inspector(), Inspector::camera);
    // Asked directly, the camera keeps its rule too.
    session.setBusy(true);
    QCoro::waitFor(CameraFacet(session).clearCameraCache());
    session.setBusy(false);
    session.setUrl(std::nullopt);
    QCoro::waitFor(CameraFacet(session).clearCameraCache());
    EXPECT_EQ(rig.player->maskCacheClears, 1);
}

TEST_F(Palette, SearchScoresTitlesBeforeKeywordsAndFoldsCaseAndAccents)
{
    const auto scored = [](const char* title, const char* keywords, const QString& query) {
        QList<std::u32string> words;
        for (const QString& w : query.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words.append(foldForSearch(w));
        const EditorCommand c{.id = QStringLiteral("x"),
                              .title = QString::fromUtf8(title),
                              .keywords = QString::fromUtf8(keywords)};
        return commandScore(c, words);
    };
    struct Case {
        const char* title;
        const char* keywords;
        const char* query;
        std::optional<int> score;
    };
    const QList<Case> cases{
        {"Zoom löschen", "", "zoom", 152},
        {"Zoomstärke", "", "zoom", 154},
        {"Zoomstärke", "", "ZOOMSTARKE", 200},
        {"Zoom löschen", "", "loschen", 120},
        {"Zoom löschen", "", "LÖSCHEN", 120},
        {"Trimmung", "delete zoom", "zoom", 90},
        {"Zoom löschen", "", "zl", 76},
        {"Zoom löschen", "", "zoom lö", 152 + 120},
        {"Zoom löschen", "", "zoom kamera", std::nullopt},
        {"Lupengröße", "", "kamera", std::nullopt},
        {"Lupengröße", "", "editor", 120 - 30}, // the category of a command without a tab
    };
    for (const Case& c : cases)
        EXPECT_EQ(scored(c.title, c.keywords, QString::fromUtf8(c.query)), c.score) << c.title << " / " << c.query;
    EXPECT_EQ(tokenScore(foldForSearch(QStringLiteral("ab")), foldForSearch(QStringLiteral("xyz"))), std::nullopt);
}

TEST_F(Palette, SearchOrdersByScoreThenRecencyThenTitleThenListOrder)
{
    EXPECT_EQ(found(QStringLiteral("  ")).size(), commands.size());
    // Without recent commands an empty query is in title order.
    const QStringList all = found({});
    EXPECT_EQ(all.first(), QStringLiteral("action.split")); // "Am Abspielkopf teilen"
    const QStringList recent{QStringLiteral("zoom.visible"), QStringLiteral("action.undo")};
    EXPECT_EQ(found({}, recent).mid(0, 2), recent);

    const QStringList zoom = found(QStringLiteral("zoom"));
    EXPECT_LT(zoom.indexOf(QStringLiteral("zoom.strength")), zoom.indexOf(QStringLiteral("action.zoomDelete")));
    // Title ties keep list order: two commands of the same title.
    QList<EditorCommand> twins{{.id = QStringLiteral("b"), .title = QStringLiteral("Gleich")},
                               {.id = QStringLiteral("a"), .title = QStringLiteral("Gleich")}};
    const QList<const EditorCommand*> tied = searchCommands(QStringLiteral("gleich"), twins, {});
    ASSERT_EQ(tied.size(), 2);
    EXPECT_EQ(tied[0]->id, QStringLiteral("b"));

    const QStringList look = found(QStringLiteral("werkzeug look"));
    ASSERT_FALSE(look.isEmpty());
    EXPECT_EQ(look.first(), QStringLiteral("action.group.look"));
    EXPECT_TRUE(look.contains(QStringLiteral("action.inspector.Bild")));
    EXPECT_FALSE(look.contains(QStringLiteral("action.inspector.Zoom")));
}

TEST_F(Palette, RunningKeepsFourteenRecentCommandsNewestFirst)
{
    settings.setValue(recentEditorCommandsKey, QJsonValue(3)); // another type reads as empty
    session.setShowingCommands(true);
    EXPECT_TRUE(run(QStringLiteral("action.play")));
    EXPECT_FALSE(session.showingCommands());
    EXPECT_TRUE(run(QStringLiteral("action.play")));
    EXPECT_EQ(recentEditorCommands(settings), QStringList{QStringLiteral("action.play")});

    QStringList ran;
    const qsizetype generated = std::ranges::find_if(commands, [](const EditorCommand& c) {
                                    return c.id.startsWith(QLatin1String("action.format."));
                                }) - commands.begin();
    for (const EditorCommand& c : commands.mid(generated, 15)) {
        ASSERT_TRUE(run(c.id)) << c.id.toStdString();
        ran.prepend(c.id);
    }
    EXPECT_EQ(recentEditorCommands(settings), ran.mid(0, 14));

    // A disabled command changes nothing and leaves the palette open.
    session.setShowingCommands(true);
    EXPECT_FALSE(run(QStringLiteral("action.zoomDelete")));
    EXPECT_TRUE(session.showingCommands());
    EXPECT_EQ(recentEditorCommands(settings), ran.mid(0, 14));
}

TEST_F(Palette, ZoomSettingsSelectAZoomOfTheirStyleBeforeTheyAreRevealed)
{
    const ZoomSegment fullA = zoomAt(1, 1);
    const ZoomSegment loupeA = zoomAt(4, 1, std::nullopt, ZoomSegment::Style::loupe);
    const ZoomSegment loupeB = zoomAt(2, 1, std::nullopt, ZoomSegment::Style::loupe);
    struct Case {
        const char* id;
        QList<ZoomSegment> zooms;
        std::optional<Uuid> selected;
        std::optional<Uuid> expected;
    };
    const QList<Case> cases{
        {"zoom.loupe.size", {fullA, loupeA, loupeB}, fullA.id, loupeB.id},
        {"zoom.strength", {loupeB, fullA}, std::nullopt, fullA.id},
        {"zoom.duration", {loupeA, loupeB}, std::nullopt, loupeB.id},
        {"zoom.duration", {fullA, loupeB}, fullA.id, fullA.id},
        {"zoom.defaultStrength", {fullA}, std::nullopt, std::nullopt},
        {"zoom.visible", {fullA}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        withZooms(c.zooms);
        zoomPart.setSelectedZoomID(c.selected);
        session.setInspector(Inspector::framing);
        const int pulse = palette.commandPulse();
        ASSERT_TRUE(run(QString::fromLatin1(c.id)));
        EXPECT_EQ(zoomPart.selectedZoomID(), c.expected);
        EXPECT_EQ(session.inspector(), Inspector::zoom);
        EXPECT_EQ(palette.commandPulse(), pulse + (QLatin1String(c.id) == QLatin1String("zoom.visible") ? 0 : 1));
    }
    // Without a loupe zoom the loupe's settings are not offered at all.
    withZooms({fullA});
    zoomPart.setSelectedZoomID(fullA.id);
    EXPECT_FALSE(run(QStringLiteral("zoom.loupe.size")));
    EXPECT_EQ(zoomPart.selectedZoomID(), fullA.id);
}

TEST_F(Palette, ASwitchActsAtOnceAsOneUndoStepAndIsNotRevealed)
{
    const ZoomSegment zoom = zoomAt(1, 2);
    const ZoomSegment overlapped = zoomAt(2, 2, std::nullopt, ZoomSegment::Style::loupe);
    withZooms({zoom, overlapped});
    installChanged([](EditingProject& p) { p.zooms[1].enabled = false; });
    session.setInspector(Inspector::audio);
    ASSERT_TRUE(run(QStringLiteral("zoom.visible")));
    EXPECT_FALSE(session.project().zoomEnabled);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(rig.player->refreshes.size(), 1);
    EXPECT_EQ(palette.commandTarget(), std::nullopt);
    EXPECT_EQ(palette.commandPulse(), 0);
    EXPECT_EQ(session.inspector(), Inspector::zoom);

    // The second zoom, switched on, trims the first one around it in the same step.
    zoomPart.selectZoom(overlapped.id, false);
    ASSERT_TRUE(run(QStringLiteral("zoom.enabled")));
    EXPECT_EQ(session.undoStack().size(), 2);
    EXPECT_TRUE(session.project().zooms[1].enabled);
    EXPECT_NEAR(session.project().zooms[0].duration, 1, 1e-9);

    // An action with a tab opens it before it acts: the deleted zoom's tab is shown.
    session.setInspector(Inspector::audio);
    ASSERT_TRUE(run(QStringLiteral("action.zoomDelete")));
    EXPECT_EQ(session.inspector(), Inspector::zoom);
    EXPECT_EQ(session.project().zooms.size(), 1);
}

TEST_F(Palette, AudioSwitchesFollowTheMusicAndTheFirstTrack)
{
    QList<CatalogueEntry> audio;
    for (const InspectorSetting& s : trackVolumeSettings(0) + trackOptionSettings(0) + musicSettings(1)
             + trackVolumeSettings(1))
        if (!s.shape.identifier.isEmpty())
            audio.append({Inspector::audio, s});
    commands = settingCommands(audio);
    ASSERT_EQ(commands.size(), 6); // the second track's controls answer nothing
    EXPECT_TRUE(enabledIds().isEmpty());

    session.setAudioTrackCount(1);
    EXPECT_EQ(enabledSet(), (QSet<QString>{QStringLiteral("audio.voice"), QStringLiteral("audio.volume")}));
    ASSERT_TRUE(run(QStringLiteral("audio.voice")));
    EXPECT_EQ(AudioFacet(session).trackSettings(0).enhanceVoice, true);
    EXPECT_EQ(palette.commandPulse(), 0);

    BackgroundMusic music;
    music.filename = QStringLiteral("music-a.m4a");
    music.ducking = false;
    installChanged([&](EditingProject& p) { p.music = music; });
    ASSERT_TRUE(run(QStringLiteral("audio.duck")));
    EXPECT_TRUE(session.project().music->ducking);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(rig.player->refreshes.size(), 1);

    // Quiet-noise reduction is offered only while on, so it only switches off.
    EXPECT_FALSE(command(QStringLiteral("audio.noise")).isEnabled(session));
    TrackSettings track = AudioFacet(session).trackSettings(0);
    track.quietNoiseReduction = true;
    AudioFacet(session).setTrackSettings(track, 0);
    ASSERT_TRUE(run(QStringLiteral("audio.noise")));
    EXPECT_FALSE(AudioFacet(session).trackSettings(0).quietNoiseReduction);
    EXPECT_FALSE(command(QStringLiteral("audio.noise")).isEnabled(session));
}

TEST_F(Palette, PointerSwitchesNeedAStyleAndTurnUnsetValuesOn)
{
    QList<CatalogueEntry> pointer;
    for (const InspectorSetting& s : pointerMotionSettings() + pointerClickSettings() + pointerLoopSettings())
        pointer.append({Inspector::pointer, s});
    commands = settingCommands(pointer);
    ASSERT_EQ(commands.size(), 18);
    EXPECT_TRUE(enabledIds().isEmpty()); // no pointer style

    PointerStyle style;
    style.pulse = false;
    installChanged([&](EditingProject& p) { p.pointerStyle = style; });
    session.setDuration(3.0); // just long enough for the loop
    EXPECT_FALSE(command(QStringLiteral("pointer.clickColor")).isEnabled(session));
    EXPECT_FALSE(command(QStringLiteral("pointer.cameraBlur")).isEnabled(session));
    EXPECT_FALSE(command(QStringLiteral("pointer.loopDuration")).isEnabled(session));

    ASSERT_TRUE(run(QStringLiteral("pointer.idle")));
    EXPECT_EQ(session.project().pointerStyle->hideIdle, true);
    ASSERT_TRUE(run(QStringLiteral("pointer.loop")));
    EXPECT_EQ(session.project().pointerStyle->loop, PointerStyle::CursorLoop());
    EXPECT_FALSE(session.project().pointerStyle->loop->camera);
    EXPECT_TRUE(command(QStringLiteral("pointer.loopDuration")).isEnabled(session));
    ASSERT_TRUE(run(QStringLiteral("pointer.loop")));
    EXPECT_FALSE(session.project().pointerStyle->loop.has_value());
    EXPECT_EQ(session.undoStack().size(), 3);
    EXPECT_EQ(palette.commandPulse(), 0);

    session.setDuration(2.9);
    EXPECT_FALSE(command(QStringLiteral("pointer.loop")).isEnabled(session));
}

TEST_F(Palette, ARevealOutlinesUntilItsTimeIsUpAndALaterRevealTakesOver)
{
    withZooms({zoomAt(1, 2)});
    ASSERT_TRUE(run(QStringLiteral("zoom.duration"), 150ms));
    EXPECT_EQ(palette.commandTarget(), QStringLiteral("zoom.duration"));
    EXPECT_EQ(palette.commandPulse(), 1);
    ASSERT_TRUE(run(QStringLiteral("zoom.strength"), 600ms));
    EXPECT_EQ(palette.commandTarget(), QStringLiteral("zoom.strength"));
    QElapsedTimer clock;
    clock.start();
    // The first reveal's clear finds a newer pulse and leaves the target.
    spinUntil([&] { return clock.elapsed() > 300; });
    EXPECT_EQ(palette.commandTarget(), QStringLiteral("zoom.strength"));
    EXPECT_TRUE(spinUntil([&] { return !palette.commandTarget(); }));
}

} // namespace
