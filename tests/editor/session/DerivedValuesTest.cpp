#include "editor/session/SessionFixture.h"

#include "audio/session/PreviewAudioPart.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vido::test {
namespace {

TEST(OutputTiming, EdgesOfTheExportRange)
{
    struct Case {
        const char* name;
        double duration;
        double in;
        std::optional<double> out;
        QList<std::pair<double, double>> cuts;
        QList<SpeedSection> speed;
        double effectiveOut;
        double minimumSpan;
        int ranges;
        double outputDuration;
        std::optional<double> thumbnail;
    };
    const double third = 1.0 / 30.0;
    const QList<Case> cases{
        {"no out point", 10, 0, {}, {}, {}, 10, third, 1, 10, 0.2},
        {"out point beyond the movie", 10, 0, 12, {}, {}, 10, third, 1, 10, 0.2},
        {"movie shorter than a frame", 0.02, 0, {}, {}, {}, 0.02, 0.02, 1, 0.02, 0.02 / 3},
        {"in point at the out point", 10, 4, 4, {}, {}, 4, third, 0, 0, {}},
        {"in point after the out point", 10, 6, 4, {}, {}, 4, third, 0, 0, {}},
        {"one cut in the middle", 10, 0, {}, {{4, 6}}, {}, 10, third, 2, 8, 0.2},
        {"rate 2 over the whole range", 10, 0, {}, {}, {SpeedSection{0, 10, 2, std::nullopt}}, 10, third, 1, 5, 0.2},
        {"first kept range 0.3 s long", 10, 5, 5.3, {}, {}, 5.3, third, 1, 0.3, 5.1},
        {"first kept range 3 s long", 10, 5, 8, {}, {}, 8, third, 1, 3, 5.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionRig rig;
        EditorSession& session = *rig;
        session.setDuration(c.duration);
        session.modifyProject([&](EditingProject& p) {
            p.inPoint = c.in;
            p.outPoint = c.out;
            if (!c.cuts.isEmpty()) {
                p.cuts = QList<CutRange>{};
                for (const auto& [start, end] : c.cuts)
                    p.cuts->append(CutRange{Uuid::create(), start, end});
            }
            if (!c.speed.isEmpty())
                p.speed = c.speed;
        });
        EXPECT_DOUBLE_EQ(session.effectiveOutPoint(), c.effectiveOut);
        EXPECT_DOUBLE_EQ(session.minimumSpan(), c.minimumSpan);
        EXPECT_EQ(session.exportRanges().size(), c.ranges);
        EXPECT_NEAR(session.outputDuration(), c.outputDuration, 1e-4);
        ASSERT_EQ(session.thumbnailTime().has_value(), c.thumbnail.has_value());
        if (c.thumbnail) {
            EXPECT_NEAR(*session.thumbnailTime(), *c.thumbnail, 1e-4);
        }
        EXPECT_EQ(session.keptRange().start, editorTime(c.in));
        EXPECT_EQ(session.keptRange().end(), editorTime(c.effectiveOut));
    }
    EXPECT_EQ(editorTime(1.5), MediaTime(90000, 60000));
}

TEST(CroppedVideoSize, FollowsTheClampedCrop)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::optional<SourceCrop> crop;
        QSizeF size;
    };
    const QList<Case> cases{
        {"no crop", std::nullopt, {1920, 1080}},
        {"centre half", SourceCrop{0.25, 0.25, 0.5, 0.5}, {960, 540}},
        {"wider than what is left", SourceCrop{0.75, 0, 0.5, 1}, {480, 1080}},
        {"no width", SourceCrop{0, 0, 0, 1}, {1.92, 1080}},
        {"infinite", SourceCrop{0, 0, inf, 1}, {1920, 1080}},
        {"not a number", SourceCrop{std::nan(""), 0, 0.5, 0.5}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionRig rig;
        rig->modifyProject([&](EditingProject& p) { p.sourceCrop = c.crop; });
        EXPECT_NEAR(rig->croppedVideoSize().width(), c.size.width(), 1e-9);
        EXPECT_NEAR(rig->croppedVideoSize().height(), c.size.height(), 1e-9);
    }
}

TEST(DisplayName, FollowsTheLocation)
{
    SessionRig rig;
    EditorSession& session = *rig;
    session.setUrl(QStringLiteral("/work/Demo.btlive/recording.mp4"));
    EXPECT_EQ(session.projectDisplayName(), QStringLiteral("Demo"));
    session.setUrl(QStringLiteral("/work/Talk.mov"));
    EXPECT_EQ(session.projectDisplayName(), QStringLiteral("Talk"));
    session.setUrl(std::nullopt);
    EXPECT_EQ(session.projectDisplayName(), std::nullopt);
}

TEST(InspectorTabs, AChangeIsRememberedAndStoredButNeverAnUndoStep)
{
    SessionRig rig;
    EditorSession& session = *rig;

    // Nothing open: only the tab changes.
    session.setInspector(Inspector::cover);
    EXPECT_TRUE(session.recentInspectorTools().isEmpty());
    EXPECT_EQ(session.project().inspectorTool, std::nullopt);

    session.setUrl(QStringLiteral("/work/Demo.btlive/recording.mp4"));
    const quint64 revision = session.editRevision();
    session.setInspector(Inspector::cover); // the tab already shown
    EXPECT_EQ(session.editRevision(), revision);
    EXPECT_FALSE(session.dirty());

    session.setInspector(Inspector::framing);
    EXPECT_EQ(session.project().inspectorTool, QStringLiteral("Bild"));
    EXPECT_TRUE(session.dirty());
    EXPECT_EQ(session.editRevision(), revision + 1);
    EXPECT_TRUE(session.undoStack().isEmpty());

    // Back to the edit group, never visited since the document opened: its first tab.
    session.showInspectorGroup(EditorInspectorGroup::edit);
    EXPECT_EQ(session.inspector(), Inspector::zoom);
    session.setInspector(Inspector::cover);
    session.showInspectorGroup(EditorInspectorGroup::look);
    EXPECT_EQ(session.inspector(), Inspector::framing);
    session.showInspectorGroup(EditorInspectorGroup::edit);
    EXPECT_EQ(session.inspector(), Inspector::cover);
    // The group already shown stays on its tab.
    session.setInspector(Inspector::audio);
    session.showInspectorGroup(EditorInspectorGroup::edit);
    EXPECT_EQ(session.inspector(), Inspector::audio);

    session.showInspectorGroup(EditorInspectorGroup::output);
    EXPECT_EQ(session.inspector(), Inspector::chapters);

    // While a history document is installed the tab is shown only.
    session.setApplyingHistory(true);
    session.setInspector(Inspector::keyboard);
    session.setApplyingHistory(false);
    EXPECT_EQ(session.project().inspectorTool, QStringLiteral("Kapitel"));
    EXPECT_NE(session.recentInspectorTools().value(EditorInspectorGroup::look), Inspector::keyboard);
}

TEST(InspectorTabs, WithoutChaptersTheOutputGroupOpensOnSteps)
{
    EditorSessionServices services;
    services.chaptersAvailable = false;
    SessionRig rig(services);
    rig->showInspectorGroup(EditorInspectorGroup::output);
    EXPECT_EQ(rig->inspector(), Inspector::steps);
}

TEST(PreviewAudio, OnlyARealChangeRebuildsThePreview)
{
    SessionRig rig;
    PreviewAudioPart& audio = AudioFacet(*rig).previewAudio();
    QSignalSpy bypass(&audio, &PreviewAudioPartState::audioBypassChanged);
    struct Case {
        const char* name;
        std::function<void()> write;
        int refreshes;
    };
    const QString one = QStringLiteral("recording-0");
    const QList<Case> cases{
        {"bypass unchanged", [&] { audio.setAudioBypass(false); }, 0},
        {"bypass on", [&] { audio.setAudioBypass(true); }, 1},
        {"solo none again", [&] { audio.setAudioSolo(std::nullopt); }, 0},
        {"solo a track", [&] { audio.setAudioSolo(one); }, 1},
        {"solo the same track", [&] { audio.setAudioSolo(one); }, 0},
        {"solo another track", [&] { audio.setAudioSolo(QStringLiteral("recording-1")); }, 1},
        {"solo none", [&] { audio.setAudioSolo(std::nullopt); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.player->refreshes.clear();
        c.write();
        EXPECT_EQ(rig.player->refreshes, QList<bool>(c.refreshes, false));
    }
    EXPECT_EQ(bypass.count(), 2);
}

} // namespace
} // namespace vido::test
