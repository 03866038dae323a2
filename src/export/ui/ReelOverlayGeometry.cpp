#include "export/ui/ReelOverlayGeometry.h"

#include <QCoreApplication>
#include <QLocale>
#include <memory>
#include <unicode/listformatter.h>

namespace vido::ReelOverlayGeometry {

namespace {

// A y-up rectangle of a frame `height` high in top-down coordinates.
QRectF topDown(const QRectF& rect, double height)
{
    return QRectF(rect.x(), height - rect.bottom(), rect.width(), rect.height());
}

QString joined(const QStringList& labels)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::ListFormatter> format(
        icu::ListFormatter::createInstance(icu::Locale(QLocale().name().toUtf8().constData()), status));
    if (U_FAILURE(status) || !format)
        return labels.join(QStringLiteral(", "));
    std::vector<icu::UnicodeString> items;
    for (const QString& label : labels)
        items.emplace_back(reinterpret_cast<const UChar*>(label.utf16()), int32_t(label.size()));
    icu::UnicodeString text;
    format->format(items.data(), int32_t(items.size()), text, status);
    if (U_FAILURE(status))
        return labels.join(QStringLiteral(", "));
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

QRectF videoRect(double ratio, const QRectF& bounds)
{
    if (!(ratio > 0) || bounds.isEmpty())
        return QRectF(bounds.center(), QSizeF(0, 0));
    QSizeF size(bounds.height() * ratio, bounds.height());
    if (size.width() > bounds.width())
        size = QSizeF(bounds.width(), bounds.width() / ratio);
    return QRectF(bounds.x() + (bounds.width() - size.width()) / 2, bounds.y() + (bounds.height() - size.height()) / 2,
                  size.width(), size.height());
}

Chrome chrome(SafeZones::Platform platform, QSizeF video)
{
    const double w = video.width();
    const double h = video.height();
    const SafeZones::Insets insets = SafeZones::insets(platform);
    const QRectF frame(0, 0, w, h);
    Chrome made;
    for (const QRectF& zone : insets.zoneRects(frame))
        made.zones.append(topDown(zone, h));
    const QRectF safe = insets.safeRect(frame);
    made.safe = topDown(safe, h);
    made.chevron = QPointF(std::max(safe.left() * 0.5, 15.0), insets.top * h * 0.5);
    made.icons = QPointF((safe.right() + w) * 0.5, 0.54 * h);
    made.iconSpacing = std::max(h * 0.025, 5.0);
    made.captionBars = QPointF(safe.left(), (1 - insets.bottom * 0.5) * h);
    made.fontSize = std::max(w * 0.065, 10.0);
    return made;
}

QStringList warnedLabels(SafeZones::Platform platform, QSizeF renderSize, const QList<Item>& items)
{
    const QRectF area = SafeZones::insets(platform).safeRect(QRectF(QPointF(0, 0), renderSize)).adjusted(-1, -1, 1, 1);
    QStringList warned;
    for (const Item& item : items)
        if (item.rect && !area.contains(*item.rect))
            warned.append(item.label);
    return warned;
}

QString warningText(const QStringList& labels)
{
    if (labels.isEmpty())
        return {};
    return QCoreApplication::translate("ReelPreview", "In einer Bedienzone: %1").arg(joined(labels));
}

} // namespace vido::ReelOverlayGeometry
