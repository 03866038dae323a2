// The exported guides opened by the programs people read them with: the
// word-processing file by LibreOffice, the web page and the demo by Chromium.
#include "guides/export/GuideExportFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test::guide;

namespace {

// The installed program, else an empty text.
QString program(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Chromium without a desktop session; its profile in the scratch folder.
QStringList chromiumArguments(const QString& profile)
{
    return {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
            QStringLiteral("--no-first-run"), QStringLiteral("--hide-scrollbars"),
            QStringLiteral("--user-data-dir=") + profile};
}

// Pixels within 12 of the colour in every channel.
int pixelsNear(const QImage& image, QColor colour)
{
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor pixel = rgb.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) <= 12 && std::abs(pixel.green() - colour.green()) <= 12
                && std::abs(pixel.blue() - colour.blue()) <= 12;
        }
    return count;
}

QStringList pictureSizes(const QString& pdf)
{
    QStringList sizes;
    // Pictures only, not their alpha masks.
    const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+) "));
    for (const QString& line : output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'))) {
        const auto match = row.match(line);
        if (match.hasMatch())
            sizes.append(match.captured(1) + QLatin1Char('x') + match.captured(2));
    }
    return sizes;
}

const QColor tint(0x08, 0x7F, 0x76);

} // namespace

TEST(GuideExportInTools, LibreOfficeTurnsTheDocxIntoAPdfWithEveryPicture)
{
    const QString soffice = program("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    Export docx("guide-docx-office", "Anleitung.docx");
    docx.run(GuideFormat::docx);
    const QString profile = docx.folder + QStringLiteral("/profile");
    output(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                     QStringLiteral("--outdir"), docx.folder, docx.destination});
    const QString pdf = docx.folder + QStringLiteral("/Anleitung.pdf");
    ASSERT_TRUE(QFile::exists(pdf));

    const QString text = output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* expected : {"Erste Schritte & mehr", "Kurz erklärt", "Start", "1. <b>fett</b>", "2. A & B",
                                 "3. ~~~ Welle", "Weiter", "Zeilen", "5. Datei name_1.txt", "6. Ohne Bild"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The logo and five step pictures, at their own sizes.
    const QStringList sizes = pictureSizes(pdf);
    EXPECT_EQ(sizes.count(QStringLiteral("320x180")), 5) << sizes.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(sizes.count(QStringLiteral("120x40")), 1) << sizes.join(QLatin1Char(' ')).toStdString();

    const QString page = QDir::current().filePath(QStringLiteral("guide-docx-page"));
    output(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                        QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, page});
    // The title page in the tint: heading text and the logo.
    EXPECT_GT(pixelsNear(QImage(page + QStringLiteral(".png")), tint), 200);
}

