#include "app/shell/core/WelcomeProjects.h"
#include "base/Error.h"
#include "platform/settings/SettingsStore.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;

namespace {

class WelcomeProjectsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.json"))};

    QString make(const QString& name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    QStringList stored() const
    {
        return settings.stringListValue(QString::fromLatin1(WelcomeProjects::recentKey)).value_or(QStringList());
    }
};

} // namespace

TEST_F(WelcomeProjectsTest, RememberKeepsTwelveNewestFirstWithoutDuplicates)
{
    QStringList paths;
    for (int i = 1; i <= 13; ++i)
        paths.append(make(QStringLiteral("P%1.btlive").arg(i)));
    for (const QString& path : paths)
        WelcomeProjects::remember(settings, path);
    ASSERT_EQ(stored().size(), 12);
    EXPECT_EQ(stored().first(), paths[12]);
    EXPECT_FALSE(stored().contains(paths[0])) << "the 13th drops the oldest";

    WelcomeProjects::remember(settings, paths[5] + QStringLiteral("/recording.mp4"));
    EXPECT_EQ(stored().first(), paths[5]) << "a file inside a package stores the package";
    EXPECT_EQ(stored().count(paths[5]), 1);
    EXPECT_EQ(stored().size(), 12);

    WelcomeProjects::remember(settings, paths[5] + u'/');
    EXPECT_EQ(stored().size(), 12) << "only string equality removes a duplicate";
}

TEST_F(WelcomeProjectsTest, RecentLeavesOutWhatIsGoneWithoutForgettingIt)
{
    EXPECT_TRUE(WelcomeProjects::recent(settings).isEmpty());
    settings.setValue(QString::fromLatin1(WelcomeProjects::recentKey), QStringLiteral("not a list"));
    EXPECT_TRUE(WelcomeProjects::recent(settings).isEmpty());

    const QString old = make(QStringLiteral("Alt.btlive"));
    const QString movie = dir.filePath(QStringLiteral("film.mp4"));
    QFile(movie).open(QIODevice::WriteOnly);
    WelcomeProjects::remember(settings, old);
    WelcomeProjects::remember(settings, movie);
    // A rename: the new path comes first, the old one stays stored but is not shown.
    const QString renamed = dir.filePath(QStringLiteral("Neu.btlive"));
    QDir().rename(old, renamed);
    WelcomeProjects::remember(settings, renamed);
    EXPECT_EQ(WelcomeProjects::recent(settings), (QStringList{renamed, movie}));
    EXPECT_EQ(stored(), (QStringList{renamed, movie, old}));
    QDir().mkpath(old);
    EXPECT_EQ(WelcomeProjects::recent(settings), (QStringList{renamed, movie, old})) << "back when it exists again";
}

TEST_F(WelcomeProjectsTest, EverySampleIsAFreshCopyInItsOwnFolder)
{
    const QString resources = make(QStringLiteral("resources"));
    const QString sample = make(QStringLiteral("resources/Beispielprojekt.btlive"));
    QFile recording(sample + QStringLiteral("/recording.mp4"));
    ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
    recording.write("movie");
    recording.close();
    const QString root = dir.filePath(QStringLiteral("Beispiele"));

    const QString first = WelcomeProjects::copySample(root, resources);
    const QString second = WelcomeProjects::copySample(root, resources);
    EXPECT_NE(first, second);
    for (const QString& copy : {first, second}) {
        EXPECT_TRUE(copy.endsWith(QStringLiteral("/Beispielprojekt.btlive")));
        const QString folder = QFileInfo(copy).dir().dirName();
        EXPECT_EQ(QFileInfo(copy).dir().absolutePath(), root + u'/' + folder);
        EXPECT_EQ(folder, folder.toUpper()) << "an upper-case UUID";
        EXPECT_EQ(folder.size(), 36);
        EXPECT_TRUE(QFile::exists(copy + QStringLiteral("/recording.mp4")));
    }
    EXPECT_TRUE(QFile::exists(sample + QStringLiteral("/recording.mp4"))) << "the shipped package stays";

    try {
        WelcomeProjects::copySample(root, dir.filePath(QStringLiteral("nowhere")));
        FAIL() << "a missing resource fails";
    } catch (const Error& error) {
        EXPECT_FALSE(error.message().isEmpty());
    }
    // The copy away from the main thread: this binary ships no sample, and
    // the failure comes back as the error.
    const auto failure = [&root]() -> QCoro::Task<QString> {
        try {
            co_await WelcomeProjects::sampleProject(root);
        } catch (const Error& error) {
            co_return error.message();
        }
        co_return QString();
    };
    EXPECT_FALSE(QCoro::waitFor(failure()).isEmpty());
}
