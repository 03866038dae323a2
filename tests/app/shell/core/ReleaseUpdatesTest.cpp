#include "app/shell/core/ReleaseUpdates.h"
#include "app/shell/core/ShellFakes.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::testing;

namespace {

class ReleaseUpdatesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    FakeAlerts alerts;
    int created = 0;
    LocalUpdaterController* last = nullptr;
    ReleaseUpdates updates{settings, alerts,
                           [this] {
                               ++created;
                               auto controller = std::make_unique<LocalUpdaterController>(alerts);
                               last = controller.get();
                               return controller;
                           },
                           QStringLiteral("vido.brisktallow.example")};
};

} // namespace

TEST_F(ReleaseUpdatesTest, ConsentIsAskedOnceAndApplied)
{
    struct Case {
        const char* name;
        std::optional<bool> stored;
        QList<int> responses;
        int alerts;
        bool automatic;
    };
    for (const Case& c : {Case{"first launch, Ja", std::nullopt, {firstButtonResponse}, 1, true},
                          Case{"first launch, Nein", std::nullopt, {secondButtonResponse}, 1, false},
                          Case{"alert closed otherwise", std::nullopt, {0}, 1, false},
                          Case{"stored Ja", true, {}, 0, true},
                          Case{"stored Nein is an answer", false, {}, 0, false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        SettingsStore store(fresh.filePath(QStringLiteral("settings.json")));
        if (c.stored)
            store.setBool(QString::fromLatin1(ReleaseUpdates::consentKey), *c.stored);
        FakeAlerts answers;
        answers.responses = c.responses;
        LocalUpdaterController* controller = nullptr;
        ReleaseUpdates subject(store, answers, [&] {
            auto made = std::make_unique<LocalUpdaterController>(answers);
            controller = made.get();
            return made;
        }, QStringLiteral("h.example"));
        subject.start();
        EXPECT_EQ(answers.shown.size(), c.alerts);
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->automaticallyChecksForUpdates(), c.automatic);
        EXPECT_EQ(store.boolValue(QString::fromLatin1(ReleaseUpdates::consentKey)), c.automatic);
    }
}

TEST_F(ReleaseUpdatesTest, TheQuestionNamesTheHost)
{
    const Alert alert = updates.consentAlert();
    EXPECT_EQ(alert.message, QStringLiteral("Automatisch nach Updates suchen?"));
    EXPECT_EQ(alert.informativeText, QStringLiteral("Die App fragt vido.brisktallow.example nach neuen Versionen. "
                                                    "Du bestätigst die Installation separat."));
    EXPECT_EQ(alert.buttons, (QStringList{"Ja", "Nein"}));
}

TEST_F(ReleaseUpdatesTest, StartTwiceAlsoWhileAskingMakesOneController)
{
    alerts.hold = true;
    updates.start();
    updates.start(); // waits for the open question
    EXPECT_EQ(created, 0);
    emit alerts.released();
    QCoreApplication::processEvents();
    EXPECT_EQ(created, 1);
    updates.start();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(alerts.shown.size(), 1);
}

TEST_F(ReleaseUpdatesTest, AManualCheckAsksFirstThenSaysThereIsNoSource)
{
    alerts.responses = {secondButtonResponse};
    updates.checkForUpdates();
    ASSERT_EQ(alerts.shown.size(), 2);
    EXPECT_EQ(alerts.shown[0].message, QStringLiteral("Automatisch nach Updates suchen?"));
    EXPECT_EQ(alerts.shown[1].informativeText,
              QStringLiteral("Für diese Installation ist keine Update-Quelle eingerichtet."));
    EXPECT_FALSE(last->automaticallyChecksForUpdates()) << "declining only stops the automatic checks";
    updates.checkForUpdates();
    EXPECT_EQ(alerts.shown.size(), 3);
    EXPECT_EQ(created, 1);
}
