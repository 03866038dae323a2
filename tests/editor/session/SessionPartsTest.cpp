#include "editor/session/SessionFixture.h"

#include "model/ProjectPackage.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// Writes down what the session told it, in order.
class RecordingPart final : public SessionPart {
public:
    explicit RecordingPart(SessionFacet host)
        : host_(host)
    {
        ++made;
    }

    void documentClosing() override { heard.append(QStringLiteral("closing %1").arg(host_.url().value_or(QString()))); }
    void documentOpened() override { heard.append(QStringLiteral("opened %1").arg(int(host_.canUndo()))); }
    void historyApplied() override { heard.append(QStringLiteral("history")); }
    void projectWritten(const EditingProject& previous) override
    {
        heard.append(QStringLiteral("written %1 after %2").arg(host_.project().inPoint).arg(previous.inPoint));
    }
    bool analysing() const override { return running; }
    bool placementDrawn(const Placement& placement, const QRectF& rect) override
    {
        heard.append(QStringLiteral("drawn %1").arg(rect.width()));
        return placement.kind == Placement::Kind::cover;
    }

    static inline int made = 0;
    QStringList heard;
    bool running = false;

private:
    SessionFacet host_;
};

// Another subsystem's part; it hears the session's moments after the first.
class LaterPart final : public SessionPart {
public:
    explicit LaterPart(SessionFacet) {}
    bool placementDrawn(const Placement&, const QRectF&) override
    {
        ++drawn;
        return true;
    }
    int drawn = 0;
};

TEST(SessionParts, EachTypeIsMadeOnceOnFirstUseAndHearsEditsHistoryAndAnalysis)
{
    RecordingPart::made = 0;
    SessionRig rig;
    EditorSession& session = *rig;
    const SessionFacet host(session);
    session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
    session.setDuration(10);
    EXPECT_EQ(RecordingPart::made, 0);

    RecordingPart& part = host.part<RecordingPart>();
    EXPECT_EQ(&host.part<RecordingPart>(), &part);
    EXPECT_EQ(&SessionFacet(session).part<RecordingPart>(), &part);
    EXPECT_EQ(RecordingPart::made, 1);

    session.modifyProject([](EditingProject& p) { p.inPoint = 2; });
    session.undo();
    EXPECT_EQ(part.heard, (QStringList{u"written 2 after 0"_qs, u"written 0 after 2"_qs, u"history"_qs}));

    EXPECT_FALSE(session.analysing());
    part.running = true;
    EXPECT_TRUE(session.analysing());
}

TEST(SessionParts, APlacementTheSessionDoesNotPlaceGoesToThePartsUntilOneTakesIt)
{
    SessionRig rig;
    EditorSession& session = *rig;
    const SessionFacet host(session);
    session.setDuration(10);
    RecordingPart& first = host.part<RecordingPart>();
    LaterPart& later = host.part<LaterPart>();

    session.setPlacement(Placement::cover());
    session.commitPlacement({0.1, 0.1, 0.5, 0.5});
    EXPECT_EQ(first.heard, QStringList{u"drawn 0.5"_qs});
    EXPECT_EQ(later.drawn, 0);

    session.setPlacement(Placement::coverKeyframe(Uuid::create(), 1));
    session.commitPlacement({0.1, 0.1, 0.25, 0.5});
    EXPECT_EQ(first.heard, (QStringList{u"drawn 0.5"_qs, u"drawn 0.25"_qs}));
    EXPECT_EQ(later.drawn, 1);

    // A crop is the session's own.
    session.setPlacement(Placement::crop());
    session.commitPlacement({0.1, 0.1, 0.2, 0.2});
    EXPECT_EQ(first.heard.filter(u"drawn"_qs).size(), 2);
    EXPECT_EQ(later.drawn, 1);
}

TEST(SessionParts, OpeningADocumentClosesTheOldOneFirstAndOpensOnceItsHistoryIsEmpty)
{
    QTemporaryDir dir;
    const QString package = dir.filePath(u"Demo.btlive"_qs);
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    ASSERT_TRUE(QDir().mkpath(package));
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::barcode60), movie));
    ProjectMetadata::save(EditingProject(), movie);
    SessionRig rig;
    EditorSession& session = *rig;
    session.setUrl(u"/projects/Old.btlive/recording.mp4"_qs);
    RecordingPart& part = SessionFacet(session).part<RecordingPart>();

    QCoro::waitFor(session.open(package));

    ASSERT_EQ(session.url(), movie);
    ASSERT_GE(part.heard.size(), 2);
    EXPECT_EQ(part.heard.first(), u"closing /projects/Old.btlive/recording.mp4"_qs);
    EXPECT_EQ(part.heard.last(), u"opened 0"_qs);
}

} // namespace
} // namespace vido::test
