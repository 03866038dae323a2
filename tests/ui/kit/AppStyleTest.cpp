#include "ui/kit/AppStyle.h"
#include "ui/kit/DividerLine.h"
#include "ui/theme/Theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace vido {
namespace {

double luminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor& top, const QColor& bottom)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

// Plainly seen, though no text: a faint hairline stays below it.
constexpr double dividerContrast = 1.5;

// The drawn divider against the surface just above it, in the middle of `row`.
double drawnContrast(const QImage& picture, const QRect& row)
{
    const int x = row.center().x();
    double best = 1;
    for (int y = row.top(); y <= row.bottom(); ++y)
        best = std::max(best, contrast(picture.pixelColor(x, y), picture.pixelColor(x, row.top())));
    return best;
}

class AppStyleTest : public ::testing::Test {
protected:
    AppStyleTest() { applyAppStyle(*qApp); }
};

TEST_F(AppStyleTest, DividersOfMenusAndPickersReadOnEverySurface)
{
    for (const QColor& surface :
         {Theme::canvas, Theme::background, Theme::surface, Theme::raised, Theme::elevated, Theme::control}) {
        EXPECT_GE(contrast(over(Theme::divider, surface), surface), dividerContrast) << surface.name().toStdString();
    }

    QMenu menu;
    menu.addAction(QStringLiteral("Sprache"));
    QAction* line = menu.addSeparator();
    menu.addAction(QStringLiteral("Eigene Vorgabe"));
    menu.popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QImage menuPicture = menu.grab().toImage();
    menuPicture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/menu-divider.png"));
    EXPECT_GE(drawnContrast(menuPicture, menu.actionGeometry(line)), dividerContrast);
    menu.hide();

    QComboBox picker;
    picker.addItems({QStringLiteral("Inter"), QStringLiteral("DejaVu Serif")});
    picker.insertSeparator(2);
    picker.addItem(QStringLiteral("Nimbus Sans"));
    picker.resize(240, 28);
    picker.show();
    picker.showPopup();
    QAbstractItemView* list = picker.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    const QImage listPicture = list->viewport()->grab().toImage();
    listPicture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/picker-divider.png"));
    EXPECT_GE(drawnContrast(listPicture, list->visualRect(list->model()->index(2, 0))), dividerContrast);
    picker.hidePopup();
}

// Every line between groups, the kit's and any frame shaped as a line, is
// drawn in the divider colour and reads on its surface: on the dark ones and
// on the light one the about panel takes from the system.
TEST_F(AppStyleTest, EveryLineReadsOnItsSurface)
{
    const auto on = [](const QColor& surface) {
        QPalette palette = darkPalette();
        palette.setColor(QPalette::Window, surface);
        return palette;
    };
    for (const QPalette& palette :
         {on(Theme::canvas), on(Theme::background), on(Theme::surface), on(Theme::elevated), systemPalette()}) {
        const std::string name = palette.color(QPalette::Window).name().toStdString();
        QWidget panel;
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        auto* row = new QHBoxLayout(&panel);
        QFrame* kitLine = dividerLine(Qt::Horizontal);
        auto* plainLine = new QFrame;
        plainLine->setFrameShape(QFrame::VLine);
        row->addWidget(kitLine, 1);
        row->addWidget(plainLine);
        panel.resize(200, 60);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        const QImage picture = panel.grab().toImage();
        picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/line-%1.png").arg(name.c_str() + 1));
        EXPECT_GE(drawnContrast(picture, kitLine->geometry().adjusted(0, -3, 0, 3)), dividerContrast) << name;
        // Across the upright line: the same reading, turned.
        const QImage turned = picture.transformed(QTransform().rotate(-90));
        const QRect upright = plainLine->geometry().adjusted(-3, 0, 3, 0);
        const QRect across(upright.center().y(), picture.width() - 1 - upright.right(), 1, upright.width());
        EXPECT_GE(drawnContrast(turned, across), dividerContrast) << name;
        EXPECT_LT(drawnContrast(turned, across), 3) << name << ": a divider, not a text-bright line";
    }
}

// The arrow of a button that opens its menu at once stands beside its text.
TEST_F(AppStyleTest, AMenuButtonsArrowKeepsClearOfItsText)
{
    const QString text = QStringLiteral("Untertitel exportieren …");
    QToolButton withMenu;
    withMenu.setText(text);
    withMenu.setPopupMode(QToolButton::InstantPopup);
    withMenu.setMenu(new QMenu(&withMenu));
    withMenu.resize(withMenu.sizeHint());
    QToolButton plain;
    plain.setText(text);
    QToolButton empty;
    for (QToolButton* button : {&plain, &empty})
        button->resize(withMenu.size());
    const QImage arrowed = withMenu.grab().toImage();
    const QImage written = plain.grab().toImage();
    const QImage bare = empty.grab().toImage();
    arrowed.save(QCoreApplication::applicationDirPath() + QStringLiteral("/menu-button.png"));

    // The columns the text inks, and those only the arrow inks.
    int textEnd = -1;
    int arrowStart = arrowed.width();
    for (int x = 0; x < arrowed.width(); ++x)
        for (int y = 0; y < arrowed.height(); ++y) {
            if (written.pixel(x, y) != bare.pixel(x, y))
                textEnd = std::max(textEnd, x);
            if (arrowed.pixel(x, y) != written.pixel(x, y))
                arrowStart = std::min(arrowStart, x);
        }
    ASSERT_GE(textEnd, 0);
    ASSERT_LT(arrowStart, arrowed.width()) << "no arrow drawn";
    EXPECT_GT(arrowStart, textEnd);
    // Apart from the whole text, not only from its ink (the label is centred):
    // an arrow right against the "…" reads as drawn over it.
    const int advanceEnd = (withMenu.width() + QFontMetrics(withMenu.font()).horizontalAdvance(text)) / 2;
    EXPECT_GE(arrowStart - advanceEnd, 3) << "arrow from " << arrowStart << ", text to " << advanceEnd << " of "
                                          << withMenu.width();
}

} // namespace
} // namespace vido
