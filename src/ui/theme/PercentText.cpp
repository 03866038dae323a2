#include "ui/theme/PercentText.h"

#include <QLocale>
#include <memory>
#include <unicode/numberformatter.h>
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

QString precisePercentText(double fraction)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = icu::number::NumberFormatter::forSkeleton(u"percent scale/100", status)
                                        .locale(icu::Locale(QLocale().name().toUtf8().constData()))
                                        .formatDouble(fraction, status)
                                        .toString(status);
    if (U_FAILURE(status))
        return QStringLiteral("%1 %").arg(fraction * 100);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace vido
