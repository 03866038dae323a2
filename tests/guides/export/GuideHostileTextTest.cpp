// User text that looks like markup, script, Markdown, RTF or a path stays
// text in every guide format: read back by an independent reader, a guide
// of hostile texts has the same structure as one of plain words, and each
// text comes back as it was written.
#include "GuideExportFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace vido::test::guide {
namespace {

const QStringList hostile = {
    QStringLiteral("<b>fett</b> & <i>kursiv</i>"),
    QStringLiteral("\"doppelt\" 'einfach' `Code` <a href=\"javascript:alert(1)\">x</a>"),
    QStringLiteral("</script><script>alert(1)</script><!-- Kommentar --><![CDATA[x]]>"),
    QStringLiteral("# Titel *stern* _unter_ [Link](https://example.com) ![Bild](bild.png) | a | b |"),
    QStringLiteral("1. Liste\n- Punkt\n> Zitat\n    eingerückt"),
    QStringLiteral("{\\rtf1\\ansi {\\b fett}\\par \\'e4}"),
    QStringLiteral("../../etc/passwd ~/.ssh/id_rsa C:\\Windows\\system32 file:///etc"),
    QStringLiteral("&amp; &lt; &#60; &#x3c; &quot; %3Cb%3E ]]>"),
};

// The same shape in plain words: one word per line of the hostile text.
QString plain(const QString& text, int index)
{
    QStringList lines;
    for (qsizetype i = 0; i < text.split(QLatin1Char('\n')).size(); ++i)
        lines.append(QStringLiteral("Wort%1x%2").arg(index).arg(i));
    return lines.join(QLatin1Char('\n'));
}

// A heading and a step with a picture for each text; the first is also the
// title and the introduction.
GuideContent guideOf(const QStringList& texts)
{
    GuideContent content = sixSteps();
    content.title = texts.first();
    content.introduction = texts.first();
    content.parts.clear();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        content.parts.append({.text = texts[i], .number = std::nullopt, .image = std::nullopt});
        content.parts.append(step(int(i) + 1, "", 0.5 + 0.25 * double(i)));
        content.parts.back().text = texts[i];
    }
    return content;
}

// What a reader made of one written guide: its elements in order, and its
// texts with every run of white space as one space.
struct Reading {
    QStringList elements;
    QString text;
};

QString spaced(QString text) { return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

// Python's HTML parser: every tag and every text, scripts' JSON included.
Reading readHtml(const QString& path)
{
    const QString script = QStringLiteral(R"(
import html.parser, json, sys
class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.elements, self.texts, self.tag = [], [], None
    def handle_starttag(self, tag, attrs):
        self.tag = tag
        self.elements.append(tag + "".join(sorted(" " + a for a, v in attrs)))
        self.texts += [v for a, v in attrs if a in ("alt", "title") and v]
    def handle_endtag(self, tag):
        self.elements.append("/" + tag)
    def handle_data(self, data):
        if self.tag == "script" and data.strip().startswith("["):
            for step in json.loads(data):
                self.texts += [v for v in step.values() if isinstance(v, str) and not v.startswith("data:")]
        elif self.tag not in ("script", "style"):
            self.texts.append(data)
reader = Reader()
reader.feed(open(sys.argv[1], encoding="utf-8").read())
print(json.dumps({"elements": reader.elements, "texts": reader.texts}))
)");
    const QJsonObject read =
        QJsonDocument::fromJson(output(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path}).toUtf8())
            .object();
    Reading reading;
    for (const QJsonValue& element : read[QStringLiteral("elements")].toArray())
        reading.elements.append(element.toString());
    for (const QJsonValue& text : read[QStringLiteral("texts")].toArray())
        reading.text += text.toString() + QLatin1Char(' ');
    reading.text = spaced(reading.text);
    return reading;
}

// An XML document's elements and the texts of the elements named `text`;
// neighbouring texts join without a space (a reader may split one text at
// an escaped character), any other element stands for one.
Reading readXml(const QString& xml, const QString& text)
{
    Reading reading;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            reading.elements.append(reader.qualifiedName().toString());
            reading.text += reader.qualifiedName() == text ? reader.readElementText() : QStringLiteral(" ");
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    reading.text = spaced(reading.text);
    return reading;
}

// cmark's syntax tree of the Markdown file.
Reading readMarkdown(const QString& path)
{
    return readXml(output(QStringLiteral("cmark"), {QStringLiteral("-t"), QStringLiteral("xml"), path}),
                   QStringLiteral("text"));
}

Reading readDocx(const QString& path)
{
    const QString script = QStringLiteral(
        "import sys, zipfile\nsys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode())");
    return readXml(output(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path}), QStringLiteral("w:t"));
}

TEST(GuideHostileText, StaysTextInEveryFormat)
{
    QStringList plainTexts;
    for (qsizetype i = 0; i < hostile.size(); ++i)
        plainTexts.append(plain(hostile[i], int(i)));
    const struct {
        GuideFormat format;
        const char* file;
        Reading (*read)(const QString& path);
    } writers[] = {
        {GuideFormat::html, "Anleitung.html", readHtml},
        {GuideFormat::demo, "Demo.html", readHtml},
        {GuideFormat::md, "Anleitung.md", readMarkdown},
        {GuideFormat::docx, "Anleitung.docx", readDocx},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.file);
        Export written("guide-hostile", writer.file);
        written.run(writer.format, guideOf(plainTexts));
        const Reading expected = writer.read(written.destination);
        written.run(writer.format, guideOf(hostile));
        const Reading read = writer.read(written.destination);
        EXPECT_EQ(read.elements, expected.elements) << "a text turned into markup";
        for (const QString& text : hostile)
            EXPECT_TRUE(read.text.contains(spaced(text))) << text.toStdString() << "\nread:\n" << read.text.toStdString();
    }
}

} // namespace
} // namespace vido::test::guide
