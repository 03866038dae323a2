#include "platform/fonts/InstalledFonts.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido {
namespace {

std::optional<InstalledFont> named(const QList<InstalledFont>& fonts, const QString& name)
{
    for (const InstalledFont& font : fonts) {
        if (font.postScriptName == name)
            return font;
    }
    return std::nullopt;
}

TEST(InstalledFonts, EachNameOnceOpenTypeFirst)
{
    const QList<InstalledFont> fonts = scanInstalledFonts();
    QSet<QString> seen;
    for (const InstalledFont& font : fonts) {
        EXPECT_FALSE(seen.contains(font.postScriptName)) << font.postScriptName.toStdString();
        seen.insert(font.postScriptName);
    }

    // URW ships NimbusSans-Bold as .otf, .t1 and .pfb.
    const auto nimbus = named(fonts, "NimbusSans-Bold");
    ASSERT_TRUE(nimbus);
    EXPECT_TRUE(nimbus->file.endsWith(".otf")) << nimbus->file.toStdString();
    EXPECT_EQ(nimbus->family, "Nimbus Sans");
    EXPECT_EQ(nimbus->style, "Bold");
    EXPECT_TRUE(isSystemFontFile(nimbus->file));
    for (const char* name : {"Inter-Bold", "URWGothic-Demi", "DejaVuSansMono-Bold", "DejaVuSerif-Bold"})
        EXPECT_TRUE(named(fonts, name)) << name;
}

TEST(InstalledFonts, TheUsersOwnCopyIsNotASystemFont)
{
    const auto inter = named(scanInstalledFonts(), "Inter-Bold");
    ASSERT_TRUE(inter);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(home.filePath("data/fonts")));
    const QString copy = home.filePath("data/fonts/Inter-Bold.otf");
    ASSERT_TRUE(QFile::copy(inter->file, copy));

    const QByteArray data = qgetenv("XDG_DATA_HOME");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
    const auto users = named(scanInstalledFonts(), "Inter-Bold");
    data.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", data);
    cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);

    ASSERT_TRUE(users);
    EXPECT_EQ(users->file, copy);
    EXPECT_FALSE(isSystemFontFile(users->file));
}

} // namespace
} // namespace vido
