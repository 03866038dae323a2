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
    quint32 rgb = 0;
    if (colour.spec() != QColor::ExtendedRgb) {
        // ⌊255 × v / 65535⌋ of a 16-bit component is v / 257, exact for 8-bit ones.
        const QRgba64 wide = colour.toRgb().rgba64();
        for (const quint16 c : {wide.red(), wide.green(), wide.blue()})
            rgb = rgb * 256 + c / 257;
        return rgb;
    }
    for (const float c : {colour.redF(), colour.greenF(), colour.blueF()}) {
        if (!std::isfinite(c))
            return std::nullopt;
        const quint32 byte = c < 0 ? 0 : c >= 1 ? 255 : quint32(std::floor(255 * double(c)));
        rgb = rgb * 256 + byte;
    }
    return rgb;
}

} // namespace vido
