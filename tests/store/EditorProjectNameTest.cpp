#include "store/EditorProjectName.h"

#include "platform/fs/FileSystemError.h"
#include "store/StoreFixtures.h"
#include "support/fs/FaultyFileSystem.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

TEST(EditorProjectName, DisplayNames)
{
    struct Case {
        QString url;
        const char* locale;
        QString expected;
    };
    const Case cases[] = {
        {"/Videos/BRISKTALLOW-2026-03-01T14-05-09Z-a1b2c3.btlive", "de_DE", "Aufnahme 1.3.2026, 15:05"},
        {"/Videos/BRISKTALLOW-2026-03-01T14:05:09.250Z.btlive", "de_DE", "Aufnahme 1.3.2026, 15:05"},
        {"/Videos/BRISKTALLOW-2026-03-01T14-05-09Z-a1b2c3.btlive", "en_US", QString::fromUtf8("Aufnahme Mar 1, 2026, 3:05\u202fPM")},
        {"/Videos/BRISKTALLOX-2026-03-01T14-05-09Z.btlive", "de_DE", "BRISKTALLOX-2026-03-01T14-05-09Z"},
        {"/Videos/BRISKTALLOW-2026-03-01T1a-05-09Z.btlive", "de_DE", "BRISKTALLOW-2026-03-01T1a-05-09Z"},
        {"/Videos/BRISKTALLOW-2026-13-01T14-05-09Z.btlive", "de_DE", "BRISKTALLOW-2026-13-01T14-05-09Z"},
        {"/Videos/Demo.mov", "de_DE", "Demo"},
        {"/Videos/Kunde A.btlive/", "de_DE", "Kunde A"},
    };
    const QTimeZone berlin("Europe/Berlin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(EditorProjectName::displayName(c.url, berlin, QLocale(c.locale)), c.expected);
    }
}

TEST(EditorProjectName, TypedNames)
{
    struct Case {
        const char* name;
        QString typed;
        std::optional<QString> target;
    };
    const QString longest = QString(124, QChar(0xE4)); // 248 bytes in UTF-8
    const Case cases[] = {
        {"upper-case suffix", "Kunde A.BTLIVE", "/p/Kunde A.btlive"},
        {"blanks around", "  Kunde A \n", "/p/Kunde A.btlive"},
        {"suffix dropped once", "x.btlive.btlive", "/p/x.btlive.btlive"},
        {"248 bytes", longest, "/p/" + longest + ".btlive"},
        {"249 bytes", longest + "a", std::nullopt},
        {"leading full stop", ".versteckt", std::nullopt},
        {"slash", "a/b", std::nullopt},
        {"colon", "a:b", std::nullopt},
        {"tab", "a\tb", std::nullopt},
        {"only the suffix", ".btlive", std::nullopt},
        {"blanks only", "   ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditorProjectName::targetURL("/p/Alt.btlive", c.typed), c.target);
    }
    EXPECT_EQ(EditorProjectName::targetURL("/p/Demo.mp4", "Neu"), std::nullopt);
}

TEST(EditorProjectName, MoveNeverReplacesASibling)
{
    struct Case {
        const char* name;
        int exclusiveRenameError; // 0: the file system has the exclusive rename
        bool siblingExists;
    };
    const Case cases[] = {
        {"exclusive rename", 0, false},
        {"exclusive rename, sibling", 0, true},
        {"EINVAL fallback", EINVAL, false},
        {"ENOSYS fallback, sibling", ENOSYS, true},
        {"ENOTSUP fallback", ENOTSUP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPackage package;
        const QString target = package.dir.filePath("Neu.btlive");
        if (c.siblingExists) {
            QDir().mkpath(target);
            writeText(target + "/recording.mp4", "sibling");
        }
        FaultyFileSystem fs;
        if (c.exclusiveRenameError)
            fs.failEvery("renameNoReplace", c.exclusiveRenameError);
        writeText(package.path + "/recording.mp4", "ours");

        if (c.siblingExists) {
            EXPECT_THROW(EditorProjectName::movePackage(package.path, target, fs), FileSystemError);
            EXPECT_EQ(readText(target + "/recording.mp4"), "sibling");
            EXPECT_EQ(readText(package.path + "/recording.mp4"), "ours");
        } else {
            EditorProjectName::movePackage(package.path, target, fs);
            EXPECT_FALSE(QFileInfo::exists(package.path));
            EXPECT_EQ(readText(target + "/recording.mp4"), "ours");
        }
    }
}

} // namespace
} // namespace vido::test
