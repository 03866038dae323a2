#include "app/shell/core/LocalDiagnostics.h"
#include "app/shell/core/ShellFakes.h"
#include "platform/desktop/MailDraft.h"
#include "platform/settings/SettingsStore.h"
#include "support/fs/ProgramStandIn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vido;
using namespace vido::testing;
using vido::test::ProgramStandIn;

namespace {

const QByteArray crash = R"({"crashDiagnostics":[{"signal":11}],"cpuExceptionDiagnostics":[{}]})";
const QByteArray hang = R"({"hangDiagnostics":[{"hangDuration":2.5}]})";

class LocalDiagnosticsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};
    FakeAlerts alerts;
    QString folder = dir.filePath(QStringLiteral("data/BRISKTALLOW Vido/Diagnostics"));
    QList<QByteArray> arriving;
    QStringList drafts;
    LocalDiagnostics diagnostics{settings,
                                 alerts,
                                 folder,
                                 [this] { return std::exchange(arriving, {}); },
                                 [this](const QString& to, const QString& subject, const QString& file) {
                                     drafts.append(to + u'|' + subject + u'|' + file);
                                     return true;
                                 },
                                 QStringLiteral("support@h.example")};

    QStringList reports() const { return LocalDiagnostics::reports(folder).value_or(QStringList{"-"}); }
    void write(const QString& name)
    {
        QDir().mkpath(folder);
        QFile file(folder + u'/' + name);
        file.open(QIODevice::WriteOnly);
    }
};

} // namespace

TEST_F(LocalDiagnosticsTest, KeepsCrashesAndHangsWhole)
{
    diagnostics.keep({R"({"cpuExceptionDiagnostics":[{}],"diskWriteExceptionDiagnostics":[{}]})", crash,
                      R"({"crashDiagnostics":[]})", "not json", hang});
    const QStringList kept = reports();
    ASSERT_EQ(kept.size(), 2);
    QStringList contents;
    for (const QString& name : kept) {
        QFile file(folder + u'/' + name);
        file.open(QIODevice::ReadOnly);
        contents.append(QString::fromUtf8(file.readAll()));
    }
    EXPECT_TRUE(contents.contains(QString::fromUtf8(crash))) << "stored unchanged, other diagnostics included";
    EXPECT_TRUE(contents.contains(QString::fromUtf8(hang)));
    EXPECT_NE(kept[0].section(u'-', 1), kept[1].section(u'-', 1)) << "UUIDs differ within one millisecond";
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(LocalDiagnosticsTest, ANinthReportPrunesTheOldestOnly)
{
    QStringList old;
    for (int i = 0; i < 8; ++i)
        old.append(QStringLiteral("10000000000%1-8C3A6F0E-7E2B-4F6D-9A51-3B0C2D1E4F5%1.json").arg(i));
    for (const QString& name : old)
        write(name);
    write(QStringLiteral("notes.json"));
    write(QStringLiteral("99999999999999-report.json"));
    write(QStringLiteral("1700000000000-8C3A6F0E-7E2B-4F6D-9A51-3B0C2D1E4F50.JSON"));

    diagnostics.keep({hang});
    const QStringList kept = reports();
    ASSERT_EQ(kept.size(), 8);
    EXPECT_FALSE(kept.contains(old[0]));
    const QStringList survivors = old.mid(1);
    EXPECT_EQ(kept.mid(1), QStringList(survivors.rbegin(), survivors.rend()));
    for (const char* other : {"notes.json", "99999999999999-report.json",
                              "1700000000000-8C3A6F0E-7E2B-4F6D-9A51-3B0C2D1E4F50.JSON"})
        EXPECT_TRUE(QFile::exists(folder + u'/' + QLatin1String(other))) << other << " is neither counted nor deleted";
}

TEST_F(LocalDiagnosticsTest, TheNewestReportIsOfferedOnceAtALaterLaunch)
{
    // First launch without any report: nothing asked, what arrives is kept.
    arriving = {crash};
    diagnostics.offerReport();
    EXPECT_TRUE(alerts.shown.isEmpty());
    ASSERT_EQ(reports().size(), 1);

    // The next launch offers it; "Lokal behalten" keeps it and sends nothing.
    diagnostics.offerReport();
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].buttons, (QStringList{"Lokal behalten", "E-Mail-Entwurf öffnen"}));
    EXPECT_TRUE(alerts.shown[0].informativeText.startsWith(QStringLiteral("BRISKTALLOW Vido hat")));
    EXPECT_EQ(settings.stringValue(QString::fromLatin1(LocalDiagnostics::lastOfferedKey)), reports().first());
    EXPECT_TRUE(drafts.isEmpty());

    diagnostics.offerReport();
    EXPECT_EQ(alerts.shown.size(), 1) << "offered once, whatever the answer";

    // A newer report is offered; its draft goes to the support address.
    diagnostics.keep({hang});
    alerts.responses = {secondButtonResponse};
    diagnostics.offerReport();
    ASSERT_EQ(alerts.shown.size(), 2);
    EXPECT_EQ(drafts, QStringList{QStringLiteral("support@h.example|BRISKTALLOW VIDO Fehlerbericht|") + folder + u'/'
                                  + reports().first()});
}

TEST(MailDraft, UsesXdgEmailFromThePathAndNothingWithoutIt)
{
    {
        const ProgramStandIn xdgEmail(QStringLiteral("xdg-email"));
        EXPECT_TRUE(openMailDraft(QStringLiteral("support@h.example"), QStringLiteral("Betreff mit Leerzeichen"),
                                  QStringLiteral("/tmp/1-A.json")));
        EXPECT_EQ(xdgEmail.arguments(), "--subject\nBetreff mit Leerzeichen\n--attach\n/tmp/1-A.json\nsupport@h.example\n");
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    EXPECT_FALSE(openMailDraft(QStringLiteral("a@b.example"), QStringLiteral("s"), QStringLiteral("/f")));
    qputenv("PATH", path);
}
