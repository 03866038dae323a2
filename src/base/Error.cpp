#include "base/Error.h"

#include <QCoreApplication>
#include <new>

namespace vido {

Error::Error(QString message)
    : message_(std::move(message))
    , utf8_(message_.toStdString())
{
}

QString errorMessage(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const Error*>(&error))
        return ours->message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QCoreApplication::translate("Error", "Der Arbeitsspeicher reicht nicht aus.");
    return QCoreApplication::translate("Error", "Ein unerwarteter interner Fehler ist aufgetreten.");
}

} // namespace vido
