#pragma once

#include <QList>
#include <QString>

namespace vido {

// One installed font face as fontconfig describes it.
struct InstalledFont {
    QString postScriptName;
    QString family;
    QString style;
    // Tells faces of one family apart that come in several files.
    QString foundry;
    QString file;

    bool operator==(const InstalledFont&) const = default;
};

// Every font face fontconfig offers now, each PostScript name once: URW
// ships its fonts as OpenType and as Type 1, and the OpenType file is the
// one kept; of two equal files, a copy outside the system's font folders
// wins, as the user's own fonts do in fontconfig. Sorted by PostScript name.
QList<InstalledFont> scanInstalledFonts();

// The faces as scanned on first use; fonts installed later show after a restart.
const QList<InstalledFont>& installedFonts();

// Whether `file` is one of the fonts the system ships.
bool isSystemFontFile(const QString& file);

} // namespace vido
