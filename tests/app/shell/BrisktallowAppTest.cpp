#include "app/shell/BrisktallowApp.h"
#include "app/shell/core/OpenRequests.h"
#include "app/shell/core/SetupPermission.h"
#include "app/shell/IdleServices.h"
#include "platform/settings/SettingsStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// Screen recording granted or not; nothing else is asked.
struct Screen : SetupPermissions {
    bool granted = false;
    bool preflight(SetupPermission p) override { return p == SetupPermission::Screen && granted; }
    QCoro::Task<std::optional<QString>> request(SetupPermission) override { co_return std::nullopt; }
};

struct Services : IdleServices {
    bool working = false;
    bool unsaved = false;
    int saves = 0;
    QStringList launched;
    bool exporting = false;
    bool recording = false;
    int stops = 0;
    const Uuid exportId = Uuid::create();

    bool busy() const override { return working; }
    bool dirty() const override { return unsaved; }
    QCoro::Task<bool> saveAndWait(bool) override
    {
        ++saves;
        co_return true;
    }
    void startUpdates() override { launched.append(QStringLiteral("updates")); }

    QList<ExportEntryState> entries() const override
    {
        return exporting ? QList<ExportEntryState>{{exportId, ExportState::Running, 0.5}} : QList<ExportEntryState>{};
    }
    int activeCount() const override { return exporting ? 1 : 0; }
    void cancel(const Uuid& id) override { exporting = exporting && id != exportId; }
    RecorderActivity activity() const override { return recording ? RecorderActivity::recording : RecorderActivity::idle; }
    QCoro::Task<> stopRecording() override
    {
        ++stops;
        recording = false;
        co_return;
    }
};

class BrisktallowAppTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    Services services;
    BrisktallowApp app{services.services(), services, settings, dir.filePath(QStringLiteral("older.json"))};
    QSignalSpy quits{&app, &BrisktallowApp::quitApproved};
};

TEST_F(BrisktallowAppTest, LaunchShowsOnlyTheLibraryWindow)
{
    app.start(true);
    QCoreApplication::processEvents();
    QStringList visible;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            visible.append(w->objectName());
    EXPECT_EQ(visible, QStringList{QStringLiteral("library")});
    EXPECT_TRUE(services.launched.isEmpty());
}

TEST_F(BrisktallowAppTest, EveryQuitTriggerGoesThroughTheDecision)
{
    app.start(true);
    app.requestQuit(); // what the quit command runs
    EXPECT_EQ(quits.count(), 1);

    emit qApp->lastWindowClosed();
    EXPECT_EQ(quits.count(), 2);

    ::raise(SIGTERM);
    ASSERT_TRUE(quits.wait(5000));
    EXPECT_EQ(quits.count(), 3);
}

// A SIGTERM while the editor works (a rename reloading its preview) shows no
// alert that no one would answer: the application ends once the work is done.
TEST_F(BrisktallowAppTest, ASignalDuringEditorWorkEndsTheApplicationAfterIt)
{
    app.start(true);
    services.working = true;
    ::raise(SIGTERM);
    EXPECT_FALSE(quits.wait(500));
    EXPECT_TRUE(app.delegate().terminationPending());
    EXPECT_EQ(services.saves, 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->isModal()) << w->objectName().toStdString();
    services.working = false;
    ASSERT_TRUE(quits.wait(5000));
    EXPECT_EQ(services.saves, 2);
}

// Nor is anyone there to answer the export's or the take's question: a
// signal cancels the export, stops and keeps the take, and ends.
TEST_F(BrisktallowAppTest, ASignalDuringAnExportAndATakeCancelsTheExportKeepsTheTakeAndEnds)
{
    app.start(true);
    services.exporting = true;
    services.recording = true;
    ::raise(SIGTERM);
    ASSERT_TRUE(quits.wait(5000));
    EXPECT_FALSE(services.exporting);
    EXPECT_EQ(services.stops, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->isModal()) << w->objectName().toStdString();
}

TEST_F(BrisktallowAppTest, UnsavedChangesAreSavedBeforeTheApplicationEnds)
{
    app.start(true);
    services.unsaved = true;
    app.requestQuit();
    EXPECT_EQ(quits.count(), 0);
    EXPECT_TRUE(app.delegate().terminationPending());
    ASSERT_TRUE(quits.wait(5000));
    EXPECT_EQ(services.saves, 2);
}

