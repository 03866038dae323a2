#include "ui/kit/SymbolIcon.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace vido {

namespace {

// 24 × 24 outlines; "C" stands for the colour.
const QHash<QString, const char*>& symbols()
{
    static const QHash<QString, const char*> table{
        {QStringLiteral("display"),
         R"(<rect x="3" y="4" width="18" height="12" rx="2" fill="none" stroke="C" stroke-width="2"/>)"
         R"(<path d="M8 20h8M12 16v4" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {QStringLiteral("mic"),
         R"(<rect x="9" y="3" width="6" height="11" rx="3" fill="none" stroke="C" stroke-width="2"/>)"
         R"(<path d="M5 11a7 7 0 0 0 14 0M12 18v3" fill="none" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {QStringLiteral("video"),
         R"(<rect x="2" y="6" width="14" height="12" rx="2" fill="none" stroke="C" stroke-width="2"/>)"
         R"(<path d="M16 10l6-3v10l-6-3z" fill="none" stroke="C" stroke-width="2" stroke-linejoin="round"/>)"},
        {QStringLiteral("keyboard"),
         R"(<rect x="2" y="6" width="20" height="12" rx="2" fill="none" stroke="C" stroke-width="2"/>)"
         R"(<path d="M6 10h.01M10 10h.01M14 10h.01M18 10h.01M8 14h8" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {QStringLiteral("accessibility"),
         R"(<circle cx="12" cy="4.5" r="2" fill="C"/>)"
         R"(<path d="M5 8.5l7 1.5 7-1.5M12 10v5l-3 6M12 15l3 6" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {QStringLiteral("play"), R"(<path d="M7 4l13 8-13 8z" fill="C"/>)"},
        {QStringLiteral("film"),
         R"(<rect x="3" y="3" width="18" height="18" rx="2" fill="none" stroke="C" stroke-width="2"/>)"
         R"(<path d="M7 3v18M17 3v18M3 8h4M3 16h4M17 8h4M17 16h4" stroke="C" stroke-width="2"/>)"},
        {QStringLiteral("checkmark"),
         R"(<path d="M4 12.5l5 5L20 6.5" fill="none" stroke="C" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>)"},
    };
    return table;
}

} // namespace

QIcon symbolIcon(const QString& name, const QColor& color, int size)
{
    const auto shape = symbols().constFind(name);
    if (shape == symbols().constEnd())
        return {};
    QByteArray body(*shape);
    body.replace("\"C\"", '"' + color.name(QColor::HexRgb).toLatin1() + '"');
    QSvgRenderer renderer(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)" + body + "</svg>");
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setOpacity(color.alphaF());
        renderer.render(&painter);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace vido
