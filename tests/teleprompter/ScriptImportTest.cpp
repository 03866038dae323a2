#include "teleprompter/ScriptImport.h"

#include "base/Error.h"
#include "platform/fs/FileSystemError.h"
#include "teleprompter/MarkdownInline.h"
#include "support/teleprompter/HostileScripts.h"
#include "teleprompter/RtfText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace vido {
namespace {

struct Files {
    QTemporaryDir dir;
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

QString failure(const QString& path)
{
    try {
        ScriptImport::text(path);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

TEST(ScriptImport, TheSizeLimitIsTwoMebibytes)
{
    Files files;
    EXPECT_EQ(ScriptImport::text(files.write("ok.txt", QByteArray(2'097'152, 'a'))).size(), 2'097'152);
    EXPECT_EQ(failure(files.write("big.txt", QByteArray(2'097'153, 'a'))), "Die Datei ist größer als 2 MB.");
    EXPECT_EQ(ScriptImport::text(files.write("leer.md", {})), "");
    EXPECT_THROW(ScriptImport::text(files.dir.filePath("fehlt.txt")), FileSystemError);
}

// A pipe would block the reader until something writes to it.
TEST(ScriptImport, OnlyRegularFilesAreRead)
{
    Files files;
    const QString pipe = files.dir.filePath("skript.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(files.dir.path()).mkdir("ordner.md"));
    for (const QString& path : {pipe, files.dir.filePath("ordner.md"), QStringLiteral("/dev/zero")})
        EXPECT_EQ(failure(path), "Nur gewöhnliche Textdateien lassen sich importieren.") << path.toStdString();
    const QString target = files.write("ziel.txt", "Text");
    ASSERT_TRUE(QFile::link(target, files.dir.filePath("verweis.txt")));
    EXPECT_EQ(ScriptImport::text(files.dir.filePath("verweis.txt")), "Text");
}

TEST(ScriptImport, TheExtensionAloneChoosesTheReader)
{
    Files files;
    const QByteArray markdown = "# Titel\n**fett** _kursiv_\n\nEnde";
    for (const char* name : {"a.md", "b.MD", "c.Markdown"})
        EXPECT_EQ(ScriptImport::text(files.write(name, markdown)), "# Titel\nfett kursiv\n\nEnde") << name;
    for (const char* name : {"d.txt", "e.text", "f.rtfd", "g"})
        EXPECT_EQ(ScriptImport::text(files.write(name, markdown)), QString::fromUtf8(markdown)) << name;
    EXPECT_EQ(ScriptImport::text(files.write("h.RTF", R"({\rtf1 Hallo {\b fett}\par Welt})")), "Hallo fett\nWelt");
}

// Documents and pictures named like text are refused for what they are, not
// read as 8-bit text nor refused for their encoding.
TEST(ScriptImport, ADocumentOrPictureNamedLikeTextSaysWhatItIs)
{
    Files files;
    const QString docx = files.dir.filePath("skript.docx");
    const QString png = files.dir.filePath("bild.png");
    QProcess pandoc;
    pandoc.start("pandoc", {"-f", "markdown", "-t", "docx", "-o", docx});
    ASSERT_TRUE(pandoc.waitForStarted());
    pandoc.write("# Skript\n\nHallo und willkommen.\n");
    pandoc.closeWriteChannel();
    ASSERT_TRUE(pandoc.waitForFinished(60000) && pandoc.exitCode() == 0) << pandoc.readAllStandardError().toStdString();
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=c=red:s=32x32", "-frames:v", "1",
                                           png}),
              0);
    const auto renamed = [&](const QString& path, const QString& name) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return files.write(name, file.readAll());
    };
    const QString tail = QStringLiteral(", keine Textdatei. Importiert werden Text, Markdown und RTF.");
    EXPECT_EQ(failure(renamed(docx, "skript.txt")), "Die Datei ist ein Word-Dokument (DOCX)" + tail);
    EXPECT_EQ(failure(renamed(docx, "skript.md")), "Die Datei ist ein Word-Dokument (DOCX)" + tail);
    EXPECT_EQ(failure(renamed(png, "bild.txt")), "Die Datei ist ein PNG-Bild" + tail);
    EXPECT_EQ(failure(files.write("dok.txt", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n")), "Die Datei ist ein PDF-Dokument" + tail);
    // A text that merely begins with the same letters is still text.
    EXPECT_EQ(ScriptImport::text(files.write("pk.txt", "PK und GIF sind Abkürzungen.")), "PK und GIF sind Abkürzungen.");
}

TEST(ScriptImport, DecodingPrefersUtf8ThenMarkedUtf16ThenWindows1252)
{
    const QString greeting = QString::fromUtf8("Grüße – „Hallo“");
    const QByteArray utf8 = greeting.toUtf8();
    QByteArray utf16le;
    for (const QChar c : greeting)
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QByteArray utf16be;
    for (const QChar c : greeting)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));

    EXPECT_EQ(ScriptImport::decoded(utf8), greeting);
    EXPECT_EQ(ScriptImport::decoded("\xEF\xBB\xBF" + utf8), greeting);
    EXPECT_EQ(ScriptImport::decoded("\xFF\xFE" + utf16le), greeting);
    EXPECT_EQ(ScriptImport::decoded("\xFE\xFF" + utf16be), greeting);
    EXPECT_EQ(ScriptImport::decoded(utf16le), greeting); // by its zero bytes
    EXPECT_EQ(ScriptImport::decoded(utf16be), greeting);
    // Latin-1 and Windows-1252 never turn into UTF-16 garbage.
    EXPECT_EQ(ScriptImport::decoded("Gr\xFC\xDF" "e"), QString::fromUtf8("Grüße"));
    EXPECT_EQ(ScriptImport::decoded("\x84Hallo\x93 \x80"), QString::fromUtf8("„Hallo“ €"));

    for (const QByteArray& bytes : {QByteArray("a\0b", 3), QByteArray("\xFF\xFE\x00\x00", 4), QByteArray("\xFF\xFE\x00\xD8", 4)})
        EXPECT_THROW(ScriptImport::decoded(bytes), Error);
    Files files;
    EXPECT_EQ(failure(files.write("null.txt", QByteArray("ab\0cd", 5))), "Die Textkodierung der Datei wird nicht erkannt.");
    // RTF and Markdown have their own ways of writing a zero character.
    const struct {
        const char* name;
        QByteArray bytes;
    } zeros[] = {
        {"raw.rtf", QByteArray("{\\rtf1 a\0b}", 11)},
        {"unicode.rtf", R"({\rtf1 a\u0?b})"},
        {"hex.rtf", R"({\rtf1 a\'00b})"},
        {"entity.md", "a&#0;b"},
        {"hex-entity.md", "a&#x0;b"},
    };
    for (const auto& zero : zeros) {
        const QString path = files.write(zero.name, zero.bytes);
        QString imported;
        try {
            imported = ScriptImport::text(path);
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), "Die Textkodierung der Datei wird nicht erkannt.") << zero.name;
            continue;
        }
        EXPECT_FALSE(imported.contains(QChar(0))) << zero.name;
    }
}