TEST(GuideExportInTools, ChromiumShowsTheWebPage)
{
    const QString chromium = program("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "Chromium is not installed";
    Export html("guide-html-chromium", "Anleitung.html");
    html.run(GuideFormat::html);
    const QString shot = QDir::current().filePath(QStringLiteral("guide-html.png"));
    QFile::remove(shot);
    output(chromium, chromiumArguments(html.folder + QStringLiteral("/profile"))
                         + QStringList{QStringLiteral("--window-size=1000,1400"), QStringLiteral("--screenshot=") + shot,
                                       QUrl::fromLocalFile(html.destination).toString()});
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // The logo and the section headings in the tint.
    EXPECT_GT(pixelsNear(image, tint), 4000);

    // The browser reads the markup-like step texts as text.
    const QString dom = output(chromium, chromiumArguments(html.folder + QStringLiteral("/profile"))
                                             + QStringList{QStringLiteral("--dump-dom"),
                                                           QUrl::fromLocalFile(html.destination).toString()});
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;b&gt;fett&lt;/b&gt;"))) << dom.left(2000).toStdString();
    EXPECT_FALSE(dom.contains(QStringLiteral("<b>fett")));
}

namespace {

// Appended to a copy of the demo: walks through it by buttons, the marked
// spot and the arrow keys, and writes what each stage showed into the page.
const char* demoDriver = R"(<script>
(function () {
  var byId = function (id) { return document.getElementById(id); };
  var lines = [];
  document.addEventListener("securitypolicyviolation", function (event) {
    lines.push("violation " + event.violatedDirective + " " + event.blockedURI);
  });
  function note(what) {
    var active = document.activeElement && document.activeElement.id ? document.activeElement.id : "-";
    lines.push(what + " | " + byId("status").textContent + " | " + (byId("walkthrough").hidden ? "-" : byId("tooltip").textContent)
      + " | " + (byId("hotspot").offsetParent ? "spot" : "no spot") + " | " + active);
  }
  function key(name) { document.dispatchEvent(new KeyboardEvent("keydown", { key: name, bubbles: true })); }
  note("welcome");
  byId("start").click(); note("start");
  lines.push("tooltip elements " + byId("tooltip").children.length + ", injected pictures " + document.querySelectorAll("img[src=x]").length);
  byId("hotspot").click(); note("spot");
  key("ArrowRight"); note("right");
  key("ArrowLeft"); note("left");
  key("ArrowRight"); key("ArrowRight"); key("ArrowRight"); key("ArrowRight"); note("end");
  lines.push("link " + byId("finish-link").hidden + " " + byId("finish-link").textContent);
  key("ArrowLeft"); key("ArrowLeft"); key("ArrowLeft"); key("ArrowLeft"); note("back");
  var log = document.createElement("pre");
  log.id = "driver-log";
  log.hidden = true;
  log.textContent = "\n" + lines.join("\n") + "\n";
  document.body.appendChild(log);
})();
</script>
)";

QString unescaped(QString text)
{
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

TEST(GuideExportInTools, ChromiumRunsTheDemo)
{
    const QString chromium = program("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "Chromium is not installed";
    GuideContent content = sixSteps();
    content.parts[1].text = QStringLiteral("<img src=x onerror=alert(1)>");
    Export demo("guide-demo-chromium", "Demo.html");
    demo.run(GuideFormat::demo, content, DemoLink{.href = QStringLiteral("https://example.com/kurs"),
                                                  .label = QStringLiteral("Zum Kurs")});
    const QString driven = demo.folder + QStringLiteral("/Gefahren.html");
    {
        QFile copy(driven);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(readText(demo.destination).toUtf8() + demoDriver);
    }
    const QString profile = demo.folder + QStringLiteral("/profile");
    const QString url = QUrl::fromLocalFile(driven).toString();
    const QString dom = output(chromium, chromiumArguments(profile)
                                             + QStringList{QStringLiteral("--virtual-time-budget=3000"),
                                                           QStringLiteral("--dump-dom"), url});
    const QRegularExpression logged(QStringLiteral("<pre id=\"driver-log\" hidden=\"\">([^<]*)</pre>"));
    const QString log = unescaped(logged.match(dom).captured(1));
    const QString expected = QStringLiteral(R"(
welcome | 5 Schritte | - | no spot | -
start | Schritt 1 von 5 | <img src=x onerror=alert(1)> | spot | hotspot
tooltip elements 0, injected pictures 0
spot | Schritt 2 von 5 | A & B | spot | hotspot
right | Schritt 3 von 5 | ~~~ Welle | spot | hotspot
left | Schritt 2 von 5 | A & B | spot | hotspot
end | Abgeschlossen | - | no spot | finish-title
link false Zum Kurs
back | Schritt 2 von 5 | A & B | spot | hotspot
)");
    EXPECT_EQ(log.toStdString(), expected.toStdString()) << dom.left(3000).toStdString();

    // The second step as a reader sees it.
    const QString shot = QDir::current().filePath(QStringLiteral("guide-demo.png"));
    QFile::remove(shot);
    output(chromium, chromiumArguments(profile) + QStringList{QStringLiteral("--window-size=1200,900"),
                                                              QStringLiteral("--virtual-time-budget=3000"),
                                                              QStringLiteral("--screenshot=") + shot, url});
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(pixelsNear(image, tint), 500);
}
