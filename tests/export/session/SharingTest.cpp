#include "editor/session/SessionFixture.h"

#include "export/session/ExportFacet.h"
#include "export/session/PlayedExports.h"
#include "export/session/ExportPart.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "privacy/session/PrivacyFacet.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// An open package whose alerts, folder panel and export queue the test plays.
struct Sharing : ::testing::Test, PlayedExports {
    QTemporaryDir dir;
    QString package = dir.filePath(QStringLiteral("Demo.btlive"));
    QString movie = ProjectPackage::recordingURLInPackage(package);
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    int answer = secondButtonResponse;
    QList<Alert> alerts;
    std::function<void()> whileAsking;
    std::unique_ptr<SessionRig> rig;

    Sharing()
    {
        EXPECT_TRUE(QDir().mkpath(package));
        EXPECT_TRUE(QFile::copy(fixturePath(Fixture::rotated), movie));
        ProjectMetadata::save(EditingProject(), movie);

        folder = dir.filePath(QStringLiteral("Ziel"));
        EditorSessionServices services = exportServices(settings);
        services.confirmOnWindow = [this](Alert alert) -> QCoro::Task<int> {
            alerts.append(alert);
            if (whileAsking)
                whileAsking();
            const int given = answer;
            co_return given;
        };
        rig = std::make_unique<SessionRig>(services);
        installPart(session());
        QCoro::waitFor(session().open(package));
    }

    EditorSession& session() { return **rig; }
    ExportPart& exports() { return SessionFacet(session()).part<ExportPart>(); }
    void setFindings(int count)
    {
        session().modifyProject([&](EditingProject& p) {
            p.privacyReview = PrivacyReview{.suggestions = QList<PrivacyFinding>(count)};
        });
    }
    bool enqueue(QList<ExportVariant> variants = {}, bool gif = false)
    {
        return QCoro::waitFor(exports().enqueueExports(std::move(variants), gif));
    }
    QStringList names(qsizetype call = 0) const
    {
        QStringList list;
        for (const ExportRequest& request : queued.value(call))
            list.append(QFileInfo(request.destination).fileName());
        return list;
    }
};

