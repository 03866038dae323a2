#include "platform/instance/QuitSignalWatcher.h"
#include "platform/instance/SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace vido;

TEST(SingleInstance, ALaterLaunchHandsItsMessagesToTheFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance.socket"));
    SingleInstance first(path);
    EXPECT_FALSE(first.forwardToRunningInstance({QStringLiteral("nobody listens")}));
    ASSERT_TRUE(first.listen());
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);

    QSignalSpy received(&first, &SingleInstance::messagesReceived);
    const QStringList messages = {QStringLiteral("file:///home/a/Demo%20Projekt.btlive"),
                                  QStringLiteral("brisktallow://open")};
    SingleInstance second(path);
    EXPECT_TRUE(second.forwardToRunningInstance(messages));
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received[0][0].toStringList(), messages);
}

TEST(SingleInstance, ASocketLeftByADeadProcessIsReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance.socket"));
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance instance(path);
    EXPECT_FALSE(instance.forwardToRunningInstance({}));
    EXPECT_TRUE(instance.listen());
}

TEST(QuitSignalWatcher, TermAndIntArriveOnTheEventLoop)
{
    QuitSignalWatcher watcher;
    QSignalSpy spy(&watcher, &QuitSignalWatcher::quitRequested);
    ::raise(SIGTERM);
    ::raise(SIGINT);
    ASSERT_TRUE(spy.wait(5000));
    if (spy.count() < 2) {
        ASSERT_TRUE(spy.wait(5000));
    }
    EXPECT_EQ(spy[0][0].toInt(), SIGTERM);
    EXPECT_EQ(spy[1][0].toInt(), SIGINT);
}
