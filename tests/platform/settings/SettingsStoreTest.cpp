#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using vido::SettingsStore;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SettingsStore, TypesSurviveAFreshProcess)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nested/settings.json"));
    {
        SettingsStore store(path);
        store.setBool(QStringLiteral("hasShownWelcome"), true);
        store.setStringList(QStringLiteral("favoriteRecordings"), {QStringLiteral("a.btlive"), QStringLiteral("b")});
        store.setValue(QStringLiteral("recordingFrameRate"), 60);
        store.setString(QStringLiteral("recordingFolder"), QStringLiteral("/tmp/Aufnahmen ä"));
        ASSERT_TRUE(store.lastWriteSucceeded());
    }
    // Another process (a child that only reads) sees the same types.
    const pid_t child = fork();
    if (child == 0) {
        SettingsStore store(path);
        const bool ok = store.boolValue(QStringLiteral("hasShownWelcome")) == true
            && store.stringListValue(QStringLiteral("favoriteRecordings"))
                == QStringList{QStringLiteral("a.btlive"), QStringLiteral("b")}
            && store.integerValue(QStringLiteral("recordingFrameRate")) == 60
            && store.stringValue(QStringLiteral("recordingFolder")) == QStringLiteral("/tmp/Aufnahmen ä");
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SettingsStore, WrongTypeReadsAnswerAbsent)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.json")));
    store.setString(QStringLiteral("flag"), QStringLiteral("true"));
    store.setValue(QStringLiteral("mixed"), QJsonArray{QStringLiteral("a"), 1});
    store.setValue(QStringLiteral("half"), 2.5);
    EXPECT_FALSE(store.boolValue(QStringLiteral("flag")));
    EXPECT_FALSE(store.stringListValue(QStringLiteral("mixed")));
    EXPECT_FALSE(store.integerValue(QStringLiteral("half")));
    EXPECT_EQ(store.doubleValue(QStringLiteral("half")), 2.5);
    EXPECT_FALSE(store.stringValue(QStringLiteral("missing")));
}

// A stored value of another type than the one read is no reason to lose the
// file: the good values stay, a copy keeps the file as it was before any
// write, and the user is told which settings did not apply.
TEST(SettingsStore, AMistypedValueIsNamedAndTheFileKeptBeforeItIsRewritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QByteArray original = R"({"hasShownWelcome": "ja", "recordingFolder": "/gut", "zoomLevel": [2]})";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(original);
    file.close();

    SettingsStore store(path);
    EXPECT_FALSE(store.problem()) << "nothing is known wrong before it is read";
    EXPECT_EQ(store.stringValue(QStringLiteral("recordingFolder")), QStringLiteral("/gut"));
    EXPECT_FALSE(store.boolValue(QStringLiteral("hasShownWelcome")));
    EXPECT_FALSE(store.doubleValue(QStringLiteral("zoomLevel")));
    EXPECT_FALSE(store.boolValue(QStringLiteral("hasShownWelcome")));
    ASSERT_TRUE(store.problem());
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("settings.unreadable-*.json")});
    ASSERT_EQ(kept.size(), 1) << "one copy for every mistyped value";
    EXPECT_EQ(fileBytes(dir.filePath(kept.first())), original);
    EXPECT_EQ(*store.problem(),
              QStringLiteral("Gespeicherte Einstellungen haben einen unerwarteten Wert und gelten nicht: "
                             "„hasShownWelcome“, „zoomLevel“. Die übrigen Einstellungen bleiben erhalten. "
                             "Eine Kopie der Datei liegt unter „%1“.")
                  .arg(dir.filePath(kept.first())));

    store.setBool(QStringLiteral("hasShownWelcome"), true);
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.boolValue(QStringLiteral("hasShownWelcome")), true);
    EXPECT_EQ(reopened.stringValue(QStringLiteral("recordingFolder")), QStringLiteral("/gut"));
    EXPECT_EQ(fileBytes(dir.filePath(kept.first())), original);
}

TEST(SettingsStore, DefaultsAnswerUntilSetAndChangesAreSignalled)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.json")));
    store.registerDefaults({{QStringLiteral("AutoTranscribe"), true}});
    EXPECT_EQ(store.boolValue(QStringLiteral("AutoTranscribe")), true);
    EXPECT_FALSE(store.contains(QStringLiteral("AutoTranscribe")));

    QSignalSpy spy(&store, &SettingsStore::valueChanged);
    store.setBool(QStringLiteral("AutoTranscribe"), false);
    EXPECT_EQ(store.boolValue(QStringLiteral("AutoTranscribe")), false);
    store.remove(QStringLiteral("AutoTranscribe"));
    EXPECT_EQ(store.boolValue(QStringLiteral("AutoTranscribe")), true);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), "AutoTranscribe");
}

TEST(SettingsStore, AKilledWriterLeavesACompleteFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    {
        SettingsStore store(path);
        store.setString(QStringLiteral("recordingFolder"), QStringLiteral("/alt"));
    }
    // A child rewrites large values as fast as it can and is killed mid-way.
    const pid_t child = fork();
    if (child == 0) {
        SettingsStore store(path);
        const QString big(200000, QLatin1Char('x'));
        for (int i = 0;; ++i)
            store.setStringList(QStringLiteral("recentEditedProjects"), {big, QString::number(i)});
    }
    usleep(150000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    SettingsStore reopened(path);
    EXPECT_EQ(reopened.stringValue(QStringLiteral("recordingFolder")), QStringLiteral("/alt"));
    const auto list = reopened.stringListValue(QStringLiteral("recentEditedProjects"));
    if (list) { // killed before the first rename: the old file, else a whole newer one
        EXPECT_EQ(list->first().size(), 200000);
    }
    EXPECT_TRUE(fileBytes(path).trimmed().endsWith('}'));
}

// A damaged file is no first launch: it is kept beside under a name the
// user is told, and the store starts empty. A missing file is no problem.
TEST(SettingsStore, ADamagedFileIsKeptAsideAndNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    EXPECT_FALSE(SettingsStore(path).problem());
    for (const QByteArray& damaged : {QByteArray("{ not json"), QByteArray("[1, 2]")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();
        SettingsStore store(path);
        EXPECT_FALSE(store.contains(QStringLiteral("x")));
        ASSERT_TRUE(store.problem());
        const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("settings.unreadable-*.json")});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(store.problem()->contains(QStringLiteral("„%1“").arg(dir.filePath(kept.first()))))
            << store.problem()->toStdString();
        EXPECT_TRUE(store.problem()->contains(QStringLiteral("beschädigt")));
        EXPECT_EQ(fileBytes(dir.filePath(kept.first())), damaged);
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_TRUE(QFile::remove(dir.filePath(kept.first())));
    }
}
