#include "platform/fonts/InstalledFonts.h"

#include <fontconfig/fontconfig.h>

#include <QHash>
#include <memory>

namespace vido {

namespace {

QString stringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// Lower is better: OpenType and TrueType before Type 1, then the user's own copy.
int rank(const QString& format, const QString& file)
{
    return (format == QLatin1String("Type 1") ? 2 : 0) + (isSystemFontFile(file) ? 1 : 0);
}

} // namespace

QList<InstalledFont> scanInstalledFonts()
{
    // A configuration of its own, so font folders named by the environment now are read.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!config)
        return {};
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_STYLE, FC_FOUNDRY, FC_FILE, FC_FONTFORMAT, nullptr), FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(
        FcFontList(config.get(), pattern.get(), objects.get()), FcFontSetDestroy);
    if (!set)
        return {};

    QHash<QString, std::pair<InstalledFont, int>> byName;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        InstalledFont face{stringOf(font, FC_POSTSCRIPT_NAME), stringOf(font, FC_FAMILY), stringOf(font, FC_STYLE),
                           stringOf(font, FC_FOUNDRY), stringOf(font, FC_FILE)};
        if (face.postScriptName.isEmpty())
            continue;
        const int faceRank = rank(stringOf(font, FC_FONTFORMAT), face.file);
        const auto known = byName.constFind(face.postScriptName);
        if (known == byName.cend() || faceRank < known->second
            || (faceRank == known->second && face.file < known->first.file))
            byName.insert(face.postScriptName, {face, faceRank});
    }
    QList<InstalledFont> fonts;
    fonts.reserve(byName.size());
    for (const auto& [face, faceRank] : std::as_const(byName))
        fonts.append(face);
    std::sort(fonts.begin(), fonts.end(),
              [](const InstalledFont& a, const InstalledFont& b) { return a.postScriptName < b.postScriptName; });
    return fonts;
}

const QList<InstalledFont>& installedFonts()
{
    static const QList<InstalledFont> fonts = scanInstalledFonts();
    return fonts;
}

bool isSystemFontFile(const QString& file)
{
    return file.startsWith(QLatin1String("/usr/share/fonts/"));
}

} // namespace vido
