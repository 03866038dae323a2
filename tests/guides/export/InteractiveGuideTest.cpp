#include "guides/export/InteractiveGuide.h"
#include "platform/fs/FileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// The page holds every step's picture in step order, though they are
// converted several at a time; a picture that does not convert fails it.
TEST(InteractiveGuide, PicturesKeepTheirStepsAndABrokenOneLeavesNoPage)
{
    const QString folder = test::freshScratchFolder(QStringLiteral("demo-order"));
    GuideContent content;
    content.title = QStringLiteral("Reihenfolge");
    QList<GuideExport::Part> parts;
    for (int i = 1; i <= 12; ++i) {
        if (i == 5)
            parts.append({.text = QStringLiteral("Abschnitt"), .number = std::nullopt, .picture = std::nullopt,
                          .size = QSizeF(0, 0), .hotspot = std::nullopt});
        QImage picture(200 + 40 * i, 100 + 10 * i, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 25, 200, 200));
        const QString path = folder + QStringLiteral("/step-%1.png").arg(i);
        ASSERT_TRUE(picture.save(path, "png"));
        parts.append({.text = QStringLiteral("Schritt %1").arg(i), .number = i, .picture = path,
                      .size = QSizeF(picture.size()), .hotspot = std::nullopt});
    }
    const QString page = folder + QStringLiteral("/demo.html");
    InteractiveGuide::write(content, parts, std::nullopt, page, FileSystem::real());

    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    const QByteArray open = "<script type=\"application/json\" id=\"steps\">";
    const qsizetype from = html.indexOf(open) + open.size();
    const QJsonArray steps = QJsonDocument::fromJson(html.mid(from, html.indexOf("</script>", from) - from)).array();
    ASSERT_EQ(steps.size(), 12);
    const qsizetype budget = InteractiveGuide::pictureBudget(12);
    int index = 0;
    for (const GuideExport::Part& part : parts) {
        if (!part.picture)
            continue;
        const QJsonObject step = steps[index++].toObject();
        EXPECT_EQ(step["text"].toString(), part.text);
        EXPECT_EQ(step["section"].toString(), *part.number >= 5 ? QStringLiteral("Abschnitt") : QString());
        EXPECT_EQ(step["image"].toString(),
                  QStringLiteral("data:image/jpeg;base64,")
                      + QString::fromLatin1(InteractiveGuide::jpegData(*part.picture, budget, FileSystem::real()).toBase64()))
            << part.text.toStdString();
    }

    QFile::remove(page);
    QFile broken(*parts[8].picture);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("kein Bild");
    broken.close();
    EXPECT_THROW(InteractiveGuide::write(content, parts, std::nullopt, page, FileSystem::real()), GuideExportError);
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
