#include "commands/EditorCommand.h"

#include <QHash>

namespace vido {

namespace {

// German source text → English, for the English half of the search text.
const QHash<QString, QString>& englishTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("Mehr Optionen"), QStringLiteral("More Options")},
        {QStringLiteral("Tempo und Abschnitte"), QStringLiteral("Speed and Sections")},
        {QStringLiteral("Anmerkung hinzufügen"), QStringLiteral("Add Annotation")},
        {QStringLiteral("Untertitel bearbeiten"), QStringLiteral("Edit Captions")},
        {QStringLiteral("Sprachkommentar erstellen …"), QStringLiteral("Create Voiceover …")},
        {QStringLiteral("Projekt umbenennen"), QStringLiteral("Rename Project")},
        {QStringLiteral("Im Dateimanager zeigen"), QStringLiteral("Show in File Manager")},
        {QStringLiteral("Aufnahmen öffnen"), QStringLiteral("Open Recordings")},
        {QStringLiteral("Export-Warteschlange öffnen"), QStringLiteral("Open Export Queue")},
        {QStringLiteral("Skripte und Teleprompter …"), QStringLiteral("Scripts and Teleprompter …")},
        {QStringLiteral("Projektformat anzeigen"), QStringLiteral("Show Project Format")},
        {QStringLiteral("Format-Anpassungen zurücksetzen"), QStringLiteral("Reset Format Adjustments")},
        {QStringLiteral("Vorheriger Zoom"), QStringLiteral("Previous Zoom")},
        {QStringLiteral("Nächster Zoom"), QStringLiteral("Next Zoom")},
        {QStringLiteral("Ziel in der Vorschau"), QStringLiteral("Target in Preview")},
        {QStringLiteral("Zoom an Abspielkopf verschieben"), QStringLiteral("Move Zoom to Playhead")},
        {QStringLiteral("Zoom löschen"), QStringLiteral("Delete Zoom")},
        {QStringLiteral("Video öffnen …"), QStringLiteral("Open Video …")},
        {QStringLiteral("Exportieren …"), QStringLiteral("Export …")},
        {QStringLiteral("Projektkopie zum Teilen …"), QStringLiteral("Project Copy for Sharing …")},
        {QStringLiteral("Rückgängig"), QStringLiteral("Undo")},
        {QStringLiteral("Wiederholen"), QStringLiteral("Redo")},
        {QStringLiteral("Wiedergabe / Pause"), QStringLiteral("Play / Pause")},
        {QStringLiteral("An den Anfang springen"), QStringLiteral("Go to Beginning")},
        {QStringLiteral("Ans Ende springen"), QStringLiteral("Go to End")},
        {QStringLiteral("Am Abspielkopf teilen"), QStringLiteral("Split at Playhead")},
        {QStringLiteral("Anfang am Abspielkopf setzen"), QStringLiteral("Set Start at Playhead")},
        {QStringLiteral("Ende am Abspielkopf setzen"), QStringLiteral("Set End at Playhead")},
        {QStringLiteral("Trimmung zurücksetzen"), QStringLiteral("Reset Trim")},
        {QStringLiteral("Schnitte zurücksetzen"), QStringLiteral("Reset Cuts")},
        {QStringLiteral("Zoom an Abspielkopf"), QStringLiteral("Zoom at Playhead")},
        {QStringLiteral("Zoomziel wählen"), QStringLiteral("Choose Zoom Target")},
        {QStringLiteral("Anleitung bearbeiten …"), QStringLiteral("Edit Guide …")},
        {QStringLiteral("Datenschutz prüfen …"), QStringLiteral("Check Privacy …")},
        {QStringLiteral("Bereich abdecken"), QStringLiteral("Cover Area")},
        {QStringLiteral("Zuschneiden …"), QStringLiteral("Crop …")},
        {QStringLiteral("Zuschnitt übernehmen"), QStringLiteral("Apply Crop")},
        {QStringLiteral("Zuschnitt zurücksetzen"), QStringLiteral("Reset Crop")},
        {QStringLiteral("Bereichsauswahl abbrechen"), QStringLiteral("Cancel Area Selection")},
        {QStringLiteral("Hintergrundbild öffnen …"), QStringLiteral("Open Background Image …")},
        {QStringLiteral("Logo öffnen …"), QStringLiteral("Open Logo …")},
        {QStringLiteral("Logo entfernen"), QStringLiteral("Remove Logo")},
        {QStringLiteral("Design-Vorlagen öffnen …"), QStringLiteral("Open Presets …")},
        {QStringLiteral("Team-Preset-Ordner auswählen …"), QStringLiteral("Choose Team Preset Folder …")},
        {QStringLiteral("Kamerahintergrundbild öffnen …"), QStringLiteral("Open Camera Background Image …")},
        {QStringLiteral("Kamera-Cache leeren"), QStringLiteral("Clear Camera Cache")},
        {QStringLiteral("Hintergrundmusik importieren …"), QStringLiteral("Import Background Music …")},
        {QStringLiteral("Hintergrundmusik entfernen"), QStringLiteral("Remove Background Music")},
        {QStringLiteral("Stille prüfen"), QStringLiteral("Review Silence")},
        {QStringLiteral("Transkript öffnen"), QStringLiteral("Open Transcript")},
        {QStringLiteral("Tonspur transkribieren"), QStringLiteral("Transcribe Audio Track")},
        {QStringLiteral("Untertitel als SRT exportieren …"), QStringLiteral("Export Captions as SRT …")},
        {QStringLiteral("Untertitel als VTT exportieren …"), QStringLiteral("Export Captions as VTT …")},
        {QStringLiteral("Untertitel als TXT exportieren …"), QStringLiteral("Export Captions as TXT …")},
        {QStringLiteral("Automatische Klick-Zooms neu erzeugen"), QStringLiteral("Regenerate Automatic Click Zooms")},
        {QStringLiteral("Tipp-Zooms neu erzeugen"), QStringLiteral("Regenerate Typing Zooms")},
        // Settings.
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
    };
    return table;
}

} // namespace

QString englishTitle(const QString& germanTitle) { return englishTable().value(germanTitle, germanTitle); }

} // namespace vido
