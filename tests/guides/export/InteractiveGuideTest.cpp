#include "guides/export/InteractiveGuide.h"
#include "platform/fs/FileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace vido;

TEST(DemoLink, OnlyWebAddressesWithAHost)
{
    struct Case {
        const char* address;
        const char* label;
        std::optional<DemoLink> link;
    };
    const auto link = [](const char* href, const char* label) {
        return std::optional<DemoLink>(DemoLink{.href = QString::fromUtf8(href), .label = QString::fromUtf8(label)});
    };
    const QList<Case> cases{
        {" https://example.com/kurs \n", " Zum Kurs ", link("https://example.com/kurs", "Zum Kurs")},
        {"HTTP://Example.com/Kurs", "", link("http://example.com/Kurs", "example.com")},
        {"https://example.com", " \n", link("https://example.com", "example.com")},
        {"example.com/kurs", "x", std::nullopt},
        {"ftp://example.com", "x", std::nullopt},
        {"javascript:alert(1)", "x", std::nullopt},
        {"https://", "x", std::nullopt},
        {"https://nutzer@example.com", "x", std::nullopt},
        {"https://nutzer:geheim@example.com", "x", std::nullopt},
        {"", "x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DemoLink::from(QString::fromUtf8(c.address), QString::fromUtf8(c.label)), c.link) << c.address;
}

TEST(InteractiveGuide, PictureBudgets)
{
    const QList<std::pair<qsizetype, qsizetype>> cases{{0, 340'000},   {20, 340'000},  {21, 333'333},
                                                        {350, 20'000}, {351, 20'000}, {400, 20'000}};
    for (const auto& [pictures, budget] : cases)
        EXPECT_EQ(InteractiveGuide::pictureBudget(pictures), budget) << pictures;
}

TEST(InteractiveGuide, JpegWithinTheBudgetElseTheSmallestAttempt)
{
    // Noise compresses badly, so only small sizes fit small budgets.
    QImage noise(2400, 1200, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    const QString path = test::freshScratchFolder(QStringLiteral("demo-jpeg")) + QStringLiteral("/step-001.png");
    ASSERT_TRUE(noise.save(path, "png"));

    const QByteArray large = InteractiveGuide::jpegData(path, 100'000'000, FileSystem::real());
    EXPECT_EQ(QImage::fromData(large, "jpeg").size(), QSize(1920, 960));

    const QByteArray fitted = InteractiveGuide::jpegData(path, 120'000, FileSystem::real());
    EXPECT_LE(fitted.size(), 120'000);
    EXPECT_LT(QImage::fromData(fitted, "jpeg").width(), 1920);

    const QByteArray smallest = InteractiveGuide::jpegData(path, 10, FileSystem::real());
    EXPECT_EQ(QImage::fromData(smallest, "jpeg").size(), QSize(320, 160));
    EXPECT_GT(smallest.size(), 10);

    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("kein Bild");
    broken.close();
    EXPECT_THROW(InteractiveGuide::jpegData(path, 1000, FileSystem::real()), GuideExportError);
}

TEST(InteractiveGuide, EmbedSnippet)
{
    const QString snippet = InteractiveGuide::embedSnippet(QStringLiteral("Erste & <Schritte>"));
    const QStringList lines = snippet.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Lade demo.html auf deinen Webserver hoch und ersetze die Beispieladresse durch "
                                       "ihre öffentliche URL."));
    EXPECT_EQ(lines[1], QStringLiteral("Füge anschließend diesen Code in einen WordPress-Block „Individuelles HTML“ ein."));
    EXPECT_EQ(lines[2], QString());
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("<iframe src=\"https://www.example.com/")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("/demo.html\" title=\"Erste &amp; &lt;Schritte&gt;\"")));
    EXPECT_EQ(lines[4], QStringLiteral("  width=\"960\" height=\"850\" style=\"width:100%;border:0\" loading=\"lazy\""));
    EXPECT_EQ(lines[5], QStringLiteral("  referrerpolicy=\"no-referrer\" sandbox=\"allow-scripts allow-popups "
                                       "allow-popups-to-escape-sandbox\"></iframe>"));
}
