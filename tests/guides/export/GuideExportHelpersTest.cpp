#include "guides/export/GuideExport.h"
#include "guides/export/GuideWebFormats.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

using namespace vido;

TEST(GuideExport, FormatsAndTheirNames)
{
    struct Case {
        GuideFormat format;
        const char* raw;
        const char* title;
        const char* extension;
        bool interactive;
    };
    const QList<Case> cases{
        {GuideFormat::pdf, "pdf", "PDF", "pdf", false},
        {GuideFormat::docx, "docx", "DOCX", "docx", false},
        {GuideFormat::html, "html", "HTML", "html", false},
        {GuideFormat::md, "md", "Markdown", "md", false},
        {GuideFormat::demo, "demo", "Interaktive Demo (HTML)", "html", true},
        {GuideFormat::embed, "embed", "Interaktive Demo (Ordner für iframe)", "embed", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rawValue(c.format), c.raw);
        EXPECT_EQ(enumFromRaw<GuideFormat>(c.raw), c.format);
        EXPECT_EQ(GuideExport::title(c.format), QString::fromUtf8(c.title));
        EXPECT_EQ(GuideExport::fileExtension(c.format), QString::fromUtf8(c.extension));
        EXPECT_EQ(GuideExport::isInteractive(c.format), c.interactive);
    }
    EXPECT_FALSE(enumFromRaw<GuideFormat>("PDF"));
    EXPECT_EQ(QString::fromUtf8(GuideExportError(GuideExportError::Kind::archive).what()),
              QStringLiteral("Das Word-Dokument konnte nicht gepackt werden."));
}

TEST(GuideExport, StepImageNames)
{
    EXPECT_EQ(GuideExport::stepImageName(7), QStringLiteral("step-007.png"));
    EXPECT_EQ(GuideExport::stepImageName(1234), QStringLiteral("step-1234.png"));
}

TEST(GuideExport, XmlEscapingDropsWhatXmlDoesNotAllow)
{
    const QString pair = QString::fromUcs4(U"😀");
    struct Case {
        QString in;
        QString out;
    };
    const QList<Case> cases{
        {QStringLiteral("a\u0007b\uFFFEc\uFFFF"), QStringLiteral("abc")},
        {QStringLiteral("&amp; <b>\"x\" 'y'"), QStringLiteral("&amp;amp; &lt;b&gt;&quot;x&quot; &apos;y&apos;")},
        {QStringLiteral("\t\n\r"), QStringLiteral("\t\n\r")},
        {pair + QChar(0xD800) + QStringLiteral("x") + QChar(0xDC00), pair + QStringLiteral("x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuideExport::xmlEscaped(c.in), c.out) << c.in.toStdString();
}

TEST(GuideExport, LogoIsAtMost600PixelsAndNeverEnlarged)
{
    const auto png = [](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(image);
        return bytes;
    };
    EXPECT_FALSE(GuideExport::logoPNG(std::nullopt));
    EXPECT_FALSE(GuideExport::logoPNG(QByteArray("not an image")));
    for (const auto& [in, out] : {std::pair{QSize(1200, 200), QSize(600, 100)}, {QSize(40, 30), QSize(40, 30)}}) {
        const std::optional<QByteArray> logo = GuideExport::logoPNG(png(in));
        ASSERT_TRUE(logo);
        EXPECT_TRUE(logo->startsWith("\x89PNG"));
        EXPECT_EQ(QImage::fromData(*logo).size(), out);
    }
}

TEST(GuideExport, MarkdownEscapingMakesOneLineOfPlainText)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const QList<Case> cases{
        {"datei_name-1.txt", "datei\\_name\\-1\\.txt"},
        {"eins\nzwei\r\n\r\ndrei", "eins zwei drei"},
        {"\n\nvorne\u2028hinten\u0085", "vorne hinten"},
        {"A & B", "A &amp; B"},
        {"~~~ <b>", "\\~\\~\\~ &lt;b&gt;"},
        {"    Code?", "Code?"},
        {"\\`*_{}[]()#+-.!|", "\\\\\\`\\*\\_\\{\\}\\[\\]\\(\\)\\#\\+\\-\\.\\!\\|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuideExport::markdownEscaped(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(GuideExport, LinkEncodingKeepsLettersOfEveryScript)
{
    EXPECT_EQ(GuideExport::linkEncoded(QStringLiteral("Meine Anleitung-bilder-3f9c02ab")),
              QStringLiteral("Meine%20Anleitung-bilder-3f9c02ab"));
    EXPECT_EQ(GuideExport::linkEncoded(QStringLiteral("Übung_ß.1 (2)")), QStringLiteral("Übung_ß.1%20%282%29"));
    EXPECT_EQ(GuideExport::linkEncoded(QStringLiteral("a/b")), QStringLiteral("a%2Fb"));
}
