#include "guides/export/GuideExport.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace vido {

namespace {

QString errorText(GuideExportError::Kind kind)
{
    switch (kind) {
    case GuideExportError::Kind::image:
        return QStringLiteral("Das Schrittbild konnte nicht aus der Aufnahme erstellt werden.");
    case GuideExportError::Kind::output:
        return QStringLiteral("Die Anleitung konnte nicht gespeichert werden.");
    case GuideExportError::Kind::archive:
        return QStringLiteral("Das Word-Dokument konnte nicht gepackt werden.");
    }
    return {};
}

bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr int logoSide = 600;

} // namespace

GuideExportError::GuideExportError(Kind kind)
    : Error(errorText(kind))
    , kind_(kind)
{
}

namespace GuideExport {

QString title(GuideFormat format)
{
    switch (format) {
    case GuideFormat::pdf:
        return QStringLiteral("PDF");
    case GuideFormat::docx:
        return QStringLiteral("DOCX");
    case GuideFormat::html:
        return QStringLiteral("HTML");
    case GuideFormat::md:
        return QStringLiteral("Markdown");
    case GuideFormat::demo:
        return QStringLiteral("Interaktive Demo (HTML)");
    case GuideFormat::embed:
        return QStringLiteral("Interaktive Demo (Ordner für iframe)");
    }
    return {};
}

QString fileExtension(GuideFormat format)
{
    return format == GuideFormat::demo ? QStringLiteral("html") : QString::fromLatin1(rawValue(format));
}

bool isInteractive(GuideFormat format) { return format == GuideFormat::demo || format == GuideFormat::embed; }

QString stepImageName(int number) { return QStringLiteral("step-%1.png").arg(number, 3, 10, QLatin1Char('0')); }

bool isLineBreak(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

QString xmlEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            escaped.append(c).append(text[i + 1]);
            ++i;
            continue;
        }
        if (c.isSurrogate() || !allowedInXml(c.unicode()))
            continue;
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        case '\'':
            escaped += QLatin1String("&apos;");
            break;
        default:
            escaped.append(c);
        }
    }
    return escaped;
}

std::optional<QByteArray> logoPNG(const std::optional<QByteArray>& data)
{
    if (!data)
        return std::nullopt;
    QBuffer source;
    source.setData(*data);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (std::max(image.width(), image.height()) > logoSide)
        image = image.scaled(logoSide, logoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer target(&png);
    target.open(QIODevice::WriteOnly);
    if (!QImageWriter(&target, "png").write(image))
        return std::nullopt;
    return png;
}

} // namespace GuideExport

} // namespace vido
