#include "annotations/session/AnnotationSession.h"

#include "annotations/AnnotationResolution.h"
#include "base/JsonWriter.h"
#include "editor/session/SessionEditFixture.h"
#include "platform/desktop/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

using Kind = Annotation::Kind;

Annotation stored(double start, Kind kind = Kind::arrow)
{
    Annotation a;
    a.kind = kind;
    a.start = start;
    a.duration = 1;
    a.points = {{0.2, 0.2}, {0.4, 0.4}};
    return a;
}

struct AnnotationSession : SessionEdits {
    AnnotationSession()
    {
        session.setDuration(30);
        installChanged([](EditingProject& p) { p.outPoint = 30; });
    }

    AnnotationFacet annotations{session};

    QSet<Uuid> ids(const QList<Annotation>& list, qsizetype from = 0)
    {
        QSet<Uuid> result;
        for (qsizetype i = from; i < list.size(); ++i)
            result.insert(list[i].id);
        return result;
    }
};

TEST_F(AnnotationSession, EachOperationWritesSelectsAndDropsTheToolAsItsRowSays)
{
    const Annotation a = stored(1), b = stored(4);
    enum class Selection { newest, same, empty, onlyA };
    struct Case {
        const char* name;
        std::function<void(EditorSession&)> run;
        int undoEntries;
        Selection selection;
        bool toolKept;
    };
    const QList<Case> cases{
        {"add", [](EditorSession& s) { addAnnotation(s, Kind::arrow, {{0.1, 0.1}, {0.3, 0.3}}); }, 1, Selection::newest,
         false},
        {"select", [&](EditorSession& s) { selectAnnotation(s, a.id, false); }, 0, Selection::onlyA, false},
        {"update that changes", [&](EditorSession& s) { updateAnnotations(s, {b.id}, [](Annotation& x) { x.duration = 3; }); },
         1, Selection::same, true},
        {"update that changes nothing",
         [&](EditorSession& s) { updateAnnotations(s, {b.id}, [](Annotation& x) { x.duration = 1; }); }, 0,
         Selection::same, true},
        {"delete", [](EditorSession& s) { deleteSelectedAnnotations(s); }, 1, Selection::empty, true},
        {"delete with nothing selected",
         [](EditorSession& s) {
             AnnotationFacet(s).setSelectedAnnotationIDs({});
             deleteSelectedAnnotations(s);
         },
         0, Selection::empty, true},
        {"duplicate", [](EditorSession& s) { pasteAnnotations(s, true); }, 1, Selection::newest, true},
    };
    for (const Case& c : cases) {
        installChanged([&](EditingProject& p) { p.annotations = QList<Annotation>{a, b}; });
        annotations.setSelectedAnnotationIDs({b.id});
        annotations.setAnnotationTool(Kind::ellipse);
        c.run(session);
        const QList<Annotation> after = session.project().annotations.value_or(QList<Annotation>{});
        EXPECT_EQ(session.undoStack().size(), c.undoEntries) << c.name;
        switch (c.selection) {
        case Selection::newest: EXPECT_EQ(annotations.selectedAnnotationIDs(), ids(after, 2)) << c.name; break;
        case Selection::same: EXPECT_EQ(annotations.selectedAnnotationIDs(), QSet<Uuid>{b.id}) << c.name; break;
        case Selection::empty: EXPECT_TRUE(annotations.selectedAnnotationIDs().isEmpty()) << c.name; break;
        case Selection::onlyA: EXPECT_EQ(annotations.selectedAnnotationIDs(), QSet<Uuid>{a.id}) << c.name; break;
        }
        EXPECT_EQ(annotations.annotationTool().has_value(), c.toolKept) << c.name;
    }
}

TEST_F(AnnotationSession, AnotherMovieDropsTheToolAndTheSelection)
{
    const auto pickTool = [&] {
        annotations.setAnnotationTool(Kind::arrow);
        annotations.setSelectedAnnotationIDs({Uuid::create()});
    };
    session.setUrl(QStringLiteral("/work/Demo.btlive/recording.mp4"));
    pickTool();
    session.setUrl(QStringLiteral("/work/Demo.btlive/recording.mp4"));
    EXPECT_EQ(annotations.annotationTool(), Kind::arrow);
    EXPECT_EQ(annotations.selectedAnnotationIDs().size(), 1);

    session.setUrl(QStringLiteral("/work/Talk.mov"));
    EXPECT_EQ(annotations.annotationTool(), std::nullopt);
    EXPECT_TRUE(annotations.selectedAnnotationIDs().isEmpty());

    pickTool();
    session.setUrl(std::nullopt);
    EXPECT_EQ(annotations.annotationTool(), std::nullopt);
}

