#include "platform/translate/ApertiumTranslation.h"

#include "base/Cancelled.h"
#include "base/Error.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace vido {
namespace {

// The children this test process started, by process id.
QHash<QString, QString> childCommands()
{
    QHash<QString, QString> commands;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(getpid()));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& pid : children.readAll().split(' ')) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(pid.trimmed())));
            if (!pid.trimmed().isEmpty() && comm.open(QIODevice::ReadOnly))
                commands.insert(QString::fromLatin1(pid.trimmed()), QString::fromUtf8(comm.readAll()).trimmed());
        }
    }
    return commands;
}

// Live processes of process group `group`.
int groupMembers(const QString& group)
{
    int members = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid pgrp …; the command may hold spaces.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2] == group.toLatin1() && fields[0] != "Z")
            ++members;
    }
    return members;
}

TEST(ApertiumTranslation, InstalledPairsAreTheModeFilesInTwoLetterCodes)
{
    const ApertiumTranslation apertium;
    const QStringList languages = apertium.supportedLanguages();
    EXPECT_TRUE(languages.contains("en"));
    EXPECT_TRUE(languages.contains("es"));
    EXPECT_EQ(languages.count("en"), 1);
    EXPECT_EQ(apertium.status("en", "es"), TranslationBackend::Status::installed);
    EXPECT_EQ(apertium.status("en-US", "es"), TranslationBackend::Status::installed);
    EXPECT_EQ(apertium.status("de", "es"), TranslationBackend::Status::unsupported);
    EXPECT_EQ(apertium.status("en", "de"), TranslationBackend::Status::unsupported);
    try {
        apertium.session("de", "en");
        FAIL() << "no German pair is installed";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Für dieses Sprachpaar ist auf diesem Computer kein Übersetzungspaket installiert.");
    }

    // Variants of a pair are not pairs of their own; unknown codes are skipped.
    const QString folder = QDir::temp().filePath(QStringLiteral("vido-modes-%1").arg(getpid()));
    QDir().mkpath(folder);
    for (const char* file : {"spa-eng_US.mode", "eng-cat.mode", "xqz-eng.mode", "README"})
        QFile(QDir(folder).filePath(file)).open(QIODevice::WriteOnly);
    EXPECT_EQ(ApertiumTranslation(folder).supportedLanguages(), QStringList({"ca", "en"}));
    QDir(folder).removeRecursively();
}

TEST(ApertiumTranslation, AFailingPipelineSaysSoInGermanOnly)
{
    // A pair whose data is missing: its first tool complains in English and ends.
    const QString folder = QDir::temp().filePath(QStringLiteral("vido-broken-mode-%1").arg(getpid()));
    QDir().mkpath(folder);
    QFile mode(QDir(folder).filePath("eng-spa.mode"));
    ASSERT_TRUE(mode.open(QIODevice::WriteOnly));
    mode.write("lt-proc '/nonexistent/vido/eng-spa.automorf.bin'\n");
    mode.close();
    try {
        ApertiumTranslation(folder).session("en", "es")->translations({{"The house is big.", "a"}}, {});
        ADD_FAILURE() << "translated without the pair's data";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Apertium konnte den Text nicht übersetzen.");
    }
    QDir(folder).removeRecursively();
}

TEST(ApertiumTranslation, ManyRequestsWithLineFeedsComeBackByIdentifierFromOneProcess)
{
    const auto session = ApertiumTranslation().session("en", "es");
    EXPECT_EQ(session->targetLanguage(), "es");
    QList<TranslationRequest> requests;
    for (int i = 0; i < 24; ++i)
        requests.append({QStringLiteral("The house is big.\nI have %1 dogs & a cat.").arg(i + 1), QStringLiteral("ID-%1").arg(i)});
    requests.append({QStringLiteral("Xyzzy <blorf>."), QStringLiteral("unknown")});
    QHash<QString, QString> answers;
    for (const TranslationResponse& response : session->translations(requests, {}))
        answers.insert(response.clientIdentifier.value_or(QString()), response.targetText);
    ASSERT_EQ(answers.size(), 25);
    for (int i = 0; i < 24; ++i) {
        const QStringList lines = answers.value(QStringLiteral("ID-%1").arg(i)).split('\n');
        ASSERT_EQ(lines.size(), 2) << i;
        EXPECT_EQ(lines[0], "La casa es grande.");
        EXPECT_TRUE(lines[1].contains(QString::number(i + 1))) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].contains('&')) << lines[1].toStdString();
    }
    EXPECT_EQ(answers.value("unknown"), "Xyzzy <blorf>.") << "unknown words come back unmarked";
}

TEST(ApertiumTranslation, OnePipelineServesEveryCallUntilTheSessionEnds)
{
    auto session = ApertiumTranslation().session("en", "es");
    EXPECT_EQ(session->translations({{"The house is big.", "a"}}, {}).value(0).targetText, "La casa es grande.");
    const QString pipeline = childCommands().key(QStringLiteral("bash"));
    ASSERT_FALSE(pipeline.isEmpty());
    // No full stop at the end: answered all the same, without waiting for more text.
    EXPECT_EQ(session->translations({{"My friend is happy", "b"}}, {}).value(0).targetText, "Mi amigo es feliz");
    EXPECT_EQ(childCommands().keys(QStringLiteral("bash")), QStringList{pipeline});
    session.reset();
    EXPECT_FALSE(childCommands().contains(pipeline));
}

TEST(ApertiumTranslation, AStopKillsTheRunningProcess)
{
    const auto session = ApertiumTranslation().session("en", "es");
    QList<TranslationRequest> requests;
    // Long enough that the pipeline would run for minutes unless it is killed.
    for (int i = 0; i < 40000; ++i)
        requests.append({QStringLiteral("The house is big and the garden is green, and I have a dog."), QString::number(i)});
    std::stop_source stop;
    bool cancelled = false;
    std::thread run([&] {
        try {
            session->translations(requests, stop.get_token());
        } catch (const Cancelled&) {
            cancelled = true;
        }
    });
    QString group;
    while (group.isEmpty()) {
        group = childCommands().key(QStringLiteral("bash"));
        std::this_thread::yield();
    }
    // The script has started its pipeline.
    while (groupMembers(group) < 3)
        std::this_thread::yield();
    stop.request_stop();
    run.join();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(childCommands().contains(group));
    while (groupMembers(group) > 0)
        std::this_thread::yield();
    // The next call starts a pipeline afresh.
    EXPECT_EQ(session->translations({{"The house is big.", "a"}}, {}).value(0).targetText, "La casa es grande.");
}

} // namespace
} // namespace vido
