#include "speech/captions/CaptionFont.h"

#include <cmath>

namespace vido::CaptionFont {

namespace {

// Stored projects keep the names of the other platform's fonts; these are
// the Debian fonts that stand in for them.
const QList<std::pair<QString, QString>>& debianFonts()
{
    static const QList<std::pair<QString, QString>> fonts = {
        {QStringLiteral("HelveticaNeue-Bold"), QStringLiteral("NimbusSans-Bold")},
        {QStringLiteral("AvenirNext-DemiBold"), QStringLiteral("URWGothic-Demi")},
        {QStringLiteral("Menlo-Bold"), QStringLiteral("DejaVuSansMono-Bold")},
        {QStringLiteral("SFMono-Semibold"), QStringLiteral("DejaVuSansMono-Bold")},
        {QStringLiteral("Georgia-Bold"), QStringLiteral("DejaVuSerif-Bold")},
    };
    return fonts;
}

const QString interfaceFont = QStringLiteral("Inter-Bold");

std::optional<QString> debianFont(const QString& name)
{
    for (const auto& [theirs, ours] : debianFonts()) {
        if (theirs.compare(name, Qt::CaseInsensitive) == 0)
            return ours;
    }
    return std::nullopt;
}

const InstalledFont* find(const QList<InstalledFont>& fonts, const QString& name)
{
    for (const InstalledFont& font : fonts) {
        if (font.postScriptName.compare(name, Qt::CaseInsensitive) == 0)
            return &font;
    }
    return nullptr;
}

Resolved made(const InstalledFont* face, double size, Status status)
{
    QFont font;
    if (face) {
        // The foundry picks the file that was chosen, not a Type 1 twin.
        font.setFamily(face->foundry.isEmpty() ? face->family
                                               : face->family + QStringLiteral(" [") + face->foundry + QLatin1Char(']'));
        font.setStyleName(face->style);
    }
    // Non-finite sizes read as 0; the clamp keeps the conversion defined.
    font.setPixelSize(int(std::lround(std::clamp(std::isfinite(size) ? size : 0.0, 1.0, 4096.0))));
    return {font, status, face ? face->postScriptName : QString()};
}

Resolved interfaceFallback(const QList<InstalledFont>& fonts, double size, Status status)
{
    const InstalledFont* face = find(fonts, interfaceFont);
    return made(face ? face : find(fonts, *debianFont(QStringLiteral("HelveticaNeue-Bold"))), size, status);
}

} // namespace

const QStringList& defaultNames()
{
    static const QStringList names = {systemName, QStringLiteral("HelveticaNeue-Bold"),
                                      QStringLiteral("AvenirNext-DemiBold"), QStringLiteral("Menlo-Bold"),
                                      QStringLiteral("Georgia-Bold")};
    return names;
}

Resolved resolve(const QString& name, double size, const QList<InstalledFont>& fonts)
{
    if (name == systemName)
        return interfaceFallback(fonts, size, Status::system);
    const InstalledFont* face = find(fonts, name);
    if (!face) {
        if (const auto ours = debianFont(name))
            face = find(fonts, *ours);
    }
    if (!face)
        return interfaceFallback(fonts, size, Status::missing);
    return made(face, size, isSystemFontFile(face->file) ? Status::system : Status::brand);
}

QString label(const QString& name)
{
    if (name == systemName)
        return QStringLiteral("Inter");
    QString shown = debianFont(name).value_or(name);
    return shown.replace(QLatin1Char('-'), QStringLiteral(" \u00b7 "));
}

QStringList installedNames(const QList<InstalledFont>& fonts)
{
    QStringList names;
    for (const InstalledFont& font : fonts) {
        if (!defaultNames().contains(font.postScriptName))
            names.append(font.postScriptName);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vido::CaptionFont
