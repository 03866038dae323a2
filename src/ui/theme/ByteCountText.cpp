#include "ui/theme/ByteCountText.h"

#include <QCoreApplication>
#include <QLocale>
#include <array>
#include <cmath>

namespace vido {

QString byteCountText(qint64 bytes)
{
    if (bytes == 0)
        return QCoreApplication::translate("ByteCount", "Null Byte");
    if (std::llabs(bytes) < 1000)
        return QCoreApplication::translate("ByteCount", "%1 Byte").arg(bytes);
    // Kilobytes whole, megabytes with one digit, larger units with two.
    struct Unit {
        const char* name;
        int digits;
    };
    static constexpr std::array<Unit, 5> units{{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}}};
    const QLocale locale;
    double value = double(bytes);
    for (std::size_t index = 0; index < units.size(); ++index) {
        value /= 1000;
        const Unit& unit = units[index];
        // A value that rounds up to 1000 belongs to the next unit.
        const double shown = std::round(value * std::pow(10, unit.digits)) / std::pow(10, unit.digits);
        if (std::abs(shown) < 1000 || index + 1 == units.size())
            return locale.toString(shown, 'f', unit.digits) + QChar(u' ') + QLatin1String(unit.name);
    }
    return {};
}

} // namespace vido
