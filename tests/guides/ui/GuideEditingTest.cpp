#include "GuideViewsFixture.h"
#include "guides/session/GuideEditing.h"
#include "guides/export/GuideExportRun.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/FrameGrabber.h"
#include "support/media/MediaFixtures.h"

#include <QProcess>
#include <QRegularExpression>

using namespace vido;
using namespace vido::test;

namespace {

// What the scripted desktop was asked and answers.
struct Desktop {
    bool privacy = true;
    std::optional<QString> saved;
    std::optional<QString> folder;
    QStringList asked;
    QStringList revealed;
    QList<std::pair<GuideFormat, QString>> written;
    std::optional<DemoLink> link;
    std::optional<QString> failure;
    std::function<void()> duringPrivacy;
};

GuideEditing::Services scripted(Desktop& desktop)
{
    return {.confirmPrivacy = [&desktop]() -> QCoro::Task<bool> {
                if (desktop.duringPrivacy)
                    desktop.duringPrivacy();
                co_return desktop.privacy;
            },
            .savePanel = [&desktop](QString folder, QString name) -> QCoro::Task<std::optional<QString>> {
                desktop.asked.append(folder + QStringLiteral(" | ") + name);
                // A copy: GCC moves from a named member in co_return.
                co_return std::optional<QString>(desktop.saved);
            },
            .folderPanel = [&desktop](QString folder) -> QCoro::Task<std::optional<QString>> {
                desktop.asked.append(folder);
                co_return std::optional<QString>(desktop.folder);
            },
            .reveal = [&desktop](const QString& path) { desktop.revealed.append(path); },
            .write = [&desktop](GuideFormat format, const GuideContent&, const EditingProject&, const QString&,
                                const QString& destination, const std::optional<DemoLink>& link) {
                if (desktop.failure)
                    throw GuideExportError(GuideExportError::Kind::image);
                desktop.written.append({format, destination});
                desktop.link = link;
            }};
}

struct GuideEditingTest : GuideViews {
    Desktop desktop;
    GuideEditing editing{session, scripted(desktop)};

    Uuid id(int index) const { return editing.currentRows().value(index).id; }

    void runExport()
    {
        bool finished = false;
        [](GuideEditing& editing, bool& finished) -> QCoro::Task<> {
            co_await editing.exportGuide();
            finished = true;
        }(editing, finished);
        ASSERT_TRUE(settle([&] { return finished; }));
    }
};

} // namespace

TEST_F(GuideEditingTest, EmptyProjectsShowNothingAndWriteNothing)
{
    installChanged([](EditingProject& p) {
        p.steps.reset();
        p.guide.reset();
    });
    EXPECT_TRUE(editing.currentRows().isEmpty());
    EXPECT_FALSE(editing.canExport());
    editing.storeRows({});
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_FALSE(session.project().guide);
}

TEST_F(GuideEditingTest, DeletingEveryRowKeepsAnEmptyGuideUntilUndone)
{
    const QList<GuideRow> built = editing.currentRows();
    ASSERT_EQ(built.size(), 4);
    // Rows built from the steps keep their ids.
    EXPECT_EQ(editing.currentRows(), built);
    for (const GuideRow& row : built)
        editing.remove(row.id);
    EXPECT_EQ(session.undoStack().size(), 4);
    ASSERT_TRUE(session.project().guide);
    EXPECT_TRUE(editing.currentRows().isEmpty());
    EXPECT_FALSE(editing.canExport());
    session.undo();
    EXPECT_EQ(editing.currentRows().size(), 1);
}

TEST_F(GuideEditingTest, RowControlsAreEnabledAsTheNeighboursAllow)
{
    // The application's heading, then three steps.
    ASSERT_TRUE(editing.currentRows()[0].heading);
    EXPECT_FALSE(editing.canMoveUp(0));
    EXPECT_TRUE(editing.canMoveUp(1));
    EXPECT_TRUE(editing.canMoveDown(2));
    EXPECT_FALSE(editing.canMoveDown(3));
    struct Merge {
        qsizetype index;
        bool allowed;
    };
    for (const Merge m : {Merge{0, false}, Merge{1, true}, Merge{2, true}, Merge{3, false}})
        EXPECT_EQ(editing.canMerge(m.index), m.allowed) << m.index;

    // Moving past the end writes nothing; a move is one edit.
    editing.move(id(3), 1);
    EXPECT_TRUE(session.undoStack().isEmpty());
    editing.move(id(1), -1);
    EXPECT_FALSE(editing.currentRows()[0].heading);
    EXPECT_EQ(session.undoStack().size(), 1);
}

