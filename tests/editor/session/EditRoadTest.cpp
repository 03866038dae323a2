#include "editor/session/CropFacet.h"
#include "editor/session/SessionFixture.h"
#include "export/session/ExportFacet.h"
#include "export/session/ExportPart.h"
#include "speech/session/CaptionFacet.h"
#include "speech/session/CaptionPart.h"

#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

const QString openMovie = QStringLiteral("/projects/Demo.btlive/recording.mp4");

// A session with a movie open: edits are recorded and noted.
struct EditRoad : ::testing::Test {
    SessionRig rig;
    EditorSession& session = *rig;

    EditRoad() { session.setUrl(openMovie); }

    void editInPoint(double seconds)
    {
        session.modifyProject([seconds](EditingProject& project) { project.inPoint = seconds; });
    }
};

TEST(EditorSessionState, FreshSessionStartsWithTheTablesValues)
{
    SessionRig rig;
    EditorSession& session = *rig;
    EXPECT_EQ(session.inspector(), Inspector::zoom);
    EXPECT_EQ(session.videoSize(), QSizeF(1920, 1080));
    EXPECT_EQ(CropFacet(session).cropDraft(), SourceCrop());
    EXPECT_EQ(CropFacet(session).cropPreset(), CropPreset::free);
    EXPECT_EQ(session.project(), EditingProject(QList<RecordedClick>{}));
    EXPECT_EQ(session.savedProject(), session.project());
    EXPECT_FALSE(session.busy() || session.dirty() || session.canUndo() || session.canRedo() || session.playing()
                 || session.url() || session.applyingHistory());
    EXPECT_EQ(&EditorSession::shared(), &EditorSession::shared());
}

TEST(EditorSessionState, EveryWriteIsAnnouncedAndAModifierWritesOnce)
{
    SessionRig rig;
    EditorSession& session = *rig;
    QSignalSpy status(&session, &EditorSessionState::statusChanged);
    session.setStatus(QString());
    session.setStatus(QString());
    EXPECT_EQ(status.count(), 2);

    QSignalSpy project(&session, &EditorSessionState::projectChanged);
    session.modifyProject([](EditingProject& document) {
        document.inPoint = 1;
        document.zoomEnabled = false;
    });
    EXPECT_EQ(project.count(), 1);
    EXPECT_EQ(session.project().inPoint, 1);
}

TEST(EditorSessionState, InspectorTabsAndPlacements)
{
    EXPECT_EQ(inspectorFromRawValue(QStringLiteral("Kapitel")), Inspector::chapters);
    EXPECT_EQ(inspectorFromRawValue(QStringLiteral("chapters")), std::nullopt);
    for (Inspector tab : allInspectors())
        EXPECT_EQ(inspectorFromRawValue(inspectorRawValue(tab)), tab);
    EXPECT_EQ(availableInspectors().size(), 11);
    EXPECT_EQ(availableInspectors(false).size(), 10);
    EXPECT_FALSE(availableInspectors(false).contains(Inspector::chapters));
    EXPECT_EQ(groupTabs(EditorInspectorGroup::look),
              (QList<Inspector>{Inspector::framing, Inspector::camera, Inspector::pointer, Inspector::keyboard}));
    EXPECT_EQ(groupTabs(EditorInspectorGroup::output, availableInspectors(false)),
              (QList<Inspector>{Inspector::steps, Inspector::privacy}));

    const Uuid cover = Uuid::create();
    EXPECT_NE(Placement::coverKeyframe(cover, 1), Placement::coverKeyframe(cover, 2));
    EXPECT_EQ(Placement::zoom(std::nullopt), Placement::zoom(std::nullopt));
    EXPECT_NE(Placement::zoom(std::nullopt), Placement::zoom(Uuid::create()));
    EXPECT_TRUE(Placement::coverKeyframe(cover, 1).isCover());
    EXPECT_FALSE(Placement::crop().isCover());
}

