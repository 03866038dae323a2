#include "guides/export/GuideWebFormats.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"

namespace vido::GuideExport {

namespace {

QString styleSheet(uint32_t tint)
{
    const QString colour = QStringLiteral("#%1").arg(tint & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("body{margin:0;font:16px/1.55 system-ui,sans-serif;color:#171922;background:#f7f8fa}\n"
                          "main{max-width:900px;margin:auto;padding:36px 24px}h1{font-size:2.4rem;line-height:1.15}"
                          "h2{color:%1;margin-top:2rem}\n"
                          "p,h3{white-space:pre-wrap}section{background:white;border-radius:12px;padding:18px;"
                          "margin:14px 0}\n"
                          "img{max-width:100%;height:auto;display:block;border-radius:6px}.logo{max-width:150px;"
                          "max-height:70px}\n"
                          ".number{color:%1;font-weight:700} @media print{section{break-inside:avoid}}")
        .arg(colour);
}

} // namespace

void writeHTML(const GuideContent& content, const QList<Part>& parts, const QString& output, FileSystem& fs)
{
    const bool german = content.language == StepDocument::Language::de;
    const QString title = xmlEscaped(content.title);
    ProjectMetadata::writeNewFile(
        output,
        [&](const std::function<void(std::string_view)>& write) {
            const auto append = [&](const QString& text) {
                const QByteArray utf8 = text.toUtf8();
                write(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
            };
            append(QStringLiteral("<!doctype html><html lang=\"%1\"><meta charset=\"utf-8\">"
                                  "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                                  "<title>%2</title><style>%3</style><main>")
                       .arg(german ? QStringLiteral("de") : QStringLiteral("en"), title,
                            styleSheet(content.tint)));
            if (const std::optional<QByteArray> logo = logoPNG(content.logo))
                append(QStringLiteral("<img class=\"logo\" alt=\"Logo\" src=\"data:image/png;base64,%1\">")
                           .arg(QString::fromLatin1(logo->toBase64())));
            append(QStringLiteral("<h1>%1</h1><p>%2</p>").arg(title, xmlEscaped(content.introduction)));
            for (const Part& part : parts) {
                if (!part.number) {
                    append(QStringLiteral("<h2>%1</h2>").arg(xmlEscaped(part.text)));
                    continue;
                }
                const QString number = QString::number(*part.number);
                append(QStringLiteral("<section><h3><span class=\"number\">%1.</span> %2</h3>")
                           .arg(number, xmlEscaped(part.text)));
                if (part.picture) {
                    QByteArray png;
                    throwIfFailed(fs.readFile(*part.picture, pictureLimit, png), "read", *part.picture);
                    append(QStringLiteral("<img alt=\"%1 %2\" src=\"data:image/png;base64,")
                               .arg(german ? QStringLiteral("Schritt") : QStringLiteral("Step"), number));
                    const QByteArray base64 = png.toBase64();
                    write(std::string_view(base64.constData(), static_cast<size_t>(base64.size())));
                    append(QStringLiteral("\">"));
                }
                append(QStringLiteral("</section>"));
            }
            append(QStringLiteral("</main></html>"));
        },
        fs);
}

} // namespace vido::GuideExport
