#include "guides/export/GuidePdf.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vido::GuidePdf {

namespace {

// Points, y upwards from the page's foot, as the layout is measured.
constexpr double pageWidth = 595.28;
constexpr double pageHeight = 841.89;
constexpr double margin = 44;
constexpr double contentWidth = pageWidth - 2 * margin;
constexpr double top = pageHeight - 79;
constexpr double bottom = 60;
constexpr double logoWidth = 106;
constexpr double logoHeight = 26;
constexpr double imageHeight = 270;

struct Style {
    QFont font;
    QColor color;
};

QFont nimbus(int size, bool bold)
{
    QFont font(QStringLiteral("Nimbus Sans"));
    font.setPixelSize(size);
    font.setBold(bold);
    font.setKerning(true);
    return font;
}

// Lines laid out for a width, as one paragraph; hard breaks are kept.
struct Lines {
    QTextLayout layout;
    QList<QTextLine> lines;

    Lines(const QString& text, const QFont& font, QPaintDevice* device)
        : layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font, device)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(contentWidth);
            line.setPosition(QPointF(0, y));
            y += line.height();
            lines.append(line);
        }
        layout.endLayout();
    }
};

class Writer {
public:
    Writer(const GuideContent& content, QPdfWriter& pdf, FileSystem& fs)
        : content_(content)
        , pdf_(pdf)
        , fs_(fs)
        , tint_(QColor::fromRgb((content.tint >> 16) & 255, (content.tint >> 8) & 255, content.tint & 255))
        , dark_(QColor::fromRgbF(0.12f, 0.12f, 0.12f))
        , secondary_(QColor::fromRgbF(0.4f, 0.4f, 0.4f))
    {
        if (const std::optional<QByteArray> png = GuideExport::logoPNG(content.logo))
            logo_ = QImage::fromData(*png);
    }

    void run(const QList<GuideExport::Part>& parts)
    {
        painter_.begin(&pdf_);
        furniture();
        y_ = top;
        text(content_.title, {nimbus(28, true), dark_}, 56);
        text(content_.introduction, {nimbus(12, false), secondary_}, 24);
        for (const GuideExport::Part& part : parts) {
            if (part.number)
                step(part);
            else
                heading(part.text);
        }
        painter_.end();
    }

private:
    bool german() const { return content_.language == StepDocument::Language::de; }

    // Page positions are kept from the foot; QPainter counts from the top.
    static double down(double up) { return pageHeight - up; }

    void furniture()
    {
        painter_.setFont(nimbus(10, true));
        painter_.setPen(tint_);
        painter_.drawText(QPointF(margin, down(pageHeight - 40)),
                          german() ? QStringLiteral("Anleitung") : QStringLiteral("Guide"));
        if (!logo_.isNull()) {
            const double s = std::min(logoWidth / logo_.width(), logoHeight / logo_.height());
            const double w = logo_.width() * s;
            const double h = logo_.height() * s;
            painter_.drawImage(QRectF(pageWidth - margin - w, down(pageHeight - 49 + h), w, h), logo_);
        }
        painter_.setPen(QPen(tint_, 1));
        painter_.drawLine(QPointF(margin, down(pageHeight - 55)), QPointF(pageWidth - margin, down(pageHeight - 55)));
        painter_.setFont(nimbus(9, false));
        painter_.setPen(secondary_);
        painter_.drawText(QPointF(margin, down(35)),
                          (german() ? QStringLiteral("Seite ") : QStringLiteral("Page ")) + QString::number(page_));
    }

    void newPage()
    {
        pdf_.newPage();
        ++page_;
        furniture();
        y_ = top;
    }

    void text(const QString& string, const Style& style, double minimum)
    {
        if (string.isEmpty())
            return;
        const Lines laid(string, style.font, &pdf_);
        qsizetype first = 0;
        while (first < laid.lines.size()) {
            if (y_ - bottom < minimum)
                newPage();
            const double available = y_ - bottom;
            // The lines that fit, as the frame they fill.
            const double origin = laid.lines[first].y();
            qsizetype end = first;
            while (end < laid.lines.size()
                   && laid.lines[end].y() + laid.lines[end].height() - origin + 4 <= available)
                ++end;
            if (end == first && y_ < top) {
                newPage();
                continue;
            }
            // A line taller than a whole page is drawn anyway.
            end = std::max(end, first + 1);
            const double used = laid.lines[end - 1].y() + laid.lines[end - 1].height() - origin;
            const double height = std::min(std::ceil(used + 4), available);
            painter_.setPen(style.color);
            for (qsizetype i = first; i < end; ++i)
                laid.lines[i].draw(&painter_, QPointF(margin, down(y_) - origin));
            first = end;
            y_ -= height + 12;
        }
    }

    void heading(const QString& string)
    {
        if (y_ - bottom < 150)
            newPage();
        text(string, {nimbus(15, true), tint_}, 30);
    }

    void step(const GuideExport::Part& part)
    {
        const double w = part.size.width();
        const double h = part.size.height();
        const double fit = contentWidth / std::max(w, 1.0);
        const double scale = h >= 1 ? std::min(imageHeight / h, fit) : std::min(fit, imageHeight);
        const double ih = h * scale;
        const QString string = QString::number(*part.number) + QStringLiteral(". ") + part.text;
        const Style style{nimbus(12, true), dark_};
        const Lines measured(string, style.font, &pdf_);
        double textHeight = 0;
        for (const QTextLine& line : measured.lines)
            textHeight += line.height();
        const double t = std::ceil(textHeight) + 18;
        if (y_ - bottom < ih + std::min(t, 90.0))
            newPage();
        text(string, style, 24);
        if (!part.picture)
            return;
        QByteArray bytes;
        const QImage image =
            fs_.readFile(*part.picture, GuideExport::pictureLimit, bytes) == 0 ? QImage::fromData(bytes) : QImage();
        if (image.isNull()) {
            painter_.end();
            throw GuideExportError(GuideExportError::Kind::image);
        }
        if (ih > y_ - bottom)
            newPage();
        painter_.drawImage(QRectF(margin, down(y_), w * scale, ih), image);
        y_ -= ih + 25;
    }

    const GuideContent& content_;
    QPdfWriter& pdf_;
    FileSystem& fs_;
    QPainter painter_;
    QColor tint_;
    QColor dark_;
    QColor secondary_;
    QImage logo_;
    double y_ = top;
    int page_ = 1;
};

} // namespace

void write(const GuideContent& content, const QList<GuideExport::Part>& parts, const QString& output, FileSystem& fs)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(content.title);
        Writer(content, pdf, fs).run(parts);
    }
    if (bytes.isEmpty())
        throw GuideExportError(GuideExportError::Kind::output);
    ProjectMetadata::writeNewFile(output, bytes, fs);
}

} // namespace vido::GuidePdf