TEST(EditorSessionState, InspectorGroupsByRawValueTitleAndTabs)
{
    const struct {
        const char* raw;
        std::optional<EditorInspectorGroup> group;
    } cases[] = {
        {"look", EditorInspectorGroup::look},
        {"edit", EditorInspectorGroup::edit},
        {"output", EditorInspectorGroup::output},
        {"Look", std::nullopt},
        {"Output", std::nullopt},
        {"Ausgabe", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inspectorGroupFromRawValue(QString::fromLatin1(c.raw)), c.group) << c.raw;
    EXPECT_EQ(allInspectorGroups(),
              (QList<EditorInspectorGroup>{EditorInspectorGroup::look, EditorInspectorGroup::edit,
                                           EditorInspectorGroup::output}));
    QStringList titles;
    for (EditorInspectorGroup group : allInspectorGroups()) {
        EXPECT_EQ(inspectorGroupFromRawValue(inspectorGroupRawValue(group)), group);
        titles.append(inspectorGroupTitle(group));
    }
    EXPECT_EQ(titles, (QStringList{"Look", "Bearbeiten", "Ausgabe"}));

    // Every offered tab in exactly one group, and in the group it names.
    for (const bool chapters : {true, false}) {
        QList<Inspector> listed;
        for (EditorInspectorGroup group : allInspectorGroups())
            for (Inspector tab : groupTabs(group, availableInspectors(chapters))) {
                EXPECT_EQ(inspectorGroup(tab), group);
                listed.append(tab);
            }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, availableInspectors(chapters));
    }
    EXPECT_EQ(inspectorGroup(Inspector::captions), EditorInspectorGroup::edit);
    EXPECT_EQ(inspectorGroup(Inspector::camera), EditorInspectorGroup::look);

    for (Inspector tab : allInspectors())
        EXPECT_EQ(inspectorHasMoreOptions(tab), tab != Inspector::chapters && tab != Inspector::privacy)
            << inspectorRawValue(tab).toStdString();
}

TEST_F(EditRoad, AnIdenticalDocumentIsAnnouncedAndNothingElse)
{
    editInPoint(1); // something to keep on the redo stack
    session.undo();
    ASSERT_TRUE(session.canRedo());
    const quint64 revision = session.editRevision();
    rig.player->refreshes.clear();
    QSignalSpy project(&session, &EditorSessionState::projectChanged);
    QSignalSpy captions(&CaptionFacet(session).captions(), &CaptionPartState::captionRevisionChanged);
    QSignalSpy canUndo(&session, &EditorSessionState::canUndoChanged);
    QSignalSpy settings(&ExportFacet(session).exports(), &ExportPartState::exportSettingsChanged);

    session.setProject(session.project());

    EXPECT_EQ(project.count(), 1);
    EXPECT_EQ(captions.count() + canUndo.count() + settings.count(), 0);
    EXPECT_TRUE(rig.player->refreshes.isEmpty());
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_EQ(session.redoStack().size(), 1);
    EXPECT_EQ(session.editRevision(), revision);
}

