#include "guides/export/InteractiveGuide.h"

#include "base/Background.h"
#include "base/Cancelled.h"
#include "base/JsonWriter.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QUrl>

#include <deque>

namespace vido {

namespace {

struct PageTexts {
    QString logo, header, start, finish, restart, progress, navigation, back, next;
};

PageTexts pageTexts(StepDocument::Language language)
{
    if (language == StepDocument::Language::de)
        return {QStringLiteral("Projektlogo"), QStringLiteral("Interaktive Anleitung"), QStringLiteral("Demo starten"),
                QStringLiteral("Demo abgeschlossen"), QStringLiteral("Neu starten"), QStringLiteral("Fortschritt"),
                QStringLiteral("Schritte"), QStringLiteral("Zurück"), QStringLiteral("Weiter")};
    return {QStringLiteral("Project logo"), QStringLiteral("Interactive guide"), QStringLiteral("Start demo"),
            QStringLiteral("Demo complete"), QStringLiteral("Restart"), QStringLiteral("Progress"),
            QStringLiteral("Steps"), QStringLiteral("Back"), QStringLiteral("Next")};
}

// Built into the program, so the page needs nothing beside it.
QString resource(const char* name)
{
    QFile file(QStringLiteral(":/GuideDemo/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

const QString& style()
{
    static const QString text = resource("page.css");
    return text;
}

const QString& script()
{
    static const QString text = resource("page.js");
    return text;
}

QString head(const GuideContent& content)
{
    const PageTexts t = pageTexts(content.language);
    // One pass of arg(), so no inserted text is read for place markers.
    const QString title = GuideExport::xmlEscaped(content.title);
    QString logo;
    if (const std::optional<QByteArray> png = GuideExport::logoPNG(content.logo))
        logo = QStringLiteral("<img class=\"logo\" src=\"data:image/png;base64,%1\" alt=\"%2\">")
                   .arg(QString::fromLatin1(png->toBase64()), t.logo);
    return QStringLiteral(
               "<!doctype html>\n<html lang=\"%1\">\n<meta charset=\"utf-8\">\n"
               "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
               "style-src 'unsafe-inline'; script-src 'unsafe-inline'; connect-src 'none'; base-uri 'none'; "
               "form-action 'none'\">\n"
               "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n"
               "<meta name=\"referrer\" content=\"no-referrer\">\n"
               "<title>%2</title>\n<style>:root{--accent:%3}\n%4</style>\n"
               "<body>\n<main>\n<header>%5<p>%6</p></header>\n"
               "<section id=\"welcome\"><h1>%2</h1><p>%7</p><button id=\"start\" class=\"primary\">%8</button></section>\n"
               "<section id=\"walkthrough\" hidden><h1 id=\"section-title\" tabindex=\"-1\"></h1>"
               "<div class=\"screen\"><div id=\"scene\"><img id=\"screenshot\" alt=\"\">"
               "<button id=\"hotspot\" type=\"button\" aria-describedby=\"tooltip\"></button></div></div>"
               "<p id=\"tooltip\" role=\"tooltip\"></p></section>\n"
               "<section id=\"finish\" hidden><h1 id=\"finish-title\" tabindex=\"-1\">%9</h1><p>%2</p>"
               "<a id=\"finish-link\" class=\"primary\" target=\"_blank\" rel=\"noopener noreferrer\" hidden></a>"
               "<button id=\"restart\">%10</button></section>\n"
               "<div class=\"progress\"><progress id=\"progress\" value=\"0\" max=\"1\" aria-label=\"%11\"></progress>"
               "<span id=\"status\" role=\"status\"></span></div>\n"
               "<nav id=\"navigation\" hidden aria-label=\"%12\"><button id=\"back\">%13</button>"
               "<button id=\"next\" class=\"primary\">%14</button></nav>\n"
               "</main>\n<script type=\"application/json\" id=\"steps\">[")
        .arg(content.language == StepDocument::Language::de ? QStringLiteral("de") : QStringLiteral("en"), title,
             QStringLiteral("#%1").arg(content.tint & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(), style(), logo,
             t.header, GuideExport::xmlEscaped(content.introduction), t.start, t.finish, t.restart, t.progress,
             t.navigation, t.back, t.next);
}

// The JPEG loop over a PNG's bytes; none when it does not convert. Safe on
// any thread: it touches nothing but its arguments.
std::optional<QByteArray> jpegFromPNG(const QByteArray& png, qsizetype maximumBytes)
{
    const QImage full = QImage::fromData(png).convertToFormat(QImage::Format_RGB888);
    if (full.isNull())
        return std::nullopt;
    // One buffer for every attempt: writing it again keeps its memory.
    QByteArray attempt, smallest;
    QBuffer buffer(&attempt);
    for (const int side : {1920, 1600, 1280, 1024, 800, 640, 480, 320}) {
        const QImage thumbnail = std::max(full.width(), full.height()) > side
            ? full.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : full;
        for (const int quality : {88, 75, 60}) {
            buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(quality);
            const bool written = writer.write(thumbnail);
            buffer.close();
            if (!written)
                return std::nullopt;
            if (attempt.size() <= maximumBytes)
                return attempt;
            if (smallest.isEmpty() || attempt.size() < smallest.size())
                smallest = QByteArray(attempt.constData(), attempt.size());
        }
    }
    return smallest;
}

// The pictures' JPEG data in order: read here, one after the other, and
// converted on the thread pool a few pictures ahead.
class JpegQueue {
public:
    JpegQueue(const QList<GuideExport::Part>& parts, qsizetype budget, FileSystem& fs)
        : parts_(parts), budget_(budget), fs_(fs),
          ahead_(std::max(1, backgroundPool(BackgroundPriority::interactive).maxThreadCount()))
    {
    }

    // The next picture's data; throws as jpegData does.
    QByteArray next()
    {
        while (std::ssize(running_) < ahead_ && queued_ < parts_.size()) {
            const GuideExport::Part& part = parts_[queued_++];
            if (!part.picture)
                continue;
            QByteArray png;
            throwIfFailed(fs_.readFile(*part.picture, GuideExport::pictureLimit, png), "read", *part.picture);
            running_.push_back(
                startInBackground([png = std::move(png), budget = budget_] { return jpegFromPNG(png, budget); }));
        }
        std::optional<QByteArray> jpeg = running_.front().result();
        running_.pop_front();
        if (!jpeg)
            throw GuideExportError(GuideExportError::Kind::image);
        return *std::move(jpeg);
    }

private:
    const QList<GuideExport::Part>& parts_;
    qsizetype budget_;
    FileSystem& fs_;
    qsizetype ahead_;
    qsizetype queued_ = 0;
    std::deque<QFuture<std::optional<QByteArray>>> running_;
};

// A "<" inside the JSON could close its script element.
QByteArray scriptSafe(QByteArray json) { return json.replace('<', "\\u003c"); }

} // namespace

std::optional<DemoLink> DemoLink::from(const QString& address, const QString& label)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        || !url.userName().isEmpty() || !url.password().isEmpty())
        return std::nullopt;
    const QString trimmed = label.trimmed();
    return DemoLink{.href = url.toString(QUrl::FullyEncoded), .label = trimmed.isEmpty() ? url.host() : trimmed};
}

void DemoLink::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("href", href);
    writer.field("label", label);
    writer.endObject();
}

namespace InteractiveGuide {

qsizetype pictureBudget(qsizetype pictures)
{
    if (pictures <= 20)
        return 340'000;
    if (pictures <= 350)
        return 7'000'000 / pictures;
    return 20'000;
}

QByteArray jpegData(const QString& picture, qsizetype maximumBytes, FileSystem& fs)
{
    QByteArray png;
    throwIfFailed(fs.readFile(picture, GuideExport::pictureLimit, png), "read", picture);
    std::optional<QByteArray> jpeg = jpegFromPNG(png, maximumBytes);
    if (!jpeg)
        throw GuideExportError(GuideExportError::Kind::image);
    return *std::move(jpeg);
}

void write(const GuideContent& content, const QList<GuideExport::Part>& parts, const std::optional<DemoLink>& link,
           const QString& output, FileSystem& fs, std::stop_token stop)
{
    qsizetype pictures = 0;
    for (const GuideExport::Part& part : parts)
        pictures += part.picture ? 1 : 0;
    const qsizetype budget = pictureBudget(pictures);

    ProjectMetadata::writeNewFile(
        output,
        [&](const std::function<void(std::string_view)>& write) {
            const auto append = [&](const QByteArray& bytes) {
                write(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
            };
            append(head(content).toUtf8());
            JpegQueue pictures(parts, budget, fs);
            QString section;
            bool first = true;
            for (const GuideExport::Part& part : parts) {
                throwIfStopped(stop);
                if (!part.picture) {
                    section = part.text;
                    continue;
                }
                const QByteArray jpeg = pictures.next();
                json::Writer step;
                step.beginObject();
                step.field("text", part.text);
                step.field("section", section);
                step.key("image");
                step.value(std::string_view("data:image/jpeg;base64," + jpeg.toBase64().toStdString()));
                step.field("hotspot", part.hotspot);
                step.endObject();
                if (!first)
                    append(",\n");
                first = false;
                append(scriptSafe(step.takeBytes()));
            }
            json::Writer closing;
            if (link)
                closing.write(*link);
            else
                closing.null();
            append("]</script>\n<script type=\"application/json\" id=\"link\">" + scriptSafe(closing.takeBytes())
                   + "</script>\n<script>\n" + script().toUtf8() + "</script>\n</body>\n</html>\n");
        },
        fs);
}

QString embedSnippet(const QString& title)
{
    return QStringLiteral("Lade demo.html auf deinen Webserver hoch und ersetze die Beispieladresse durch ihre "
                          "öffentliche URL.\n"
                          "Füge anschließend diesen Code in einen WordPress-Block „Individuelles HTML“ ein.\n\n"
                          "<iframe src=\"https://www.example.com/anleitung/demo.html\" title=\"%1\"\n"
                          "  width=\"960\" height=\"850\" style=\"width:100%;border:0\" loading=\"lazy\"\n"
                          "  referrerpolicy=\"no-referrer\" sandbox=\"allow-scripts allow-popups "
                          "allow-popups-to-escape-sandbox\"></iframe>")
        .arg(GuideExport::xmlEscaped(title));
}

} // namespace InteractiveGuide

} // namespace vido
