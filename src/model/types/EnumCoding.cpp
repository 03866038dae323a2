#include "model/types/EnumCoding.h"

#include <QCoreApplication>

namespace vido::json {

void failUnknownEnumValue(const Node& node)
{
    const std::string_view raw = node.toUtf8();
    node.failCorrupted(QCoreApplication::translate("Json", "Unbekannter Wert „%1“.")
                           .arg(QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()))));
}

} // namespace vido::json
