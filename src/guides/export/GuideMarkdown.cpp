#include "guides/export/GuideWebFormats.h"

#include "base/Uuid.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"

#include <QFileInfo>

namespace vido::GuideExport {

namespace {

bool isMarkup(QChar c)
{
    // "~" strikes through in common dialects.
    static const QString markup = QStringLiteral("\\`*_{}[]()#+-.!|~");
    return markup.contains(c);
}

} // namespace

QString markdownEscaped(const QString& text)
{
    QStringList pieces;
    QString piece;
    for (const char32_t c : xmlEscaped(text).toUcs4()) {
        if (isLineBreak(c)) {
            if (!piece.isEmpty())
                pieces.append(piece);
            piece.clear();
            continue;
        }
        piece += QString::fromUcs4(&c, 1);
    }
    if (!piece.isEmpty())
        pieces.append(piece);
    // Leading blanks would start a code block.
    const QString line = pieces.join(QLatin1Char(' '));
    qsizetype start = 0;
    while (start < line.size() && (line[start] == QLatin1Char(' ') || line[start] == QLatin1Char('\t')))
        ++start;
    QString escaped;
    escaped.reserve(line.size() - start);
    for (qsizetype i = start; i < line.size(); ++i) {
        if (isMarkup(line[i]))
            escaped += QLatin1Char('\\');
        escaped += line[i];
    }
    return escaped;
}

QString linkEncoded(const QString& name)
{
    QString encoded;
    for (const char32_t c : name.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (QChar::isLetterOrNumber(c) || c == '-' || c == '_' || c == '.') {
            encoded += character;
            continue;
        }
        for (const char byte : character.toUtf8())
            encoded += QStringLiteral("%%1").arg(uint8_t(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return encoded;
}

void writeMarkdown(const GuideContent& content, const QList<Part>& parts, const QString& destination,
                   const QString& output, const QString& workFolder, FileSystem& fs)
{
    const QString images = workFolder + QStringLiteral("/images");
    throwIfFailed(fs.mkdir(images), "mkdir", images);

    const QFileInfo target(destination);
    const QString folderName = target.completeBaseName() + QStringLiteral("-bilder-")
        + Uuid::create().toString().left(8).toLower();
    const QString folder = target.path() + QLatin1Char('/') + folderName;
    const QString link = linkEncoded(folderName);
    const bool german = content.language == StepDocument::Language::de;

    QString text = QStringLiteral("# ") + markdownEscaped(content.title) + QStringLiteral("\n\n");
    if (!content.introduction.isEmpty())
        text += markdownEscaped(content.introduction) + QStringLiteral("\n\n");
    for (const Part& part : parts) {
        if (!part.number) {
            text += QStringLiteral("## ") + markdownEscaped(part.text) + QStringLiteral("\n\n");
            continue;
        }
        text += QStringLiteral("### %1. %2\n\n").arg(*part.number).arg(markdownEscaped(part.text));
        if (part.picture) {
            const QString name = stepImageName(*part.number);
            const QString copy = images + QLatin1Char('/') + name;
            throwIfFailed(fs.copyFile(*part.picture, copy), "copy", copy);
            text += QStringLiteral("![%1 %2](%3/%4)\n\n")
                        .arg(german ? QStringLiteral("Schritt") : QStringLiteral("Step"))
                        .arg(*part.number)
                        .arg(link, name);
        }
    }
    ProjectMetadata::writeFileAtomically(output, text.toUtf8(), fs);
    throwIfFailed(moveWithoutReplacing(fs, images, folder), "rename", folder);
    if (const int failed = fs.rename(output, destination, FileSystem::RenameMode::Replace)) {
        removeTreeQuietly(fs, folder);
        throwIfFailed(failed, "rename", destination);
    }
}

} // namespace vido::GuideExport
