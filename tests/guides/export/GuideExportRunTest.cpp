#include "base/Cancelled.h"
#include "guides/export/GuideExportFixture.h"
#include "guides/export/GuideExportRun.h"
#include "model/EditingProject.h"
#include "platform/fs/FileSystemError.h"
#include "platform/media/FrameGrabber.h"
#include "support/fs/FaultyFileSystem.h"
#include "support/media/MediaFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test::guide;

TEST(GuideExportRun, PdfReadByPoppler)
{
    Export pdf("guide-pdf", "Anleitung.pdf");
    writeText(pdf.destination, "alt");
    pdf.run(GuideFormat::pdf);
    EXPECT_EQ(test::folderEntries(pdf.folder), QStringList{QStringLiteral("Anleitung.pdf")});

    const QString info = output(QStringLiteral("pdfinfo"), {pdf.destination});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Erste Schritte & mehr")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842")))) << info.toStdString();
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    EXPECT_GE(pages, 2);

    const QString text = output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.destination, QStringLiteral("-")});
    for (const char* expected : {"Anleitung", "Erste Schritte & mehr", "Kurz erklärt", "Start", "1. <b>fett</b>",
                                 "2. A & B", "3. ~~~ Welle", "Weiter", "4. Mehrere", "Zeilen", "5. Datei name_1.txt",
                                 "6. Ohne Bild", "Seite 1", "Seite 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // Five step pictures and the logo on every page.
    const QStringList images = output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf.destination})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(2);
    EXPECT_EQ(images.filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s+320\\s+180 "))).size(), 5);
    EXPECT_EQ(images.filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s+120\\s+40 "))).size(), pages);

    // Pages to look at, kept in the build folder.
    output(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                        pdf.destination, QDir::current().filePath(QStringLiteral("guide-pdf-page"))});

    // English labels.
    GuideContent english = sixSteps();
    english.language = StepDocument::Language::en;
    pdf.run(GuideFormat::pdf, english);
    const QString englishText = output(QStringLiteral("pdftotext"), {pdf.destination, QStringLiteral("-")});
    EXPECT_TRUE(englishText.contains(QStringLiteral("Guide")));
    EXPECT_TRUE(englishText.contains(QStringLiteral("Page 1")));
    EXPECT_FALSE(englishText.contains(QStringLiteral("Seite")));
}

