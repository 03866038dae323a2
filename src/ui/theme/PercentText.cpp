#include "ui/theme/PercentText.h"

#include <QLocale>
#include <memory>
#include <unicode/numfmt.h>

namespace vido {

QString percentText(double fraction)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createPercentInstance(icu::Locale(QLocale().name().toUtf8().constData()), status));
    if (U_FAILURE(status) || !format)
        return QStringLiteral("%1 %").arg(qRound(fraction * 100));
    icu::UnicodeString text;
    format->format(fraction, text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace vido
