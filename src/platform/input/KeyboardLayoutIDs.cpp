#include "platform/input/KeyboardLayouts.h"

#include <QRegularExpression>

namespace vido::KeyboardLayoutIDs {

namespace {

struct OlderID {
    const char* id;
    const char* layout;
    const char* variant;
};

constexpr OlderID olderIDs[] = {
    { "com.apple.keylayout.German", "de", "" },
    { "com.apple.keylayout.German-DIN-2137", "de", "" },
    { "com.apple.keylayout.Austrian", "at", "" },
    { "com.apple.keylayout.US", "us", "" },
    { "com.apple.keylayout.ABC", "us", "" },
    { "com.apple.keylayout.USInternational-PC", "us", "intl" },
    { "com.apple.keylayout.British", "gb", "" },
    { "com.apple.keylayout.British-PC", "gb", "" },
    { "com.apple.keylayout.French", "fr", "" },
    { "com.apple.keylayout.French-PC", "fr", "" },
    { "com.apple.keylayout.SwissGerman", "ch", "de" },
    { "com.apple.keylayout.SwissFrench", "ch", "fr" },
};

QString identifier(const QString& layout, const QString& variant)
{
    return variant.isEmpty() ? layout : layout + QLatin1Char('(') + variant + QLatin1Char(')');
}

} // namespace

std::optional<XkbNames> xkbNames(const QString& id)
{
    for (const OlderID& older : olderIDs) {
        if (id == QLatin1String(older.id))
            return XkbNames{ QString::fromLatin1(older.layout), QString::fromLatin1(older.variant) };
    }
    // Identifiers come from project files: only plain names reach the xkb
    // include path, never a path or an empty name (which means "default").
    static const QRegularExpression form(QStringLiteral(R"(^([a-z][a-z0-9_-]*)(?:\(([A-Za-z0-9_-]+)\))?$)"));
    const QRegularExpressionMatch match = form.match(id);
    if (!match.hasMatch())
        return std::nullopt;
    return XkbNames{ match.captured(1), match.captured(2) };
}

std::optional<QString> fromRulesNames(const QByteArray& property, int group)
{
    const QList<QByteArray> parts = property.split('\0');
    if (parts.size() < 4 || group < 0)
        return std::nullopt;
    const QList<QByteArray> layouts = parts[2].split(',');
    const QList<QByteArray> variants = parts[3].split(',');
    if (group >= layouts.size() || layouts[group].isEmpty())
        return std::nullopt;
    const QString variant = group < variants.size() ? QString::fromLatin1(variants[group]) : QString();
    return identifier(QString::fromLatin1(layouts[group]), variant);
}

} // namespace vido::KeyboardLayoutIDs
