#include "teleprompter/ScriptImport.h"

#include "base/Error.h"
#include "base/SystemErrorText.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "teleprompter/MarkdownInline.h"
#include "teleprompter/RtfText.h"
#include "teleprompter/Windows1252.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

namespace vido::ScriptImport {

namespace {

Error unknownEncoding()
{
    return Error(QCoreApplication::translate("ScriptImport", "Die Textkodierung der Datei wird nicht erkannt."));
}

std::optional<QString> strictly(QStringDecoder decoder, QByteArrayView bytes)
{
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// None for an odd length or a lone surrogate.
std::optional<QString> utf16(QByteArrayView bytes, bool littleEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = QChar(littleEndian ? char16_t(a | b << 8) : char16_t(b | a << 8));
    }
    if (!QStringView(text).isValidUtf16())
        return std::nullopt;
    return text;
}

// Little endian when most code units end in a zero byte and almost none
// start with one; big endian the other way round; else none.
std::optional<QStringConverter::Encoding> zeroPattern(const QByteArray& bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return std::nullopt;
    qsizetype even = 0;
    qsizetype odd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 0)
            (i % 2 == 0 ? even : odd) += 1;
    const qsizetype units = bytes.size() / 2;
    if (odd * 2 >= units && even * 8 <= odd)
        return QStringConverter::Utf16LE;
    if (even * 2 >= units && odd * 8 <= even)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// RTF and Markdown can spell U+0000 themselves (a raw zero byte, \u0,
// &#0;), which no script may hold.
QString withoutNull(QString text)
{
    if (text.contains(QChar(0)))
        throw unknownEncoding();
    return text;
}

// What a file that is no text is, by its first bytes; none for anything
// else. Such files often decode as some 8-bit text, which would import
// their bytes as a script.
std::optional<QString> binaryKind(const QByteArray& bytes)
{
    const auto is = [&](const char* signature) { return bytes.startsWith(signature); };
    if (is("PK\x03\x04")) {
        if (bytes.contains("word/"))
            return QCoreApplication::translate("ScriptImport", "ein Word-Dokument (DOCX)");
        if (bytes.contains("application/vnd.oasis.opendocument"))
            return QCoreApplication::translate("ScriptImport", "ein OpenDocument-Dokument");
        return QCoreApplication::translate("ScriptImport", "ein ZIP-Archiv");
    }
    if (is("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return QCoreApplication::translate("ScriptImport", "ein älteres Office-Dokument (etwa DOC)");
    if (is("%PDF-"))
        return QCoreApplication::translate("ScriptImport", "ein PDF-Dokument");
    if (is("\x89PNG\r\n\x1A\n"))
        return QCoreApplication::translate("ScriptImport", "ein PNG-Bild");
    if (is("\xFF\xD8\xFF"))
        return QCoreApplication::translate("ScriptImport", "ein JPEG-Bild");
    if (is("GIF87a") || is("GIF89a"))
        return QCoreApplication::translate("ScriptImport", "ein GIF-Bild");
    return std::nullopt;
}

} // namespace

QString decoded(const QByteArray& bytes)
{
    std::optional<QString> text;
    const bool bomLE = bytes.startsWith("\xFF\xFE");
    const bool bomBE = bytes.startsWith("\xFE\xFF");
    if (!bomLE && !bomBE)
        text = strictly(QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless), bytes);
    if (!text || text->contains(QChar(0))) {
        text.reset();
        if (bomLE || bomBE)
            text = utf16(QByteArrayView(bytes).sliced(2), bomLE);
        else if (const auto encoding = zeroPattern(bytes))
            text = utf16(bytes, *encoding == QStringConverter::Utf16LE);
        else
            text = windows1252Text(bytes);
    }
    if (!text || text->contains(QChar(0)))
        throw unknownEncoding();
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return *text;
}

QString text(const QString& path) { return text(path, FileSystem::real()); }

QString text(const QString& path, FileSystem& fs)
{
    QByteArray bytes;
    const int read = fs.readFile(path, maximumBytes, bytes);
    if (read == notRegularFile || read == EISDIR)
        throw Error(QCoreApplication::translate("ScriptImport", "Nur gewöhnliche Textdateien lassen sich importieren."));
    if (read == EFBIG)
        throw Error(QCoreApplication::translate("ScriptImport", "Die Datei ist größer als 2 MB."));
    throwIfFailed(read, "read", path);
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("rtf"))
        return withoutNull(RtfText::plainText(bytes));
    if (const std::optional<QString> kind = binaryKind(bytes))
        throw Error(QCoreApplication::translate("ScriptImport",
                                                "Die Datei ist %1, keine Textdatei. Importiert werden Text, Markdown und RTF.")
                        .arg(*kind));
    const QString plain = decoded(bytes);
    if (extension == QLatin1String("md") || extension == QLatin1String("markdown"))
        return withoutNull(MarkdownInline::plainText(plain));
    return plain;
}

} // namespace vido::ScriptImport