TEST_F(GuideEditingTest, DraftsStayDraftsUntilCommittedEachAsOneEdit)
{
    const Uuid first = id(1), second = id(2);
    editing.setDraft(first, QStringLiteral("Lege den Ordner „Neu“ an."));
    editing.setDraft(second, QStringLiteral("Zeile eins"));
    EXPECT_TRUE(session.undoStack().isEmpty());

    // The split dialog starts from the draft; without a line feed the second part is empty.
    EXPECT_EQ(editing.splitTexts(second), std::make_pair(QStringLiteral("Zeile eins"), QString()));
    editing.setDraft(second, QStringLiteral("Zeile eins\nZeile zwei\ndrei"));
    EXPECT_EQ(editing.splitTexts(second),
              std::make_pair(QStringLiteral("Zeile eins"), QStringLiteral("Zeile zwei\ndrei")));

    // Undo while a draft is open takes back the earlier edit; the draft stays shown.
    editing.setMarker(id(3), GuideRow::Marker::element);
    session.undo();
    EXPECT_EQ(editing.shownText(editing.currentRows()[1]), QStringLiteral("Lege den Ordner „Neu“ an."));

    editing.commitDrafts();
    EXPECT_EQ(session.undoStack().size(), 2);
    EXPECT_EQ(editing.currentRows()[1].text, QStringLiteral("Lege den Ordner „Neu“ an."));
    EXPECT_TRUE(editing.textDrafts().isEmpty());

    // Splitting drops the draft of the split row.
    editing.setDraft(first, QStringLiteral("verworfen"));
    editing.split(first, QStringLiteral("Erst"), QStringLiteral("Dann"));
    EXPECT_FALSE(editing.hasDraft(first));
    EXPECT_EQ(editing.currentRows()[1].text, QStringLiteral("Erst"));
    EXPECT_EQ(editing.currentRows()[2].text, QStringLiteral("Dann"));
}

TEST_F(GuideEditingTest, ADraggedImageTimeIsWrittenOnceOnRelease)
{
    const Uuid row = id(1);
    editing.beginDrag(row);
    for (double t : {2.0, 2.2, 2.4, 3.1})
        editing.setImageTime(row, t);
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_EQ(editing.imageDraft(row), 3.1);
    editing.endDrag(row);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(editing.currentRows()[1].imageTime, 3.1);
    EXPECT_FALSE(editing.imageDraft(row));
    // A key step writes at once.
    editing.setImageTime(row, 3.2);
    EXPECT_EQ(session.undoStack().size(), 2);
    editing.resetImageTime(row);
    EXPECT_FALSE(editing.currentRows()[1].imageTime);
}

TEST_F(GuideEditingTest, TitlesComeFromTheChaptersElseThePackage)
{
    EXPECT_EQ(editing.documentTitle(), QStringLiteral("Demo"));
    EXPECT_EQ(editing.content().title, QStringLiteral("Demo"));
    installChanged([](EditingProject& p) {
        p.chapters.emplace();
        p.chapters->titles = {QString(), QStringLiteral("Ordner anlegen")};
    });
    EXPECT_EQ(editing.content().title, QStringLiteral("Ordner anlegen"));
    session.setUrl(std::optional<QString>());
    EXPECT_EQ(editing.documentTitle(), QStringLiteral("Anleitung"));
}