TEST_F(Sharing, PrivacyFindingsAskBeforeSharing)
{
    struct Case {
        int findings;
        bool forCopy;
        int answer;
        bool goesOn;
        const char* message; // none: no alert
    };
    const Case cases[] = {
        {0, false, firstButtonResponse, true, nullptr},
        {1, false, secondButtonResponse, true, "1 möglicher sensibler Fund ist ungeprüft"},
        {2, true, secondButtonResponse, true, "2 mögliche sensible Funde sind ungeprüft"},
        {2, false, secondButtonResponse + 1, false, "2 mögliche sensible Funde sind ungeprüft"},
        {1, true, -1001, false, "1 möglicher sensibler Fund ist ungeprüft"},
    };
    for (const Case& c : cases) {
        setFindings(c.findings);
        alerts.clear();
        answer = c.answer;
        EXPECT_EQ(QCoro::waitFor(exports().confirmPrivacyBeforeSharing(c.forCopy)), c.goesOn) << c.findings;
        ASSERT_EQ(alerts.size(), c.message ? 1 : 0) << c.findings;
        if (!c.message)
            continue;
        EXPECT_EQ(alerts[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(alerts[0].informativeText, c.forCopy ? "Eine Projektkopie enthält die Originalaufnahme."
                                                       : "Prüfe die Vorschläge, bevor du das Video weitergibst.");
        EXPECT_EQ(alerts[0].buttons,
                  (QStringList{"Jetzt prüfen", c.forCopy ? "Trotzdem teilen" : "Trotzdem exportieren", "Abbrechen"}));
    }
    EXPECT_EQ(PrivacyFacet(session()).showPrivacyRequest(), 0);
}

TEST_F(Sharing, ReviewingNowClosesTheExportSheetAndAsksForTheReviewAlsoFromTheCopy)
{
    setFindings(1);
    answer = firstButtonResponse;
    for (const bool forCopy : {false, true}) {
        exports().setShowingExport(true);
        EXPECT_FALSE(QCoro::waitFor(exports().confirmPrivacyBeforeSharing(forCopy)));
        EXPECT_FALSE(exports().showingExport());
    }
    EXPECT_EQ(PrivacyFacet(session()).showPrivacyRequest(), 2);
    EXPECT_FALSE(enqueue());
    EXPECT_TRUE(panels.isEmpty());
}

TEST_F(Sharing, OneExportOfThePreviewedAspectKeepsTheClipboardChoice)
{
    exports().modifyExportSettings([](VideoExportSettings& s) {
        s.copyFile = true;
        s.format = VideoExportSettings::Format::h264;
    });
    ExportFacet(session()).setActiveExportAspect(ExportAspect::wide);
    exports().modifyVariantConfigurations(
        [](QList<ExportVariant>& list) { list[0].codec = VideoExportSettings::Format::h264; });
    ASSERT_TRUE(enqueue());
    EXPECT_EQ(names(), QStringList{"Demo_16x9.mp4"});
    EXPECT_EQ(queuedMovies, QStringList{movie});
    const ExportRequest& request = queued[0][0];
    EXPECT_TRUE(request.settings.copyFile);
    EXPECT_EQ(request.range, session().keptRange());
    ASSERT_TRUE(request.project.framing);
    EXPECT_EQ(request.project.framing->aspect, VideoFramingAspect::wide);
    EXPECT_FALSE(request.audio);
    EXPECT_EQ(session().status(), "Export eingereiht.");

    // The folder starts beside the package, then where the last export went.
    ExportFacet(session()).setActiveExportAspect(std::nullopt);
    ASSERT_TRUE(enqueue());
    EXPECT_EQ(names(1), QStringList{"Demo_Original.mp4"});
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(QDir(panels[0].first), QDir(dir.path()));
    EXPECT_EQ(panels[0].second, "Wähle einen Zielordner für den Export.");
    EXPECT_EQ(panels[1].first, *folder);
    EXPECT_EQ(settings.stringValue("exportFolder"), *folder);
}

TEST_F(Sharing, ABatchQueuesTheEnabledVariantsAndTheGifFromOneMovie)
{
    exports().modifyExportSettings([](VideoExportSettings& s) {
        s.copyFile = true;
        s.captionFile = CaptionFile::srt;
        s.fps = 30;
    });
    exports().setGifAspect(ExportAspect::square);
    exports().setGifShortEdge(480);
    QList<ExportVariant> variants = defaultExportVariants();
    variants[1].enabled = false;
    variants[3].codec = VideoExportSettings::Format::proRes422;
    ASSERT_TRUE(enqueue(variants, true));
    EXPECT_EQ(names(), (QStringList{"Demo_16x9.mp4", "Demo_1x1.mp4", "Demo_4x5.mov", "Demo_1x1.gif"}));
    EXPECT_EQ(session().status(), "4 Exporte eingereiht.");
    for (const ExportRequest& request : queued[0]) {
        EXPECT_FALSE(request.settings.copyFile);
        EXPECT_EQ(request.settings.fps, 30);
        EXPECT_EQ(request.range, queued[0][0].range);
    }
    const VideoExportSettings& gif = queued[0][3].settings;
    EXPECT_EQ(gif.format, VideoExportSettings::Format::gif);
    EXPECT_EQ(gif.shortEdge, 480);
    EXPECT_FALSE(gif.captionFile);
    EXPECT_EQ(queued[0][0].settings.captionFile, CaptionFile::srt);

    // All variants off: the GIF alone.
    for (ExportVariant& variant : variants)
        variant.enabled = false;
    ASSERT_TRUE(enqueue(variants, true));
    EXPECT_EQ(names(1), QStringList{"Demo_1x1.gif"});
    EXPECT_EQ(session().status(), "Export eingereiht.");

    // Nothing at all: the folder is still asked for and kept, nothing queued.
    folder = dir.filePath(QStringLiteral("Anderswo"));
    EXPECT_FALSE(enqueue(variants, false));
    EXPECT_EQ(queued.size(), 2);
    EXPECT_EQ(settings.stringValue("exportFolder"), *folder);
}

TEST_F(Sharing, RefusalsQueueNothing)
{
    // A cancelled panel.
    folder.reset();
    EXPECT_FALSE(enqueue());
    EXPECT_EQ(panels.size(), 1);
    folder = dir.filePath(QStringLiteral("Ziel"));

    // A declined warning, and another project opened while it was shown.
    setFindings(1);
    answer = secondButtonResponse + 1;
    EXPECT_FALSE(enqueue());
    answer = secondButtonResponse;
    const QString other = dir.filePath(QStringLiteral("Andere.mp4"));
    ASSERT_TRUE(QFile::copy(fixturePath(Fixture::rotated), other));
    whileAsking = [&] { session().setUrl(other); };
    EXPECT_FALSE(enqueue());
    whileAsking = nullptr;
    QCoro::waitFor(session().open(package));

    // An empty output.
    session().modifyProject([](EditingProject& p) {
        p.privacyReview.reset();
        p.inPoint = 0.5;
        p.outPoint = 0.5;
    });
    EXPECT_FALSE(enqueue());
    EXPECT_EQ(panels.size(), 1);
    EXPECT_TRUE(queued.isEmpty());
}

} // namespace
} // namespace vido::test
