#include "commands/palette/EditorCommand.h"

#include <QHash>

namespace vido {

namespace {

// A setting's German title → English, for the English half of its search text.
const QHash<QString, QString>& englishTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("Lupenschatten"), QStringLiteral("Loupe Shadow")},
        {QStringLiteral("Lupenrandfarbe"), QStringLiteral("Loupe Border Color")},
        {QStringLiteral("Lupenrand"), QStringLiteral("Loupe Border")},
        {QStringLiteral("Lupenvergrößerung"), QStringLiteral("Loupe Magnification")},
        {QStringLiteral("Lupengröße"), QStringLiteral("Loupe Size")},
        {QStringLiteral("Lupe folgt dem Zeiger"), QStringLiteral("Loupe Follows Pointer")},
        {QStringLiteral("Lupenform"), QStringLiteral("Loupe Shape")},
        {QStringLiteral("Zoomdauer"), QStringLiteral("Zoom Duration")},
        {QStringLiteral("Zoomkurve"), QStringLiteral("Zoom Curve")},
        {QStringLiteral("Zoomstärke"), QStringLiteral("Zoom Strength")},
        {QStringLiteral("Zoomstil"), QStringLiteral("Zoom Style")},
        {QStringLiteral("Zoom-Segment aktivieren"), QStringLiteral("Enable Zoom Segment")},
        {QStringLiteral("Zoom-Standardtempo"), QStringLiteral("Default Zoom Speed")},
        {QStringLiteral("Zoom-Standardstärke"), QStringLiteral("Default Zoom Strength")},
        {QStringLiteral("Zoom-Standardstil"), QStringLiteral("Default Zoom Style")},
        {QStringLiteral("Zooms anzeigen"), QStringLiteral("Show Zooms")},
        {QStringLiteral("Maskenstil"), QStringLiteral("Mask Style")},
        {QStringLiteral("Sprachspur für Musik-Absenkung"), QStringLiteral("Speech Track for Music Ducking")},
        {QStringLiteral("Unter Sprache absenken"), QStringLiteral("Duck Under Speech")},
        {QStringLiteral("Musiklautstärke"), QStringLiteral("Music Volume")},
        {QStringLiteral("Stimme optimieren"), QStringLiteral("Enhance Voice")},
        {QStringLiteral("Leise Störgeräusche dämpfen"), QStringLiteral("Reduce Quiet Noise")},
        {QStringLiteral("Tonspur-Lautstärke"), QStringLiteral("Track Volume")},
        {QStringLiteral("Sprache der Schritte"), QStringLiteral("Steps Language")},
        {QStringLiteral("Bild-Schatten"), QStringLiteral("Image Shadow")},
        {QStringLiteral("Bild-Ecken"), QStringLiteral("Image Corners")},
        {QStringLiteral("Bild-Abstand"), QStringLiteral("Image Padding")},
        {QStringLiteral("Geräterahmen"), QStringLiteral("Device Frame")},
        {QStringLiteral("Seitenverhältnis"), QStringLiteral("Aspect Ratio")},
        {QStringLiteral("Tipp-Passagen Sprache bis 1,5×"), QStringLiteral("Typing Passages Speech up to 1.5×")},
        {QStringLiteral("Tipp-Passagen Tempo"), QStringLiteral("Typing Passages Speed")},
        {QStringLiteral("Tipp-Passagen Schwelle"), QStringLiteral("Typing Passages Threshold")},
        {QStringLiteral("Tastatur-Ausblenden nach"), QStringLiteral("Hide Keyboard After")},
        {QStringLiteral("Tastatur-Deckkraft"), QStringLiteral("Keyboard Opacity")},
        {QStringLiteral("Tastatur-Größe"), QStringLiteral("Keyboard Size")},
        {QStringLiteral("Tastatur-Position"), QStringLiteral("Keyboard Position")},
        {QStringLiteral("Tastatur-Stil"), QStringLiteral("Keyboard Style")},
        {QStringLiteral("Tasten anzeigen"), QStringLiteral("Show Keys")},
        {QStringLiteral("Loop-Zoom ebenfalls zurückführen"), QStringLiteral("Return Loop Zoom Too")},
        {QStringLiteral("Cursor-Loop-Dauer"), QStringLiteral("Cursor Loop Duration")},
        {QStringLiteral("Cursor zur Startposition zurückführen"), QStringLiteral("Return Cursor to Start")},
        {QStringLiteral("Klick-Lautstärke"), QStringLiteral("Click Volume")},
        {QStringLiteral("Klick-Sound"), QStringLiteral("Click Sound")},
        {QStringLiteral("Rechtsklickfarbe"), QStringLiteral("Right-Click Color")},
        {QStringLiteral("Eigene Rechtsklickfarbe"), QStringLiteral("Custom Right-Click Color")},
        {QStringLiteral("Klickfarbe"), QStringLiteral("Click Color")},
        {QStringLiteral("Klick-Effektgröße"), QStringLiteral("Click Effect Size")},
        {QStringLiteral("Klick-Stil"), QStringLiteral("Click Style")},
        {QStringLiteral("Klicks hervorheben"), QStringLiteral("Highlight Clicks")},
        {QStringLiteral("Zeigergröße"), QStringLiteral("Pointer Size")},
        {QStringLiteral("Zeigerstil"), QStringLiteral("Pointer Style")},
        {QStringLiteral("Zeiger bei Inaktivität ausblenden"), QStringLiteral("Hide Pointer When Idle")},
        {QStringLiteral("Bewegungsunschärfe auf Kamerafahrt"), QStringLiteral("Motion Blur on Camera Moves")},
        {QStringLiteral("Cursor-Bewegungsunschärfe"), QStringLiteral("Cursor Motion Blur")},
        {QStringLiteral("Cursor-Glättung"), QStringLiteral("Cursor Smoothing")},
        {QStringLiteral("Mauszeiger anzeigen"), QStringLiteral("Show Mouse Pointer")},
    };
    return table;
}

} // namespace

QString englishSettingTitle(const QString& germanTitle) { return englishTable().value(germanTitle); }

} // namespace vido