TEST_F(GuideEditingTest, ExportChecksTheLinkAndProposesNames)
{
    struct Case {
        GuideFormat format;
        QString address;
        QString label;
        bool written;
        std::optional<DemoLink> link;
    };
    const QList<Case> cases{
        {GuideFormat::demo, QStringLiteral(" https://example.com/kurs \n"), QStringLiteral(" Zum Kurs "), true,
         DemoLink{QStringLiteral("https://example.com/kurs"), QStringLiteral("Zum Kurs")}},
        {GuideFormat::demo, QStringLiteral("example.com"), {}, false, std::nullopt},
        {GuideFormat::demo, QStringLiteral("ftp://example.com"), {}, false, std::nullopt},
        {GuideFormat::demo, QStringLiteral("https://"), {}, false, std::nullopt},
        {GuideFormat::demo, QStringLiteral("https://user:pw@example.com"), {}, false, std::nullopt},
        // A label without an address is ignored.
        {GuideFormat::demo, QStringLiteral("  "), QStringLiteral("Zum Kurs"), true, std::nullopt},
        // Other formats take no link at all.
        {GuideFormat::pdf, QStringLiteral("nonsense"), {}, true, std::nullopt},
    };
    desktop.saved = QStringLiteral("/tmp/out");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        desktop.written.clear();
        desktop.link.reset();
        editing.setOutput(c.format);
        editing.setLink(c.address, c.label);
        runExport();
        EXPECT_EQ(editing.message().toStdString(),
                  (c.written ? GuideExport::title(c.format) + QStringLiteral(" gespeichert.") : GuideEditing::invalidLinkMessage)
                      .toStdString());
        EXPECT_EQ(desktop.written.size(), c.written ? 1 : 0);
        EXPECT_EQ(desktop.link, c.link);
    }
    EXPECT_EQ(desktop.revealed.size(), 3);
    EXPECT_EQ(desktop.asked.first(), QStringLiteral("/projects | Demo-Demo.html"));
    EXPECT_EQ(desktop.asked.last(), QStringLiteral("/projects | Demo.pdf"));

    // The demo folder is a new folder inside the chosen one.
    editing.setOutput(GuideFormat::embed);
    editing.setLink({}, {});
    desktop.folder = QStringLiteral("/tmp/web");
    runExport();
    ASSERT_EQ(desktop.written.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^/tmp/web/Demo-Demo-[0-9A-F]{6}$")).match(desktop.written.last().second).hasMatch())
        << desktop.written.last().second.toStdString();
}

TEST_F(GuideEditingTest, ExportStoresDraftsAsOneEditAndStopsWhenAsked)
{
    desktop.saved = QStringLiteral("/tmp/out.pdf");
    editing.setDraft(id(0), QStringLiteral("Eins"));
    editing.setDraft(id(1), QStringLiteral("Zwei"));
    // Declined privacy: nothing written, drafts kept.
    desktop.privacy = false;
    runExport();
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_EQ(editing.textDrafts().size(), 2);
    // Another project opened while asked: nothing either.
    desktop.privacy = true;
    desktop.duringPrivacy = [&] { session.setUrl(QStringLiteral("/projects/Andere.btlive/recording.mp4")); };
    runExport();
    EXPECT_TRUE(desktop.written.isEmpty());
    session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
    desktop.duringPrivacy = {};

    runExport();
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(editing.currentRows()[0].text, QStringLiteral("Eins"));
    EXPECT_EQ(editing.currentRows()[1].text, QStringLiteral("Zwei"));
    EXPECT_EQ(desktop.revealed, QStringList{QStringLiteral("/tmp/out.pdf")});
    EXPECT_FALSE(editing.exporting());

    // The writer's own error is the status line; nothing is revealed.
    desktop.failure = QStringLiteral("ja");
    runExport();
    EXPECT_EQ(editing.message(), GuideExportError(GuideExportError::Kind::image).message());
    EXPECT_EQ(desktop.revealed.size(), 1);

    // A guide of headings only cannot be exported.
    QList<GuideRow> rows = editing.currentRows();
    for (GuideRow& row : rows)
        row.heading = true;
    editing.storeRows(rows);
    EXPECT_FALSE(editing.canExport());
}

TEST_F(GuideEditingTest, ARealPdfCarriesTheEditedSentence)
{
    const QString folder = freshScratchFolder(QStringLiteral("guide-editing-pdf"));
    session.setUrl(fixturePath(Fixture::barcode60));
    session.setDuration(3);
    desktop.saved = folder + QStringLiteral("/Anleitung.pdf");
    GuideEditing::Services services = scripted(desktop);
    services.write = [](GuideFormat format, const GuideContent& content, const EditingProject& project,
                        const QString& movie, const QString& destination, const std::optional<DemoLink>& link) {
        const media::FFmpegFrameGrabber grabber;
        GuideExport::run(format, content, project, movie, destination, FileSystem::real(), grabber, link);
    };
    GuideEditing writing(session, services);
    writing.setDraft(writing.currentRows()[1].id, QStringLiteral("Öffne den Ordner „Projekte“."));
    bool finished = false;
    [](GuideEditing& editing, bool& finished) -> QCoro::Task<> {
        co_await editing.exportGuide();
        finished = true;
    }(writing, finished);
    ASSERT_TRUE(settle([&] { return finished; }));
    EXPECT_EQ(writing.message(), QStringLiteral("PDF gespeichert."));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {desktop.saved.value(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("1. Öffne den Ordner „Projekte“.")));
}
