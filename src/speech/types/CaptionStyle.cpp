#include "speech/types/CaptionStyle.h"

#include <QCoreApplication>

namespace vido {

CaptionStyle CaptionStyle::fromJson(const json::Node& node) { return readFields<CaptionStyle>(node, fields()); }

void CaptionStyle::toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }

QString title(CaptionStyle::Look look)
{
    switch (look) {
    case CaptionStyle::Look::classic:
        return QCoreApplication::translate("CaptionStyle", "Klassisch");
    case CaptionStyle::Look::karaoke:
        return QCoreApplication::translate("CaptionStyle", "Karaoke");
    case CaptionStyle::Look::pop:
        return QCoreApplication::translate("CaptionStyle", "Pop-in");
    case CaptionStyle::Look::minimal:
        return QCoreApplication::translate("CaptionStyle", "Minimal");
    }
    return {};
}

QString title(CaptionStyle::Position position)
{
    switch (position) {
    case CaptionStyle::Position::bottom:
        return QCoreApplication::translate("CaptionStyle", "Unten");
    case CaptionStyle::Position::center:
        return QCoreApplication::translate("CaptionStyle", "Mitte");
    case CaptionStyle::Position::top:
        return QCoreApplication::translate("CaptionStyle", "Oben");
    }
    return {};
}

} // namespace vido