TEST_F(BrisktallowAppTest, HandedUrlsArePostedInOrder)
{
    QSignalSpy posted(&AppNotifications::shared(), &AppNotifications::openBrisktallowProject);
    const QList<QUrl> urls = {QUrl::fromLocalFile(QStringLiteral("/a/Demo.btlive")),
                              QUrl(QStringLiteral("brisktallow://x"))};
    app.openUrls(urls);
    ASSERT_EQ(posted.count(), 2);
    EXPECT_EQ(posted[0][0].toUrl(), urls[0]);
    EXPECT_EQ(posted[1][0].toUrl(), urls[1]);
}

TEST_F(BrisktallowAppTest, ALaterLaunchReachesTheLibraryWindowEvenWhenItWasClosed)
{
    QList<bool> libraryOpenAtPost;
    QObject::connect(&AppNotifications::shared(), &AppNotifications::openBrisktallowProject, &app, [&](const QUrl&) {
        QWidget* library = app.windows().window(WindowId::library);
        libraryOpenAtPost.append(library && library->isVisible());
    });
    const auto closeLibrary = [&] {
        QWidget* library = app.windows().window(WindowId::library);
        ASSERT_TRUE(library);
        library->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(app.windows().window(WindowId::library));
    };
    app.start(true);
    closeLibrary();
    app.handleLaterLaunch({QStringLiteral("file:///a/Demo.btlive")});
    EXPECT_EQ(libraryOpenAtPost, QList<bool>{true});

    closeLibrary();
    app.handleLaterLaunch({});
    ASSERT_TRUE(app.windows().window(WindowId::library));
    EXPECT_TRUE(app.windows().window(WindowId::library)->isVisible());
    EXPECT_EQ(libraryOpenAtPost.size(), 1);
}

TEST(BrisktallowApp, WelcomeOpensAtLaunchUntilShownAndTheScreenIsAvailable)
{
    struct Case {
        const char* name;
        std::optional<bool> hasShown;
        bool screen;
        bool harness;
        bool opens;
    };
    for (const Case& c : {Case{"first launch", std::nullopt, true, false, true},
                          Case{"shown, no display", true, false, false, true},
                          Case{"shown and granted", true, true, false, false},
                          Case{"under a test harness", std::nullopt, false, true, false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
        if (c.hasShown)
            settings.setBool(QStringLiteral("hasShownWelcome"), *c.hasShown);
        IdleServices idle;
        Screen screen;
        screen.granted = c.screen;
        BrisktallowApp app(idle.services(), idle, settings, dir.filePath(QStringLiteral("older.json")));
        app.start(c.harness, &screen);
        EXPECT_EQ(app.windows().window(WindowId::welcome) != nullptr, c.opens);
    }
}

// Settings that could not be read, or a value of the wrong type read at
// launch, are no silent first launch: the user is told why and under which
// name the old file is kept.
TEST(BrisktallowApp, UnreadableSettingsAreReportedAtLaunch)
{
    struct Case {
        const char* name;
        QByteArray stored;
        bool harness;
    };
    for (const Case& c : {Case{"a damaged file", "{ kaputt", true},
                          Case{"a welcome flag of the wrong type", R"({"hasShownWelcome": "ja"})", false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.stored);
        file.close();
        SettingsStore settings(path);
        IdleServices idle;
        Screen screen;
        screen.granted = true;
        BrisktallowApp app(idle.services(), idle, settings, dir.filePath(QStringLiteral("older.json")));
        app.start(c.harness, &screen);
        ASSERT_TRUE(settings.problem());
        QPointer<QMessageBox> shown;
        const QDeadlineTimer deadline(30000);
        while (!shown && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    shown = box;
        }
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->informativeText(), *settings.problem());
        shown->buttons().first()->click();
        QCoreApplication::processEvents();
    }
}

TEST(BrisktallowApp, CopiesTheOlderSettingsWhenCreated)
{
    QTemporaryDir dir;
    const QString olderPath = dir.filePath(QStringLiteral("older.json"));
    SettingsStore(olderPath).setString(QStringLiteral("recordingFolder"), QStringLiteral("/alt"));
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    IdleServices idle;
    BrisktallowApp app(idle.services(), idle, settings, olderPath);
    EXPECT_EQ(settings.stringValue(QStringLiteral("recordingFolder")), QStringLiteral("/alt"));
}

} // namespace
