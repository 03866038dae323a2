#include "base/Error.h"

namespace vido {

Error::Error(QString message)
    : message_(std::move(message))
    , utf8_(message_.toStdString())
{
}

} // namespace vido