TEST_F(AnnotationSession, AGestureOfThirtyUpdatesIsOneUndoEntry)
{
    const Annotation a = stored(1);
    installChanged([&](EditingProject& p) { p.annotations = QList<Annotation>{a}; });
    session.setEffectGestureActive(true);
    for (int i = 1; i <= 30; ++i)
        updateAnnotations(session, {a.id}, [i](Annotation& x) { x.duration = 1 + i * 0.1; });
    session.setEffectGestureActive(false);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_NEAR(session.project().annotations->first().duration, 4, 1e-9);
    session.undo();
    EXPECT_EQ(session.project().annotations->first().duration, 1);
}

TEST_F(AnnotationSession, StepMarkersComeFromAllClicksOrARangeAndOnlyOnce)
{
    const auto withClicks = [](EditingProject& p) {
        p.clicks = {{1, 0.2, 0.2, std::nullopt}, {3, 1.02, 0.5, std::nullopt}, {5, 0.6, 0.6, true}};
    };
    installChanged(withClicks);
    addStepMarkers(session, OutputRange{2, 5});
    ASSERT_EQ(session.project().annotations->size(), 1);
    EXPECT_EQ(session.project().annotations->first().start, 3);
    EXPECT_EQ(session.project().annotations->first().points.first().x, 1);
    EXPECT_EQ(annotations.selectedAnnotationIDs(), ids(*session.project().annotations));

    addStepMarkers(session);
    ASSERT_EQ(session.project().annotations->size(), 3);
    EXPECT_EQ(annotations.selectedAnnotationIDs(), ids(*session.project().annotations, 1));
    EXPECT_EQ(session.undoStack().size(), 2);
    QList<int> numbers;
    for (const Annotation& r : resolvedAnnotations(session))
        numbers.append(r.number.value_or(0));
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3}));

    addStepMarkers(session);
    EXPECT_EQ(session.undoStack().size(), 2);
}

// The display's clipboard as another program reads it.
QByteArray readWithXclip(const QString& type)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                          type, QStringLiteral("-o")});
    spinUntil([&] { return xclip.state() == QProcess::NotRunning; });
    return xclip.readAllStandardOutput();
}

TEST_F(AnnotationSession, CopiedAnnotationsReachOtherProgramsAndPasteAtThePlayhead)
{
    const Annotation a = stored(2), b = stored(3.5, Kind::ellipse), c = stored(6, Kind::callout);
    installChanged([&](EditingProject& p) { p.annotations = QList<Annotation>{c, a, b}; });
    Clipboard::copyFile(QStringLiteral("/tmp/old.mp4"));
    annotations.setSelectedAnnotationIDs({a.id, b.id, c.id});
    copySelectedAnnotations(session);

    const QString type = QString::fromLatin1(annotationMimeType);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{type});
    json::Writer writer;
    writer.write(resolvedAnnotations(session));
    EXPECT_EQ(readWithXclip(type), writer.takeBytes());

    session.setPosition(20);
    pasteAnnotations(session, false);
    const QList<Annotation> after = *session.project().annotations;
    ASSERT_EQ(after.size(), 6);
    QList<double> starts;
    for (qsizetype i = 3; i < 6; ++i) {
        starts.append(after[i].start);
        EXPECT_FALSE(after[i].clickID);
    }
    EXPECT_EQ(starts, (QList<double>{20, 21.5, 24}));
    EXPECT_EQ(annotations.selectedAnnotationIDs(), ids(after, 3));
    EXPECT_EQ(session.undoStack().size(), 1);
}

TEST_F(AnnotationSession, CopyOfNothingRenderedAndBadClipboardDataChangeNothing)
{
    const QString type = QString::fromLatin1(annotationMimeType);
    Annotation cutAway = stored(1, Kind::step);
    cutAway.clickID = Uuid::create(); // bound to a click that does not exist
    installChanged([&](EditingProject& p) { p.annotations = QList<Annotation>{cutAway}; });
    Clipboard::setData(type, "[]");
    annotations.setSelectedAnnotationIDs({cutAway.id});
    copySelectedAnnotations(session);
    EXPECT_EQ(Clipboard::data(type), "[]");

    QByteArray huge = "[" + QByteArray(999'998, ' ') + "]";
    ASSERT_EQ(huge.size(), 1'000'000);
    json::Writer writer;
    writer.write(QList<Annotation>{stored(1)});
    const QByteArray withoutStyle = writer.takeBytes().replace("\"style\"", "\"stile\"");
    for (const QByteArray& held : {huge, withoutStyle}) {
        const EditingProject before = session.project();
        Clipboard::setData(type, held);
        pasteAnnotations(session, false);
        expectUntouched(before);
        EXPECT_EQ(annotations.selectedAnnotationIDs(), QSet<Uuid>{cutAway.id});
    }
}

} // namespace
} // namespace vido::test
