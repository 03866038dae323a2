#include "guides/export/GuideDocx.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "platform/fs/ZipArchive.h"

#include <QImage>
#include <cmath>

namespace vido::GuideDocx {

namespace {

constexpr double emuPerPoint = 12700;

const QString contentTypes = QStringLiteral("[Content_Types].xml");

const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
const QString packageRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString officeRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString wordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString pictureNamespace = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");

void writePart(const QString& xml, const QString& path, const QString& package, FileSystem& fs)
{
    ProjectMetadata::writeFileAtomically(package + QLatin1Char('/') + path, (declaration + xml).toUtf8(), fs);
}

QString stylesXml(const GuideContent& content)
{
    const bool german = content.language == StepDocument::Language::de;
    const QString tint = QStringLiteral("%1").arg(content.tint & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("<w:styles xmlns:w=\"%1\">\n"
                          "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>"
                          "<w:sz w:val=\"22\"/><w:lang w:val=\"%2\"/></w:rPr></w:rPrDefault>"
                          "<w:pPrDefault><w:pPr><w:spacing w:after=\"150\" w:line=\"276\" w:lineRule=\"auto\"/>"
                          "</w:pPr></w:pPrDefault></w:docDefaults>\n"
                          "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                          "</w:style>\n"
                          "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/>"
                          "<w:basedOn w:val=\"Normal\"/><w:pPr><w:keepNext/><w:spacing w:after=\"220\"/></w:pPr>"
                          "<w:rPr><w:b/><w:sz w:val=\"50\"/><w:color w:val=\"000000\"/></w:rPr></w:style>\n"
                          "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
                          "<w:basedOn w:val=\"Normal\"/><w:pPr><w:keepNext/><w:spacing w:before=\"260\" "
                          "w:after=\"120\"/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"30\"/>"
                          "<w:color w:val=\"%3\"/></w:rPr></w:style>\n"
                          "<w:style w:type=\"paragraph\" w:styleId=\"Step\"><w:name w:val=\"Step\"/>"
                          "<w:basedOn w:val=\"Normal\"/><w:pPr><w:keepNext/><w:spacing w:before=\"160\" "
                          "w:after=\"120\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>\n"
                          "</w:styles>")
        .arg(wordNamespace, german ? QStringLiteral("de-DE") : QStringLiteral("en-US"), tint);
}

QString picture(int id, const QString& alternative, QSize emu)
{
    const QString n = QString::number(id);
    const QString alt = GuideExport::xmlEscaped(alternative);
    const QString cx = QString::number(emu.width());
    const QString cy = QString::number(emu.height());
    return QStringLiteral("<w:p><w:pPr><w:spacing w:after=\"220\"/></w:pPr><w:r><w:drawing>"
                          "<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
                          "<wp:extent cx=\"%1\" cy=\"%2\"/><wp:docPr id=\"%3\" name=\"%4\" descr=\"%4\"/>"
                          "<a:graphic><a:graphicData uri=\"%5\"><pic:pic><pic:nvPicPr>"
                          "<pic:cNvPr id=\"%3\" name=\"%4\"/><pic:cNvPicPr/></pic:nvPicPr>"
                          "<pic:blipFill><a:blip r:embed=\"rImage%3\"/><a:stretch><a:fillRect/></a:stretch>"
                          "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%1\" cy=\"%2\"/>"
                          "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
                          "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>")
        .arg(cx, cy, n, alt, pictureNamespace);
}

QString relationship(const QString& id, const QString& type, const QString& target)
{
    return QStringLiteral("<Relationship Id=\"%1\" Type=\"%2/%3\" Target=\"%4\"/>")
        .arg(id, officeRelationships, type, target);
}

} // namespace

QString paragraph(const QString& text, const QString& style)
{
    QStringList lines{QString()};
    for (const char32_t c : text.toUcs4()) {
        if (GuideExport::isLineBreak(c))
            lines.append(QString());
        else
            lines.last() += QString::fromUcs4(&c, 1);
    }
    QString run;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            run += QStringLiteral("<w:br/>");
        run += QStringLiteral("<w:t xml:space=\"preserve\">%1</w:t>").arg(GuideExport::xmlEscaped(lines[i]));
    }
    return QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"%1\"/></w:pPr><w:r>%2</w:r></w:p>").arg(style, run);
}

