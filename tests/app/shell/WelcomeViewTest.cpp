#include "app/shell/core/ShellFakes.h"
#include "app/shell/core/WelcomeProjects.h"
#include "app/shell/core/WindowSpecs.h"
#include "app/shell/WelcomeView.h"
#include "base/Error.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/BriskButton.h"

#include <QCoroSignal>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::testing;

namespace {

class FakePermissions : public QObject, public SetupPermissions {
    Q_OBJECT
public:
    QSet<SetupPermission> granted;
    QList<SetupPermission> asked;
    QList<SetupPermission> requested;
    std::optional<QString> answer;
    bool hold = false;

    bool preflight(SetupPermission p) override
    {
        asked.append(p);
        return granted.contains(p);
    }
    QCoro::Task<std::optional<QString>> request(SetupPermission p) override
    {
        requested.append(p);
        if (hold)
            co_await qCoro(this, &FakePermissions::released);
        co_return answer;
    }

signals:
    void released();
};

class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

class WelcomeViewTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    FakeEditor editor;
    FakePermissions permissions;
    QStringList windows;
    Gate sampleGate;
    bool holdSample = false;
    std::optional<QString> sampleFailure;
    int samples = 0;

    WelcomeView::Services services()
    {
        return {editor, permissions, settings, [this](WindowId id) { windows.append(windowSpec(id).name); },
                [this]() -> QCoro::Task<QString> {
                    ++samples;
                    if (holdSample)
                        co_await qCoro(&sampleGate, &Gate::opened);
                    if (sampleFailure)
                        throw Error(*sampleFailure);
                    co_return dir.filePath(QStringLiteral("Kopie %1/Beispielprojekt.btlive").arg(samples));
                }};
    }

    static QStringList visibleRequestButtons(const WelcomeView& view)
    {
        QStringList shown;
        for (BriskButton* button : view.findChildren<BriskButton*>())
            if (button->text() == QStringLiteral("Freigeben") && button->isVisibleTo(&view))
                shown.append(button->accessibleDescription());
        return shown;
    }
    static int visibleTexts(const WelcomeView& view, const QString& text)
    {
        int count = 0;
        for (QLabel* label : view.findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(&view))
                ++count;
        return count;
    }
    static BriskButton* requestButton(const WelcomeView& view, const QString& title)
    {
        for (BriskButton* button : view.findChildren<BriskButton*>())
            if (button->text() == QStringLiteral("Freigeben") && button->accessibleDescription() == title)
                return button;
        return nullptr;
    }
    QString makeProject(const QString& name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
};

} // namespace

TEST_F(WelcomeViewTest, TheChecklistFollowsTheFixture)
{
    struct Case {
        const char* name;
        QSet<SetupPermission> fixture;
        QString counter;
        int granted;
    };
    const QSet<SetupPermission> all(allSetupPermissions().begin(), allSetupPermissions().end());
    for (const Case& c : {Case{"all", all, QStringLiteral("5 von 5 erledigt"), 5},
                          Case{"none", {}, QStringLiteral("0 von 5 erledigt"), 0},
                          Case{"three", {SetupPermission::Screen, SetupPermission::Camera, SetupPermission::Input},
                               QStringLiteral("3 von 5 erledigt"), 3}}) {
        SCOPED_TRACE(c.name);
        WelcomeProjects::remember(settings, makeProject(QStringLiteral("Da.btlive")));
        WelcomeView view(services(), c.fixture);
        view.show();
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("counter"))->text(), c.counter);
        EXPECT_EQ(view.findChild<QProgressBar*>()->value(), c.granted);
        EXPECT_EQ(visibleTexts(view, QStringLiteral("Erteilt")), c.granted);
        EXPECT_EQ(visibleRequestButtons(view).size(), 5 - c.granted);
        EXPECT_EQ(visibleTexts(view, QStringLiteral("Noch keine Projekte bearbeitet.")), 1) << "no recent list";
        EXPECT_TRUE(permissions.asked.isEmpty());
        EXPECT_FALSE(settings.contains(QString::fromLatin1(hasShownWelcomeKey)));
    }
}

TEST_F(WelcomeViewTest, ShowingMarksItShownAndActivationRefreshes)
{
    permissions.granted = {SetupPermission::Screen};
    WelcomeView view(services());
    view.show();
    EXPECT_EQ(settings.boolValue(QString::fromLatin1(hasShownWelcomeKey)), true);
    EXPECT_EQ(permissions.asked, allSetupPermissions()) << "each asked once, in row order";
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("counter"))->text(), QStringLiteral("1 von 5 erledigt"));

    // Back from the system's settings: no press needed.
    permissions.granted.insert(SetupPermission::Microphone);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("counter"))->text(), QStringLiteral("2 von 5 erledigt"));
    permissions.asked.clear();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(permissions.asked.isEmpty());
}