TEST_F(EditRoad, EachChangedMemberKeepsCaptionsAndPreviewInStep)
{
    // A project drawn by the effects pass gets rendering refreshes.
    session.modifyProject([](EditingProject& project) {
        ZoomSegment loupe;
        loupe.style = ZoomSegment::Style::loupe;
        project.zooms.append(loupe);
    });
    ASSERT_TRUE(session.project().needsEffectsRendering());

    AudioEdits withChain;
    withChain.masterChain = QList<AudioEffect>{AudioEffect(UtilityEffect{})};
    struct Case {
        const char* name;
        std::function<void(EditingProject&)> change;
        bool captionRevision;
        QList<bool> refreshes; // audio refresh first (with its chain flag), then rendering
    };
    const QList<Case> cases{
        {"cuts", [](EditingProject& p) { p.cuts = QList<CutRange>{CutRange{Uuid::create(), 1, 2}}; }, true, {false}},
        {"in point", [](EditingProject& p) { p.inPoint = 0.5; }, true, {false}},
        {"source crop", [](EditingProject& p) { p.sourceCrop = SourceCrop{0, 0, 0.5, 0.5}; }, true, {}},
        {"annotations", [](EditingProject& p) { p.annotations = QList<Annotation>{}; }, false, {false}},
        {"first audio edits", [](EditingProject& p) { p.audioEdits = AudioEdits(); }, false, {true}},
        {"a master chain", [withChain](EditingProject& p) { p.audioEdits = withChain; }, false, {true}},
        {"caption style", [](EditingProject& p) { p.captionStyle = CaptionStyle(); }, false, {false}},
        {"zoom switch", [](EditingProject& p) { p.zoomEnabled = !p.zoomEnabled; }, false, {}},
        {"speed and cuts",
         [](EditingProject& p) {
             p.speed = QList<SpeedSection>{SpeedSection{0, 1, 2, std::nullopt}};
             p.cuts = std::nullopt;
         },
         true,
         {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int revision = CaptionFacet(session).captionRevision();
        rig.player->refreshes.clear();
        session.modifyProject(c.change);
        EXPECT_EQ(CaptionFacet(session).captionRevision(), revision + (c.captionRevision ? 1 : 0));
        EXPECT_EQ(rig.player->refreshes, c.refreshes);
    }

    // Without anything to draw, only the audio-relevant members refresh.
    session.setProject(EditingProject());
    rig.player->refreshes.clear();
    session.modifyProject([](EditingProject& p) { p.cuts = QList<CutRange>{CutRange{Uuid::create(), 1, 2}}; });
    EXPECT_TRUE(rig.player->refreshes.isEmpty());
}

TEST_F(EditRoad, TempoTransitionsFollowTheSpeedSections)
{
    session.modifyProject([](EditingProject& p) {
        p.speed = QList<SpeedSection>{SpeedSection{2, 4, 2, std::nullopt}};
        p.smoothSpeed = true;
    });
    ASSERT_EQ(rig.player->transitions.size(), 1);
    EXPECT_EQ(rig.player->transitions.last(), session.project().tempoTransitions());
    EXPECT_FALSE(rig.player->transitions.last().isEmpty());
    editInPoint(1);
    EXPECT_EQ(rig.player->transitions.size(), 1);
}

TEST_F(EditRoad, TheUndoStackKeepsTheNewest80)
{
    for (int edit = 1; edit <= 81; ++edit)
        editInPoint(edit);
    ASSERT_EQ(session.undoStack().size(), 80);
    EXPECT_EQ(std::get<EditingProject>(session.undoStack().first()).inPoint, 1);
    EXPECT_EQ(std::get<EditingProject>(session.undoStack().last()).inPoint, 80);
}

TEST_F(EditRoad, AGestureIsOneUndoEntryButEveryChangeIsNoted)
{
    editInPoint(1);
    session.undo();
    ASSERT_TRUE(session.canRedo());
    const quint64 revision = session.editRevision();
    session.setEffectGestureActive(true);
    session.setEffectGestureActive(true); // a second start is the same gesture
    for (int step = 1; step <= 5; ++step)
        editInPoint(step / 10.0);
    session.setEffectGestureActive(false);
    ASSERT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(std::get<EditingProject>(session.undoStack().first()).inPoint, 0);
    EXPECT_EQ(session.editRevision(), revision + 5);
    EXPECT_FALSE(session.canRedo());

    session.setEffectGestureActive(true);
    editInPoint(2);
    editInPoint(3);
    session.setEffectGestureActive(false);
    EXPECT_EQ(session.undoStack().size(), 2);
}

TEST(EditRoadClosed, AnEditWithNothingOpenFollowsButIsNotRecorded)
{
    SessionRig rig;
    EditorSession& session = *rig;
    const int revision = CaptionFacet(session).captionRevision();
    session.modifyProject([](EditingProject& p) { p.inPoint = 1; });
    EXPECT_EQ(CaptionFacet(session).captionRevision(), revision + 1);
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_FALSE(session.dirty());
    EXPECT_EQ(session.editRevision(), 0u);
}

} // namespace
} // namespace vido::test
