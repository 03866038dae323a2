#include "ui/kit/Symbols.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vido;

namespace {

bool drawsSomething(const QPixmap& pixmap)
{
    QImage blank(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return !pixmap.isNull() && pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) != blank;
}

// Names from every corner of the app resolve in the one table, as pixmap
// and as icon alike.
TEST(Symbols, EveryNameTheViewsUseResolvesAsPixmapAndIcon)
{
    for (const char* name : {"display", "mic", "video", "keyboard", "accessibility", "play", "film", "checkmark",
                             "trash", "play.fill", "star.fill", "magnifyingglass", "speaker.wave.2", "chevron.left",
                             "person.crop.circle", "heart", "bubble", "arrowshape.turn.up.right",
                             "exclamationmark.triangle", "exclamationmark.triangle.fill"}) {
        const QString symbol = QString::fromLatin1(name);
        EXPECT_TRUE(hasSymbol(symbol)) << name;
        EXPECT_TRUE(drawsSomething(symbolPixmap(symbol, 18, Qt::white))) << name;
        const QIcon icon = symbolIcon(symbol, Qt::white);
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_TRUE(drawsSomething(icon.pixmap(16, 16))) << name;
    }
}

TEST(Symbols, AnUnknownNameDrawsNothing)
{
    EXPECT_FALSE(hasSymbol(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(symbolPixmap(QStringLiteral("no.such.symbol"), 18, Qt::white).isNull());
    EXPECT_TRUE(symbolIcon(QStringLiteral("no.such.symbol"), Qt::white).isNull());
}

} // namespace
