#include "annotations/ui/AnnotationInspectorRules.h"

#include "ui/theme/Theme.h"

#include <QCoreApplication>
#include <cmath>

namespace vido {

QList<quint32> annotationSwatches(const EditingProject& project)
{
    QList<quint32> swatches(Theme::Annotation::palette.begin(), Theme::Annotation::palette.end());
    if (project.annotationStyle) {
        const quint32 own = project.annotationStyle->rgb & 0xFFFFFF;
        if (!swatches.contains(own))
            swatches.append(own);
    }
    return swatches;
}

QString swatchName(quint32 rgb)
{
    return QCoreApplication::translate("AnnotationInspector", "Anmerkungsfarbe ")
        + QString::number(rgb & 0xFFFFFF, 16).toUpper();
}

std::optional<quint32> pickedRgb(const QColor& colour)
{
    if (!colour.isValid())
        return std::nullopt;
    const QColor device =
        colour.spec() == QColor::Rgb || colour.spec() == QColor::ExtendedRgb ? colour : colour.toRgb();
    quint32 rgb = 0;
    for (const float c : {device.redF(), device.greenF(), device.blueF()}) {
        if (!std::isfinite(c))
            return std::nullopt;
        const quint32 byte = c < 0 ? 0 : c >= 1 ? 255 : quint32(std::floor(255 * double(c)));
        rgb = rgb * 256 + byte;
    }
    return rgb;
}

} // namespace vido
