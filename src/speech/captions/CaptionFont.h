#pragma once

#include "platform/fonts/InstalledFonts.h"

#include <QFont>
#include <QStringList>

namespace vido::CaptionFont {

// Stands for the system's own interface font, not a font file.
inline const QString systemName = QStringLiteral("system:SFPro");

enum class Status { system, brand, missing };

struct Resolved {
    QFont font;
    Status status = Status::missing;
    // The face used, by PostScript name; empty when no font is installed at all.
    QString postScriptName;
};

// The names offered first by the caption controls.
const QStringList& defaultNames();

// The font of a caption style at `size` pixels; an unknown name falls back
// to the interface font with status missing. Never fails.
Resolved resolve(const QString& name, double size, const QList<InstalledFont>& fonts = installedFonts());

// How the font list shows one of its names.
QString label(const QString& name);

// The installed PostScript names besides the default names, by character code.
QStringList installedNames(const QList<InstalledFont>& fonts = installedFonts());

} // namespace vido::CaptionFont
