#include "ui/kit/EditorIconButton.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vido {
namespace {

int litPixels(const QImage& image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qAlpha(image.pixel(x, y)) > 0;
    return lit;
}

TEST(EditorIconButtonTest, TheTitleNamesItAndIsTheTooltipUnlessOneIsGiven)
{
    struct Case {
        std::optional<QString> tooltip;
        QString shownTooltip;
    };
    for (const Case& c : QList<Case>{{std::nullopt, "Rückgängig"}, {QStringLiteral("⌘Z"), "⌘Z"}}) {
        EditorIconButton button(QStringLiteral("Rückgängig"), QStringLiteral("arrow.uturn.backward"), c.tooltip);
        EXPECT_EQ(button.accessibleName(), QStringLiteral("Rückgängig"));
        EXPECT_EQ(button.toolTip(), c.shownTooltip);
        EXPECT_EQ(button.size(), QSize(34, 34));
    }
}

// The symbol is kept between paints, but drawn anew in the disabled colour and back.
TEST(EditorIconButtonTest, TheSymbolFollowsTheEnabledState)
{
    EditorIconButton button(QStringLiteral("Kopieren"), QStringLiteral("doc.on.doc"));
    const auto drawn = [&button] {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    const QImage enabled = drawn();
    EXPECT_EQ(drawn(), enabled);
    button.setEnabled(false);
    const QImage disabled = drawn();
    EXPECT_NE(disabled, enabled);
    EXPECT_GT(litPixels(disabled), 0);
    button.setEnabled(true);
    EXPECT_EQ(drawn(), enabled);
}

TEST(EditorIconButtonTest, TheWholeSquareTakesClicksAndTheSymbolIsDrawnInTheMiddle)
{
    EditorIconButton button(QStringLiteral("Teilen"), QStringLiteral("scissors"), std::nullopt, 40);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    button.show();
    for (const QPoint at : {QPoint(1, 1), QPoint(38, 38), QPoint(20, 20)})
        QTest::mouseClick(&button, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.size(), 3);

    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image, {}, {}, QWidget::DrawChildren);
    EXPECT_GT(litPixels(image.copy(10, 10, 20, 20)), 20);
    EXPECT_EQ(litPixels(image.copy(0, 0, 40, 5)), 0);
}

TEST(EditorIconButtonTest, TheEditorsSymbolsExist)
{
    for (const char* name : {"arrow.uturn.backward", "arrow.uturn.forward", "sidebar.right", "arrow.down.to.line",
                             "pencil", "scissors", "plus.magnifyingglass", "minus.magnifyingglass", "bolt",
                             "captions.bubble", "waveform"}) {
        const QImage drawn = symbolPixmap(QString::fromLatin1(name), 24, Qt::white).toImage();
        EXPECT_GT(litPixels(drawn), 20) << name;
    }
}

class EditorSegmentsTest : public ::testing::Test {
protected:
    QList<QAbstractButton*> segments(const EditorSegments& control) const
    {
        return control.findChildren<QAbstractButton*>(QStringLiteral("segment"));
    }
    bool selectedForAccessibility(QWidget* segment) const
    {
        return QAccessible::queryAccessibleInterface(segment)->state().selected;
    }
};

TEST_F(EditorSegmentsTest, OnlyTheSelectedSegmentIsHighlightedAndFlagged)
{
    enum class Aspect { wide, square, tall };
    EditorSegments control(QStringLiteral("Format"), false);
    QList<Aspect> picks;
    EditorSegmentsOf<Aspect> typed(
        control, {Aspect::wide, Aspect::square, Aspect::tall},
        [](const Aspect& aspect) {
            return aspect == Aspect::wide ? QStringLiteral("16:9")
                                          : aspect == Aspect::square ? QStringLiteral("1:1") : QStringLiteral("9:16");
        },
        [&picks](const Aspect& aspect) { picks.append(aspect); });
    control.show();
    EXPECT_EQ(control.accessibleName(), QStringLiteral("Format"));
    EXPECT_EQ(control.titles(), (QStringList{"16:9", "1:1", "9:16"}));

    const struct {
        std::optional<Aspect> selection;
        std::optional<int> index;
    } cases[] = {{std::nullopt, std::nullopt}, {Aspect::square, 1}, {Aspect::tall, 2}};
    for (const auto& c : cases) {
        typed.select(c.selection);
        const QImage pixels = control.grab().toImage();
        for (int i = 0; i < 3; ++i) {
            QAbstractButton* segment = segments(control)[i];
            EXPECT_EQ(selectedForAccessibility(segment), c.index == i) << i;
            // A corner inside the segment shows the fill only when selected.
            const QColor corner = pixels.pixelColor(segment->geometry().topLeft() + QPoint(4, 4));
            const QColor track = pixels.pixelColor(segment->geometry().topLeft() + QPoint(-1, 4));
            EXPECT_EQ(corner != track, c.index == i) << i;
        }
    }

    // The selected segment picks itself again: there is no deselect.
    typed.select(Aspect::square);
    segments(control)[1]->click();
    segments(control)[2]->click();
    EXPECT_EQ(picks, (QList<Aspect>{Aspect::square, Aspect::tall}));
    EXPECT_EQ(control.selectedIndex(), 1) << "the caller sets the selection";
}

TEST_F(EditorSegmentsTest, EqualWidthsShareTheOfferedWidthOthersKeepTheirOwn)
{
    EditorSegments empty(QStringLiteral("Leer"), false);
    EXPECT_EQ(empty.sizeHint(), QSize(6, 6));

    for (const bool equal : {true, false}) {
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* control = new EditorSegments(QStringLiteral("Tempo"), equal);
        control->setTitles({"1×", "1,25×", "2×"});
        layout->addWidget(control);
        row.resize(600, 40);
        row.show();
        QApplication::processEvents();
        const QList<QAbstractButton*> parts = segments(*control);
        if (equal) {
            EXPECT_EQ(control->width(), 600);
            EXPECT_NEAR(parts[0]->width(), parts[1]->width(), 1);
            EXPECT_NEAR(parts[1]->width(), parts[2]->width(), 1);
        } else {
            EXPECT_LT(control->width(), 300);
        }
        EXPECT_GE(control->height(), 34);
    }
}

TEST_F(EditorSegmentsTest, ASegmentAtItsOwnWidthShowsItsWholeTitle)
{
    EditorSegments control(QStringLiteral("Format"), false);
    control.setTitles({"16:9", "9:16", "1:1", "4:5"});
    control.show();
    QApplication::processEvents();
    for (QAbstractButton* segment : segments(control)) {
        // Unselected, a segment paints its title alone: the whole title, centred.
        QImage painted(segment->size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        segment->render(&painted, {}, {}, QWidget::DrawChildren);
        QImage whole(segment->size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(segment->font());
        painter.setPen(Theme::textSecondary);
        painter.drawText(QRectF(segment->rect()), Qt::AlignCenter | Qt::TextSingleLine, segment->text());
        painter.end();
        EXPECT_TRUE(painted == whole) << segment->text().toStdString();
    }
}

} // namespace
} // namespace vido
