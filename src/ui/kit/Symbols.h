#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace vido {

// Our own small symbol set, looked up by the symbol names the views use
// ("film", "star.fill", "magnifyingglass", "mic", …), drawn in one colour.
// Every view draws its symbols from here.
bool hasSymbol(const QString& name);
// Empty for an unknown name.
QPixmap symbolPixmap(const QString& name, int size, const QColor& color, qreal devicePixelRatio = 1);
QIcon symbolIcon(const QString& name, const QColor& color);

} // namespace vido