// cmark's reading of a text without blocks, as plain characters.
QString cmarkText(const QString& markdown)
{
    QProcess cmark;
    cmark.start("cmark", {"-t", "xml"});
    cmark.write(markdown.toUtf8());
    cmark.closeWriteChannel();
    EXPECT_TRUE(cmark.waitForFinished());
    QXmlStreamReader xml(cmark.readAllStandardOutput());
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"text" || name == u"code" || name == u"html_inline")
            text += xml.readElementText();
        else if (name == u"softbreak" || name == u"linebreak")
            text += u'\n';
    }
    return text;
}

TEST(MarkdownInline, AgreesWithCmarkOnTextsWithoutBlocks)
{
    const char* samples[] = {
        "**fett** _kursiv_ `code` und ***beides***",
        "snake_case_name und 2*3*4 bleiben",
        "*a **b** c* und **a *b* c**",
        "[Link](http://example.com \"Titel\") und ![Bild](bild.png)",
        "[kein Link] und [leer]() und [a [b](c) d](e)",
        "\\*nicht kursiv\\* \\\\ \\[x\\]",
        "&amp; &lt;tag&gt; &#228; &#x1F600; &unbekannt;",
        "<https://vido.example/pfad> und <a@b.de> und <kein link>",
        "`` a ` b `` und ` x ` und `offen",
        "Zeile eins\nZeile zwei\\\nZeile drei",
        "*offen und _zu_ **x* y**",
        "__doppelt__ und __*gemischt*__ und _a_b_",
        "„*Anführung*“ und (*Klammer*)",
        "***a** b* und *a **b***",
    };
    for (const char* sample : samples) {
        const QString text = QString::fromUtf8(sample);
        EXPECT_EQ(MarkdownInline::plainText(text).toStdString(), cmarkText(text).toStdString());
    }
    // Blocks are not read: markers and blank lines stay as written.
    EXPECT_EQ(MarkdownInline::plainText("# Titel\n\n- **Punkt**\n> _Zitat_\n\n    ```"), "# Titel\n\n- Punkt\n> Zitat\n\n    ```");
}