TEST(GuideExportRun, HtmlIsOneSelfContainedPage)
{
    Export html("guide-html", "Anleitung.html");
    html.run(GuideFormat::html);
    const QString page = readText(html.destination);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!doctype html><html lang=\"de\"><meta charset=\"utf-8\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Erste Schritte &amp; mehr</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("h2{color:#087F76;margin-top:2rem}")));
    EXPECT_TRUE(page.contains(QStringLiteral("<main><img class=\"logo\" alt=\"Logo\" src=\"data:image/png;base64,")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Erste Schritte &amp; mehr</h1><p>Kurz erklärt</p><h2>Start</h2>")));
    EXPECT_TRUE(page.contains(
        QStringLiteral("<section><h3><span class=\"number\">1.</span> &lt;b&gt;fett&lt;/b&gt;</h3><img alt=\"Schritt 1\" "
                       "src=\"data:image/png;base64,iVBOR")));
    EXPECT_TRUE(page.contains(QStringLiteral("<section><h3><span class=\"number\">6.</span> Ohne Bild</h3></section>")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</section></main></html>")));
    EXPECT_EQ(page.count(QStringLiteral("<img ")), 6);
    // Every inline picture decodes.
    const QRegularExpression data(QStringLiteral("src=\"data:image/png;base64,([^\"]+)\""));
    for (auto it = data.globalMatch(page); it.hasNext();)
        EXPECT_FALSE(QImage::fromData(QByteArray::fromBase64(it.next().captured(1).toLatin1())).isNull());

    GuideContent bare = sixSteps();
    bare.logo.reset();
    bare.introduction.clear();
    bare.language = StepDocument::Language::en;
    html.run(GuideFormat::html, bare);
    const QString english = readText(html.destination);
    EXPECT_TRUE(english.contains(QStringLiteral("<main><h1>Erste Schritte &amp; mehr</h1><p></p>")));
    EXPECT_TRUE(english.contains(QStringLiteral("<html lang=\"en\">")));
    EXPECT_TRUE(english.contains(QStringLiteral("alt=\"Step 1\"")));
}

TEST(GuideExportRun, MarkdownWithItsImageFolderReadByCmark)
{
    Export md("guide-md", "Meine Anleitung.md");
    md.run(GuideFormat::md);
    const QStringList entries = test::folderEntries(md.folder);
    ASSERT_EQ(entries.size(), 2);
    const QString folderName = entries.filter(QStringLiteral("-bilder-")).value(0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Meine Anleitung-bilder-[0-9a-f]{8}$")).match(folderName).hasMatch());
    EXPECT_EQ(test::folderEntries(md.folder + QLatin1Char('/') + folderName),
              (QStringList{QStringLiteral("step-001.png"), QStringLiteral("step-002.png"), QStringLiteral("step-003.png"),
                           QStringLiteral("step-004.png"), QStringLiteral("step-005.png")}));

    const QString text = readText(md.destination);
    const QString link = QString(folderName).replace(QLatin1Char(' '), QStringLiteral("%20"));
    EXPECT_EQ(text,
              QStringLiteral("# Erste Schritte &amp; mehr\n\nKurz erklärt\n\n## Start\n\n"
                             "### 1. &lt;b&gt;fett&lt;/b&gt;\n\n![Schritt 1](%1/step-001.png)\n\n"
                             "### 2. A &amp; B\n\n![Schritt 2](%1/step-002.png)\n\n"
                             "### 3. \\~\\~\\~ Welle\n\n![Schritt 3](%1/step-003.png)\n\n## Weiter\n\n"
                             "### 4. Mehrere Zeilen\n\n![Schritt 4](%1/step-004.png)\n\n"
                             "### 5. Datei name\\_1\\.txt\n\n![Schritt 5](%1/step-005.png)\n\n### 6. Ohne Bild\n\n")
                  .arg(link));

    const QString html = output(QStringLiteral("cmark"), {md.destination});
    for (const QString& expected :
         {QStringLiteral("<h3>1. &lt;b&gt;fett&lt;/b&gt;</h3>"), QStringLiteral("<h3>2. A &amp; B</h3>"),
          QStringLiteral("<h3>3. ~~~ Welle</h3>"), QStringLiteral("<h3>5. Datei name_1.txt</h3>"),
          QStringLiteral("<img src=\"%1/step-004.png\" alt=\"Schritt 4\" />").arg(link)})
        EXPECT_TRUE(html.contains(expected)) << expected.toStdString() << "\n" << html.toStdString();

    // Again: the text is replaced, a second folder appears beside the first.
    md.run(GuideFormat::md);
    EXPECT_EQ(test::folderEntries(md.folder).size(), 3);
}

TEST(GuideExportRun, NoPartsStillMakeADocument)
{
    GuideContent empty = sixSteps();
    empty.parts.clear();
    Export pdf("guide-empty", "Leer.pdf");
    pdf.run(GuideFormat::pdf, empty);
    EXPECT_TRUE(output(QStringLiteral("pdftotext"), {pdf.destination, QStringLiteral("-")})
                    .contains(QStringLiteral("Erste Schritte & mehr")));
}

TEST(GuideExportRun, AnyFailedCallLeavesNoWorkFolderAndTheDestinationAlone)
{
    GuideContent content = sixSteps();
    content.parts = {heading("Kopf"), step(1, "Eins", 0.5), step(2, "Zwei", 1)};
    for (const GuideFormat format :
         {GuideFormat::pdf, GuideFormat::docx, GuideFormat::html, GuideFormat::md, GuideFormat::demo}) {
        const QString folder = test::freshScratchFolder(QStringLiteral("guide-faults"));
        const QString destination = folder + QStringLiteral("/Anleitung.") + GuideExport::fileExtension(format);
        const StillGrabber grabber;
        int calls = 0;
        {
            test::FaultyFileSystem counting;
            GuideExport::run(format, content, EditingProject(), QString(), destination, counting, grabber);
            calls = counting.calls();
        }
        for (int call = 1; call <= calls; ++call) {
            SCOPED_TRACE(std::string(rawValue(format)) + " call " + std::to_string(call));
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            writeText(destination, "alt");
            test::FaultyFileSystem fs;
            fs.failAt(call, EIO);
            bool failed = false;
            try {
                GuideExport::run(format, content, EditingProject(), QString(), destination, fs, grabber);
            } catch (const Error&) {
                failed = true;
            }
            // A removal that fails is ignored and may leave its entry behind.
            const QString entry = fs.log().value(call - 1);
            const bool removal = entry.startsWith(QLatin1String("unlink")) || entry.startsWith(QLatin1String("rmdir"))
                || entry.startsWith(QLatin1String("list")) || entry.startsWith(QLatin1String("kind"));
            if (!removal) {
                EXPECT_TRUE(workFolders(folder).isEmpty()) << entry.toStdString();
                EXPECT_TRUE(pictureFolders().isEmpty()) << entry.toStdString();
            }
            if (failed) {
                EXPECT_EQ(readText(destination), QStringLiteral("alt"));
                if (!removal) {
                    EXPECT_EQ(test::folderEntries(folder), QStringList{destination.section(QLatin1Char('/'), -1)});
                }
            } else {
                EXPECT_NE(readText(destination), QStringLiteral("alt"));
            }
            // What a failed removal left.
            for (const QString& left : pictureFolders())
                QDir(RuntimeFolder::temporaryFolder() + QLatin1Char('/') + left).removeRecursively();
        }
    }
}

TEST(GuideExportRun, AFullApplicationFolderMakesThePicturesBesideTheDestination)
{
    GuideContent content = sixSteps();
    content.parts = {heading("Kopf"), step(1, "Eins", 0.5), step(2, "Zwei", 1)};
    const StillGrabber grabber;
    for (const int full : {ENOSPC, EDQUOT}) {
        SCOPED_TRACE(full);
        const QString folder = test::freshScratchFolder(QStringLiteral("guide-full-runtime"));
        const QString destination = folder + QStringLiteral("/Anleitung.html");
        test::FaultyFileSystem fs;
        fs.failInside(RuntimeFolder::temporaryFolder(), full);
        GuideExport::run(GuideFormat::html, content, EditingProject(), QString(), destination, fs, grabber);
        EXPECT_EQ(readText(destination).count(QStringLiteral("alt=\"Schritt ")), 2);
        EXPECT_EQ(test::folderEntries(folder), QStringList{QStringLiteral("Anleitung.html")});
        EXPECT_TRUE(pictureFolders().isEmpty());
    }
    // Any other failure there is the export's.
    test::FaultyFileSystem fs;
    fs.failInside(RuntimeFolder::temporaryFolder(), EIO);
    const QString destination = test::freshScratchFolder(QStringLiteral("guide-broken-runtime")) + "/Anleitung.html";
    EXPECT_THROW(GuideExport::run(GuideFormat::html, content, EditingProject(), QString(), destination, fs, grabber),
                 FileSystemError);
}

TEST(GuideExportRun, CancellingBeforeAnyStepLeavesNothing)
{
    const GuideContent content = sixSteps();
    for (int picture = 0; picture <= 5; ++picture) {
        SCOPED_TRACE(picture);
        const QString folder = test::freshScratchFolder(QStringLiteral("guide-cancel"));
        const QString destination = folder + QStringLiteral("/Anleitung.pdf");
        std::stop_source stop;
        StillGrabber grabber;
        int seen = 0;
        grabber.onImage = [&] {
            if (++seen == picture)
                stop.request_stop();
        };
        if (picture == 0)
            stop.request_stop();
        EXPECT_THROW(GuideExport::run(GuideFormat::pdf, content, EditingProject(), QString(), destination,
                                      FileSystem::real(), grabber, std::nullopt, stop.get_token()),
                     Cancelled);
        EXPECT_TRUE(test::folderEntries(folder).isEmpty());
    }
}

TEST(GuideExportRun, DocxReadByPythonDocx)
{
    Export docx("guide-docx", "Anleitung.docx");
    writeText(docx.destination, "alt");
    docx.run(GuideFormat::docx);
    const QString script = QStringLiteral(R"(
import sys, zipfile, docx
path = sys.argv[1]
names = zipfile.ZipFile(path).namelist()
print("first", names[0])
print("media", sorted(n for n in names if n.startswith("word/media/")))
d = docx.Document(path)
for p in d.paragraphs:
    print("para", p.style.name, "|", p.text.replace("\n", "\\n"))
print("pictures", len(d.inline_shapes))
for s in d.inline_shapes:
    print("shape", s.width, s.height)
lang = d.styles.element.find(".//{http://schemas.openxmlformats.org/wordprocessingml/2006/main}lang")
print("lang", lang.get("{http://schemas.openxmlformats.org/wordprocessingml/2006/main}val"))
print("heading", d.styles["heading 1"].font.color.rgb)
)");
    // The system's Python, which holds the Debian package's module.
    const QString lines = output(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, docx.destination});
    const QStringList expected{
        QStringLiteral("first [Content_Types].xml"),
        QStringLiteral("media ['word/media/logo.png', 'word/media/step-001.png', 'word/media/step-002.png', "
                       "'word/media/step-003.png', 'word/media/step-004.png', 'word/media/step-005.png']"),
        QStringLiteral("para Normal | "),
        QStringLiteral("para Title | Erste Schritte & mehr"),
        QStringLiteral("para Normal | Kurz erklärt"),
        QStringLiteral("para Heading 1 | Start"),
        QStringLiteral("para Step | 1. <b>fett</b>"),
        QStringLiteral("para Normal | "),
        QStringLiteral("para Step | 2. A & B"),
        QStringLiteral("para Normal | "),
        QStringLiteral("para Step | 3. ~~~ Welle"),
        QStringLiteral("para Normal | "),
        QStringLiteral("para Heading 1 | Weiter"),
        QStringLiteral("para Step | 4. Mehrere\\nZeilen"),
        QStringLiteral("para Normal | "),
        QStringLiteral("para Step | 5. Datei name_1.txt"),
        QStringLiteral("para Normal | "),
        QStringLiteral("para Step | 6. Ohne Bild"),
        QStringLiteral("pictures 6"),
        // The logo, 120 × 40 pixels in 110 × 45 points; the steps 320 × 180 in 490 × 280.
        QStringLiteral("shape 1397000 465666"),
        QStringLiteral("shape 6223000 3500437"),
        QStringLiteral("shape 6223000 3500437"),
        QStringLiteral("shape 6223000 3500437"),
        QStringLiteral("shape 6223000 3500437"),
        QStringLiteral("shape 6223000 3500437"),
        QStringLiteral("lang de-DE"),
        QStringLiteral("heading 087F76"),
    };
    EXPECT_EQ(lines.toStdString(), (expected.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());
    EXPECT_EQ(test::folderEntries(docx.folder), QStringList{QStringLiteral("Anleitung.docx")});
}

namespace {

// The text of the script element with the id.
QString scriptText(const QString& page, const QString& id)
{
    const QString open = QStringLiteral("<script type=\"application/json\" id=\"%1\">").arg(id);
    const qsizetype start = page.indexOf(open) + open.size();
    return page.mid(start, page.indexOf(QStringLiteral("</script>"), start) - start);
}

} // namespace

TEST(GuideExportRun, DemoPageCarriesStepsAsJsonAndLoadsNothing)
{
    GuideContent content = sixSteps();
    content.parts[1].text = QStringLiteral("</script><img src=x onerror=alert(1)>");
    Export demo("guide-demo", "Demo.html");
    writeText(demo.destination, "alt");
    demo.run(GuideFormat::demo, content,
             DemoLink{.href = QStringLiteral("https://example.com/kurs"), .label = QStringLiteral("Zum <Kurs>")});
    EXPECT_EQ(test::folderEntries(demo.folder), QStringList{QStringLiteral("Demo.html")});
    const QString page = readText(demo.destination);

    EXPECT_TRUE(page.startsWith(QStringLiteral("<!doctype html>\n<html lang=\"de\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("content=\"default-src 'none'; img-src data:; style-src 'unsafe-inline'; "
                                             "script-src 'unsafe-inline'; connect-src 'none'; base-uri 'none'; "
                                             "form-action 'none'\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("<style>:root{--accent:#087F76}\n*{box-sizing:border-box}")));
    EXPECT_TRUE(page.contains(QStringLiteral("<img class=\"logo\" src=\"data:image/png;base64,")));
    EXPECT_TRUE(page.contains(QStringLiteral("alt=\"Projektlogo\"><p>Interaktive Anleitung</p>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<button id=\"start\" class=\"primary\">Demo starten</button>")));
    EXPECT_TRUE(page.contains(QStringLiteral("document.getElementById")));
    EXPECT_FALSE(page.contains(QStringLiteral("innerHTML")));
    EXPECT_FALSE(page.contains(QStringLiteral("http://")));
    // Only the closing tags written on purpose: the step text cannot end a script early.
    EXPECT_EQ(page.count(QStringLiteral("</script>")), 3);

    const QString stepsText = scriptText(page, QStringLiteral("steps"));
    EXPECT_TRUE(stepsText.contains(QStringLiteral("\\u003c/script>\\u003cimg src=x onerror=alert(1)>")));
    const QJsonArray steps = QJsonDocument::fromJson(stepsText.toUtf8()).array();
    // A part without a picture counts as a heading, as the step "Ohne Bild" does here.
    ASSERT_EQ(steps.size(), 5);
    const QStringList sections{QStringLiteral("Start"), QStringLiteral("Start"), QStringLiteral("Start"),
                               QStringLiteral("Weiter"), QStringLiteral("Weiter")};
    for (int i = 0; i < steps.size(); ++i) {
        const QJsonObject step = steps[i].toObject();
        EXPECT_EQ(step[QStringLiteral("section")].toString(), sections[i]);
        const QString image = step[QStringLiteral("image")].toString();
        ASSERT_TRUE(image.startsWith(QStringLiteral("data:image/jpeg;base64,")));
        // Clean pictures: no ring or badge, so the bar code still reads.
        const QImage picture = QImage::fromData(QByteArray::fromBase64(image.mid(23).toLatin1()), "jpeg");
        EXPECT_EQ(picture.size(), QSize(320, 180));
        const QJsonObject hotspot = step[QStringLiteral("hotspot")].toObject();
        EXPECT_DOUBLE_EQ(hotspot[QStringLiteral("x")].toDouble(), 0.5);
        EXPECT_FALSE(hotspot.contains(QStringLiteral("width")));
    }
    EXPECT_EQ(steps[0].toObject()[QStringLiteral("text")].toString(), content.parts[1].text);
    EXPECT_EQ(steps[3].toObject()[QStringLiteral("text")].toString(), QStringLiteral("Mehrere\nZeilen"));

    const QJsonObject link = QJsonDocument::fromJson(scriptText(page, QStringLiteral("link")).toUtf8()).object();
    EXPECT_EQ(link[QStringLiteral("href")].toString(), QStringLiteral("https://example.com/kurs"));
    EXPECT_EQ(link[QStringLiteral("label")].toString(), QStringLiteral("Zum <Kurs>"));

    GuideContent none = sixSteps();
    none.parts.clear();
    none.language = StepDocument::Language::en;
    demo.run(GuideFormat::demo, none);
    const QString empty = readText(demo.destination);
    EXPECT_EQ(scriptText(empty, QStringLiteral("steps")), QStringLiteral("[]"));
    EXPECT_EQ(scriptText(empty, QStringLiteral("link")), QStringLiteral("null"));
    EXPECT_TRUE(empty.contains(QStringLiteral("<button id=\"start\" class=\"primary\">Start demo</button>")));
}

TEST(GuideExportRun, EmbedFolderWithItsSnippetNeverReplacesAFolder)
{
    for (const auto language : {StepDocument::Language::de, StepDocument::Language::en}) {
        Export embed("guide-embed", "Demo");
        GuideContent content = sixSteps();
        content.language = language;
        embed.run(GuideFormat::embed, content);
        const QString snippet = language == StepDocument::Language::de ? QStringLiteral("Einbettung.txt")
                                                                       : QStringLiteral("Embed.txt");
        EXPECT_EQ(test::folderEntries(embed.destination), (QStringList{snippet, QStringLiteral("demo.html")}));
        EXPECT_TRUE(readText(embed.destination + QLatin1Char('/') + snippet)
                        .contains(QStringLiteral("title=\"Erste Schritte &amp; mehr\"")));

        // Again onto the folder now there: refused, the folder left alone.
        const QString before = readText(embed.destination + QStringLiteral("/demo.html"));
        EXPECT_THROW(embed.run(GuideFormat::embed, content), FileSystemError);
        EXPECT_EQ(readText(embed.destination + QStringLiteral("/demo.html")), before);
        EXPECT_EQ(test::folderEntries(embed.folder), QStringList{QStringLiteral("Demo")});
    }
}
