#include "base/JsonError.h"

#include <QCoreApplication>

namespace vido::json {

namespace {

QString shownPath(const QString& path)
{
    return path.isEmpty() ? QCoreApplication::translate("Json", "Dokument") : path;
}

QString decodingMessage(DecodingError::Kind kind, const QString& path, const QString& detail)
{
    QString text;
    switch (kind) {
    case DecodingError::Kind::KeyNotFound:
        text = QCoreApplication::translate("Json", "Der Eintrag „%1“ fehlt.");
        break;
    case DecodingError::Kind::ValueNotFound:
        text = QCoreApplication::translate("Json", "Der Eintrag „%1“ hat keinen Wert.");
        break;
    case DecodingError::Kind::TypeMismatch:
        text = QCoreApplication::translate("Json", "Der Eintrag „%1“ hat einen falschen Typ.");
        break;
    case DecodingError::Kind::DataCorrupted:
        text = QCoreApplication::translate("Json", "Die Daten bei „%1“ sind beschädigt.");
        break;
    }
    text = text.arg(shownPath(path));
    if (!detail.isEmpty())
        text += QLatin1Char(' ') + detail;
    return text;
}

} // namespace

DecodingError::DecodingError(Kind kind, QString path, QString detail)
    : Error(decodingMessage(kind, path, detail))
    , kind_(kind)
    , path_(std::move(path))
    , detail_(std::move(detail))
{
}

EncodingError::EncodingError(QString path)
    : Error(QCoreApplication::translate("Json", "Der Wert bei „%1“ ist keine endliche Zahl und kann nicht gespeichert werden.")
                .arg(shownPath(path)))
    , path_(std::move(path))
{
}

} // namespace vido::json