// Texts built to make a reader slow, read as cmark reads them.
TEST(MarkdownInline, HostileTextsReadAsCmarkReadsThem)
{
    for (const test::HostileScript& script : test::hostileScripts(64 * 1024)) {
        if (QByteArrayView(script.extension) != "md")
            continue;
        SCOPED_TRACE(script.name);
        const QString markdown = QString::fromUtf8(script.bytes);
        const QString ours = MarkdownInline::plainText(markdown);
        const QString cmark = cmarkText(markdown);
        const qsizetype differs = std::mismatch(ours.begin(), ours.end(), cmark.begin(), cmark.end()).first - ours.begin();
        EXPECT_EQ(ours.size(), cmark.size());
        EXPECT_EQ(differs, ours.size()) << "from " << ours.mid(differs, 60).toStdString() << " against "
                                        << cmark.mid(differs, 60).toStdString();
    }
}

QString unrtfText(const QString& path)
{
    QProcess unrtf;
    unrtf.start("unrtf", {"--text", path});
    EXPECT_TRUE(unrtf.waitForFinished());
    QStringList lines = QString::fromLatin1(unrtf.readAllStandardOutput()).split('\n');
    lines.removeIf([](const QString& line) { return line.startsWith("###") || line == "-----------------"; });
    return lines.join(' ').simplified();
}

TEST(RtfText, AgreesWithUnrtfOnFormattedDocuments)
{
    Files files;
    const QByteArray fixtures[] = {
        R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Helvetica;}}{\colortbl;\red255\green0\blue0;})" "\n"
        R"(\f0\fs24 Hallo {\b fette} und {\cf1 rote} Gr\'fc\'dfe\par)" "\n" R"(Zweite {\i Zeile}.\par})",
        R"({\rtf1\ansi{\stylesheet{\s0 Normal;}}Sichtbar{\*\generator X;} bleibt\line hier.})",
        R"({\rtf1 Tab\tab nach {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt Linktext}} Ende\par})",
    };
    int index = 0;
    for (const QByteArray& rtf : fixtures) {
        const QString path = files.write(QString("f%1.rtf").arg(index++), rtf);
        EXPECT_EQ(ScriptImport::text(path).simplified().toStdString(), unrtfText(path).toStdString());
    }
}

TEST(RtfText, UnicodeCodePagesAndDamage)
{
    EXPECT_EQ(RtfText::plainText(R"({\rtf1\uc1 Preis: 5\u8364?, \uc2\u8220??Zitat\u8221??\par})"),
              QString::fromUtf8("Preis: 5€, “Zitat”\n"));
    EXPECT_EQ(RtfText::plainText(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})"), QString::fromUtf8("При"));
    EXPECT_EQ(RtfText::plainText(R"({\rtf1 a{\*\unbekannt x}b\bin3 {}xc{\info{\title Geheim}}})"), "abc");
    const auto damaged = [](const QByteArray& rtf) {
        try {
            RtfText::plainText(rtf);
        } catch (const Error& error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_EQ(damaged("Kein RTF"), "Die RTF-Datei ist beschädigt.");
    EXPECT_EQ(damaged(R"({\rtf1 offen)"), "Die RTF-Datei ist beschädigt.");
    EXPECT_EQ(damaged(R"({\rtf1 \bin99 x})"), "Die RTF-Datei ist beschädigt.");
    EXPECT_EQ(damaged("{\\rtf1 " + QByteArray(100'000, '{') + QByteArray(100'000, '}') + "}"), "Die RTF-Datei ist beschädigt.");
}

} // namespace
} // namespace vido