QSize extent(QSizeF pixels, QSizeF box)
{
    const double w = pixels.width();
    const double h = pixels.height();
    double s = 0;
    if (w >= 1 && h >= 1)
        s = std::min(box.width() / w, box.height() / h);
    else if (w >= 1)
        s = std::min(box.width() / w, box.height());
    else if (h >= 1)
        s = std::min(box.height() / h, box.width());
    else
        s = box.height();
    const auto emu = [](double points) { return std::max(1, int(std::trunc(points * emuPerPoint))); };
    return {emu(w * s), emu(h * s)};
}

void write(const GuideContent& content, const QList<GuideExport::Part>& parts, const QString& output,
           const QString& workFolder, FileSystem& fs)
{
    const QString package = workFolder + QStringLiteral("/ooxml");
    for (const char* folder : {"/_rels", "/word/_rels", "/word/media"})
        ProjectMetadata::makeFolders(package + QLatin1String(folder), fs);

    writePart(QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
                             "<Default Extension=\"rels\" "
                             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
                             "<Default Extension=\"png\" ContentType=\"image/png\"/>\n"
                             "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                             "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>\n"
                             "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
                             "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>\n"
                             "</Types>"),
              contentTypes, package, fs);
    writePart(QStringLiteral("<Relationships xmlns=\"%1\">%2</Relationships>")
                  .arg(packageRelationships,
                       relationship(QStringLiteral("rId1"), QStringLiteral("officeDocument"),
                                    QStringLiteral("word/document.xml"))),
              QStringLiteral("_rels/.rels"), package, fs);
    writePart(stylesXml(content), QStringLiteral("word/styles.xml"), package, fs);

    const bool german = content.language == StepDocument::Language::de;
    QString relationships = relationship(QStringLiteral("rStyles"), QStringLiteral("styles"), QStringLiteral("styles.xml"));
    QString body;
    int pictures = 0;
    const auto addPicture = [&](const QString& file, const QString& alternative, QSize emu) {
        ++pictures;
        relationships += relationship(QStringLiteral("rImage%1").arg(pictures), QStringLiteral("image"),
                                      QStringLiteral("media/") + file);
        body += picture(pictures, alternative, emu);
    };

    if (const std::optional<QByteArray> logo = GuideExport::logoPNG(content.logo)) {
        const QImage image = QImage::fromData(*logo);
        if (!image.isNull()) {
            ProjectMetadata::writeFileAtomically(package + QStringLiteral("/word/media/logo.png"), *logo, fs);
            addPicture(QStringLiteral("logo.png"), QStringLiteral("Logo"), extent(image.size(), QSizeF(110, 45)));
        }
    }
    body += paragraph(content.title, QStringLiteral("Title"));
    if (!content.introduction.isEmpty())
        body += paragraph(content.introduction, QStringLiteral("Normal"));
    for (const GuideExport::Part& part : parts) {
        if (!part.number) {
            body += paragraph(part.text, QStringLiteral("Heading1"));
            continue;
        }
        body += paragraph(QString::number(*part.number) + QStringLiteral(". ") + part.text, QStringLiteral("Step"));
        if (!part.picture)
            continue;
        const QString name = GuideExport::stepImageName(*part.number);
        const QString copy = package + QStringLiteral("/word/media/") + name;
        throwIfFailed(fs.copyFile(*part.picture, copy), "copy", copy);
        addPicture(name,
                   (german ? QStringLiteral("Schritt ") : QStringLiteral("Step ")) + QString::number(*part.number),
                   extent(part.size, QSizeF(490, 280)));
    }

    writePart(QStringLiteral("<w:document xmlns:w=\"%1\" xmlns:r=\"%2\" "
                             "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                             "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:pic=\"%3\">"
                             "<w:body>%4<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                             "<w:pgMar w:top=\"1100\" w:right=\"1000\" w:bottom=\"1100\" w:left=\"1000\" "
                             "w:header=\"450\" w:footer=\"450\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>")
                  .arg(wordNamespace, officeRelationships, pictureNamespace, body),
              QStringLiteral("word/document.xml"), package, fs);
    writePart(QStringLiteral("<Relationships xmlns=\"%1\">%2</Relationships>").arg(packageRelationships, relationships),
              QStringLiteral("word/_rels/document.xml.rels"), package, fs);

    if (!zipFolder(package, output, {contentTypes}))
        throw GuideExportError(GuideExportError::Kind::archive);
}

} // namespace vido::GuideDocx