TEST_F(WelcomeViewTest, RequestingShowsTheRestartHintAtOnceAndKeepsIt)
{
    WelcomeView view(services());
    view.show();
    const QString hint = QStringLiteral("App neu starten, damit die Freigabe wirksam wird.");
    EXPECT_EQ(visibleTexts(view, hint), 0);

    permissions.hold = true;
    requestButton(view, QStringLiteral("Bildschirmaufnahme"))->click();
    EXPECT_EQ(visibleTexts(view, hint), 1) << "before the request answers";
    permissions.granted.insert(SetupPermission::Screen);
    emit permissions.released();
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleTexts(view, hint), 1) << "also once granted";
    EXPECT_EQ(visibleTexts(view, QStringLiteral("Erteilt")), 1);

    // Microphone needs no restart; what is missing shows as the notice.
    permissions.hold = false;
    permissions.answer = QStringLiteral("Kein Tonserver erreichbar.");
    requestButton(view, QStringLiteral("Mikrofon"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(visibleTexts(view, hint), 1);
    EXPECT_EQ(view.notice(), QStringLiteral("Kein Tonserver erreichbar."));
    EXPECT_EQ(permissions.requested, (QList<SetupPermission>{SetupPermission::Screen, SetupPermission::Microphone}));
}

TEST_F(WelcomeViewTest, RecentRowsShowTheThreeNewestThatExist)
{
    {
        WelcomeProjects::remember(settings, dir.filePath(QStringLiteral("Weg.btlive")));
        WelcomeView view(services());
        view.show();
        EXPECT_EQ(visibleTexts(view, QStringLiteral("Noch keine Projekte bearbeitet.")), 1);
        EXPECT_FALSE(view.findChild<BriskButton*>(QStringLiteral("recent0"))->isVisibleTo(&view));
    }
    for (int i = 1; i <= 5; ++i)
        WelcomeProjects::remember(settings, makeProject(QStringLiteral("Projekt %1.btlive").arg(i)));
    WelcomeView view(services());
    view.show();
    EXPECT_EQ(visibleTexts(view, QStringLiteral("Noch keine Projekte bearbeitet.")), 0);
    QStringList rows;
    for (int i = 0; i < 3; ++i)
        rows.append(view.findChild<BriskButton*>(QStringLiteral("recent%1").arg(i))->text());
    EXPECT_EQ(rows, (QStringList{"Projekt 5", "Projekt 4", "Projekt 3"}));
}

TEST_F(WelcomeViewTest, OpeningADocumentBringsUpTheEditorOrShowsItsStatus)
{
    const QString project = makeProject(QStringLiteral("Offen.btlive"));
    WelcomeView view(services());
    view.show();

    // The editor refuses (busy, or the file is gone): its status becomes the notice.
    editor.statusText = QStringLiteral("Video konnte nicht geöffnet werden. Datei fehlt.");
    view.open(project);
    EXPECT_TRUE(windows.isEmpty());
    EXPECT_EQ(view.notice(), editor.statusText);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("notice"))->text(), editor.statusText);

    // Opened (also when it was open already): the editor comes up; the old notice stays.
    editor.onOpen = [&](const QString& document) { editor.openUrl = document + QStringLiteral("/recording.mp4"); };
    view.open(project);
    EXPECT_EQ(windows, QStringList{"editor"});
    EXPECT_EQ(view.notice(), editor.statusText);
}

TEST_F(WelcomeViewTest, TheSampleIsCopiedOnceAtATimeAndOpened)
{
    editor.onOpen = [&](const QString& document) { editor.openUrl = document + QStringLiteral("/recording.mp4"); };
    WelcomeView view(services());
    view.show();
    auto* sample = view.findChild<QAbstractButton*>(QStringLiteral("sample"));

    holdSample = true;
    sample->click();
    EXPECT_FALSE(sample->isEnabled()) << "no second press while copying";
    emit sampleGate.opened();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sample->isEnabled());
    EXPECT_EQ(windows, QStringList{"editor"});
    holdSample = false;
    sample->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.calls.filter(QStringLiteral("open ")).size(), 2);
    EXPECT_NE(editor.calls[0], editor.calls[1]) << "two separate copies";

    sampleFailure = QStringLiteral("Die Datei „Beispielprojekt.btlive“ fehlt.");
    windows.clear();
    sample->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.notice(), *sampleFailure);
    EXPECT_TRUE(sample->isEnabled());
    EXPECT_TRUE(windows.isEmpty());
}

TEST_F(WelcomeViewTest, WaysInOpenTheRecorderAndAChosenVideo)
{
    WelcomeView view(services());
    view.show();
    view.findChild<QAbstractButton*>(QStringLiteral("newRecording"))->click();
    auto* openVideo = view.findChild<QAbstractButton*>(QStringLiteral("openVideo"));
    openVideo->click(); // cancelled
    editor.chosenVideo = QStringLiteral("/m.mp4");
    openVideo->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(windows, (QStringList{"recorder", "editor"}));
    EXPECT_TRUE(view.notice().isEmpty());
}

#include "WelcomeViewTest.moc"
