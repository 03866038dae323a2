#include "ui/theme/UnitText.h"

#include <QLocale>
#include <cmath>

namespace vido {

QString unitValueText(double value, const QString& unit)
{
    const QLocale locale;
    double shown = std::round(value * 100) / 100;
    if (shown == 0)
        shown = 0; // no "-0"
    QString text = locale.toString(std::isfinite(shown) ? shown : value, 'f', 2);
    const QString point = locale.decimalPoint();
    if (std::isfinite(value) && text.contains(point)) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    if (unit.isEmpty())
        return text;
    return unit == QLatin1String(":1") ? text + unit : text + QLatin1Char(' ') + unit;
}

} // namespace vido
