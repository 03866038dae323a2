#include "recording/CustomWindowSize.h"

namespace vido {

namespace {

constexpr qint64 smallest = 100;
constexpr qint64 largest = 16384;

std::optional<qint64> wholeNumber(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    const QStringView number = QStringView(text).sliced(begin, end - begin);
    const qsizetype digits = !number.isEmpty() && (number[0] == u'+' || number[0] == u'-') ? 1 : 0;
    if (number.size() == digits)
        return std::nullopt;
    for (qsizetype i = digits; i < number.size(); ++i)
        if (number[i] < u'0' || number[i] > u'9')
            return std::nullopt;
    bool fits = false;
    const qint64 value = number.toLongLong(&fits);
    return fits ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<QSizeF> parseCustomWindowSize(const CustomWindowSizeTexts& texts)
{
    const std::optional<qint64> width = wholeNumber(texts.width);
    const std::optional<qint64> height = wholeNumber(texts.height);
    const auto inRange = [](const std::optional<qint64>& v) { return v && *v >= smallest && *v <= largest; };
    if (!inRange(width) || !inRange(height))
        return std::nullopt;
    return QSizeF(double(*width), double(*height));
}

} // namespace vido
