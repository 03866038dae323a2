#include "speech/transcription/TranscriptionFailure.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString text(TranscriptionFailure::Kind kind)
{
    switch (kind) {
    case TranscriptionFailure::Kind::permission:
        return QCoreApplication::translate(
            "TranscriptionFailure", "Erlaube BRISKTALLOW Vido die Spracherkennung in den Systemeinstellungen des Desktops.");
    case TranscriptionFailure::Kind::unavailable:
        return QCoreApplication::translate(
            "TranscriptionFailure",
            "Die lokale Spracherkennung für diese Sprache ist auf diesem Computer gerade nicht verfügbar.");
    case TranscriptionFailure::Kind::audio:
        return QCoreApplication::translate("TranscriptionFailure",
                                           "Die gewählte Tonspur konnte nicht für die Spracherkennung gelesen werden.");
    case TranscriptionFailure::Kind::timeout:
        return QCoreApplication::translate("TranscriptionFailure",
                                           "Die lokale Spracherkennung hat zu lange auf eine Antwort gewartet.");
    }
    return {};
}

} // namespace

TranscriptionFailure::TranscriptionFailure(Kind kind)
    : Error(text(kind))
    , kind_(kind)
{
}

} // namespace vido
