#include "ui/kit/BriskButton.h"
#include "ui/kit/FloatingBar.h"
#include "ui/kit/Panel.h"
#include "ui/kit/ShortcutChip.h"
#include "ui/kit/ThemeSwitch.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// A widget on a canvas-coloured backdrop, so sampled pixels are the control
// blended over a known colour.
struct Stage {
    QWidget backdrop;

    explicit Stage(QWidget* control)
    {
        QPalette p;
        p.setColor(QPalette::Window, Theme::canvas);
        backdrop.setPalette(p);
        backdrop.setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(&backdrop);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->addWidget(control);
        backdrop.show();
    }

    QColor pixel(QWidget* control, QPoint at)
    {
        const QImage image = backdrop.grab().toImage();
        return image.pixelColor(control->mapTo(&backdrop, at));
    }
};

QColor over(const QColor& top, const QColor& bottom, double opacity)
{
    const double a = top.alphaF() * opacity;
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a));
}

void expectNear(const QColor& actual, const QColor& expected, const std::string& what)
{
    EXPECT_NEAR(actual.red(), expected.red(), 3) << what;
    EXPECT_NEAR(actual.green(), expected.green(), 3) << what;
    EXPECT_NEAR(actual.blue(), expected.blue(), 3) << what;
}

void finishAnimation(QWidget* control)
{
    auto* animation = control->findChild<QVariantAnimation*>();
    ASSERT_TRUE(animation);
    animation->setCurrentTime(animation->duration());
}

TEST(BriskButton, EachKindInEachStateIsDrawnFromTheTokens)
{
    struct Kind {
        BriskButton::Kind kind;
        const char* name;
        QColor fill; // invalid: none
    };
    const Kind kinds[] = {
        {BriskButton::Kind::Primary, "primary", Theme::accent},
        {BriskButton::Kind::Secondary, "secondary", {}},
        {BriskButton::Kind::Stop, "stop", Theme::danger},
    };
    enum class State { Normal, Hover, Pressed, Disabled };
    const std::pair<State, const char*> states[] = {
        {State::Normal, "normal"}, {State::Hover, "hover"}, {State::Pressed, "pressed"}, {State::Disabled, "disabled"}};

    for (const Kind& k : kinds) {
        for (const auto& [state, stateName] : states) {
            const std::string what = std::string(k.name) + " " + stateName;
            auto* button = new BriskButton(QStringLiteral("Aufnehmen"), k.kind);
            button->setReduceMotion(true); // the sampled pixel stays put while pressed
            Stage stage(button);
            if (state == State::Hover)
                button->setAttribute(Qt::WA_UnderMouse);
            if (state == State::Disabled)
                button->setEnabled(false);
            if (state == State::Pressed) {
                QTest::mousePress(button, Qt::LeftButton);
                finishAnimation(button);
            }
            const double opacity = state == State::Disabled ? 0.4 : state == State::Pressed ? 0.86 : 1.0;
            const QColor fill = k.fill.isValid() ? over(k.fill, Theme::canvas, 1.0) : Theme::canvas;
            // Inside the fill, clear of the outline, the corners and the label.
            const QPoint inside(4, button->height() / 2);
            expectNear(stage.pixel(button, inside), over(fill, Theme::canvas, opacity), what + " fill");
            // The 1-pixel outline in Theme::border on the left edge.
            const QColor outlined = over(Theme::border, fill, 1.0);
            expectNear(stage.pixel(button, {0, button->height() / 2}), over(outlined, Theme::canvas, opacity),
                       what + " outline");
            if (state == State::Pressed)
                QTest::mouseRelease(button, Qt::LeftButton);
        }
    }
}

TEST(BriskButton, MinimumHeightsAndPressedLook)
{
    EXPECT_EQ(BriskButton(QString(), BriskButton::Kind::Stop).sizeHint().height(), 44);
    EXPECT_EQ(BriskButton(QStringLiteral("x"), BriskButton::Kind::Primary).sizeHint().height(), 34);
    EXPECT_EQ(BriskButton(QStringLiteral("x"), BriskButton::Kind::Secondary).sizeHint().height(), 34);

    EXPECT_DOUBLE_EQ(BriskButton::opacity(true, 1), 0.86);
    EXPECT_DOUBLE_EQ(BriskButton::opacity(false, 1), 0.4);
    EXPECT_DOUBLE_EQ(BriskButton::scale(false, 1), 0.97);
    EXPECT_DOUBLE_EQ(BriskButton::scale(true, 1), 1.0);

    auto* button = new BriskButton(QStringLiteral("Stopp"));
    button->setFixedWidth(200); // 0.97 leaves three pixels of backdrop at each side
    Stage stage(button);
    QTest::mousePress(button, Qt::LeftButton);
    auto* animation = button->findChild<QVariantAnimation*>();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), 120);
    // Shrunk about the centre: the left edge column now shows the backdrop.
    finishAnimation(button);
    expectNear(stage.pixel(button, {1, button->height() / 2}), Theme::canvas, "scaled edge");
    QTest::mouseRelease(button, Qt::LeftButton);
}

TEST(BriskButton, ABlockedReleaseStillEndsThePressedLook)
{
    auto* held = new BriskButton(QStringLiteral("Stopp"));
    auto* untouched = new BriskButton(QStringLiteral("Stopp"));
    Stage heldStage(held);
    Stage untouchedStage(untouched);
    QTest::mousePress(held, Qt::LeftButton);
    finishAnimation(held);
    {
        const QSignalBlocker blocker(held);
        held->setEnabled(false);
    }
    held->setEnabled(true);
    EXPECT_EQ(held->grab().toImage(), untouched->grab().toImage());
}

TEST(ThemeSwitch, ClickAnywhereTogglesAndTheKnobGlides)
{
    auto* control = new ThemeSwitch(QStringLiteral("Mikrofon"));
    Stage stage(control);
    const QRectF track = control->trackRect();
    const QPoint trackMiddle = track.center().toPoint();
    expectNear(stage.pixel(control, trackMiddle - QPoint(0, 11)), Theme::control, "off track");

    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(3, control->height() / 2)); // on the label
    EXPECT_TRUE(control->isChecked());
    auto* animation = control->findChild<QVariantAnimation*>();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), Theme::Motion::spring().durationMs());
    EXPECT_LT(control->knobPosition(), 1.0);
    finishAnimation(control);
    EXPECT_DOUBLE_EQ(control->knobPosition(), 1.0);
    // Knob at the trailing end, track filled with the accent.
    expectNear(stage.pixel(control, QPoint(int(track.right()) - 12, trackMiddle.y())), Qt::white, "knob on");
    expectNear(stage.pixel(control, QPoint(int(track.left()) + 6, trackMiddle.y())), Theme::accent, "track on");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Value), QStringLiteral("An"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(control)->state().selected);

    control->setReduceMotion(true);
    QTest::mouseClick(control, Qt::LeftButton, {}, trackMiddle);
    EXPECT_FALSE(control->isChecked());
    EXPECT_EQ(animation->duration(), 120);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Value), QStringLiteral("Aus"));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->state().selected);
}

TEST(ThemeSwitch, TheKnobFollowsTheValueHoweverItWasSet)
{
    auto* early = new ThemeSwitch(QStringLiteral("Kamera"));
    early->setChecked(true); // before the first show: no glide
    Stage earlyStage(early);
    EXPECT_NE(early->findChild<QVariantAnimation*>()->state(), QAbstractAnimation::Running);
    EXPECT_DOUBLE_EQ(early->knobPosition(), 1.0);

    auto* synced = new ThemeSwitch(QStringLiteral("Mikrofon"));
    Stage stage(synced);
    {
        const QSignalBlocker blocker(synced); // as a view's sync() sets it
        synced->setChecked(true);
    }
    EXPECT_DOUBLE_EQ(synced->knobPosition(), 1.0);
    const QRectF track = synced->trackRect();
    expectNear(stage.pixel(synced, QPoint(int(track.right()) - 12, int(track.center().y()))), Qt::white, "knob on");
}

TEST(ShortcutChip, EmptyChipStillHasItsPadding)
{
    ShortcutChip chip;
    const QFontMetrics metrics(Theme::TypeScale::caption.font());
    EXPECT_EQ(chip.sizeHint(), QSize(12, 8 + metrics.height()));
    chip.setKeys(QStringLiteral("⌃S"));
    EXPECT_EQ(chip.sizeHint().width(), 12 + metrics.horizontalAdvance(QStringLiteral("⌃S")));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&chip)->state().invisible);
}

TEST(Panel, CardFillAndHairlineAroundPaddedContent)
{
    auto* panel = new Panel;
    auto* content = new QWidget;
    content->setFixedSize(40, 20);
    panel->contentLayout()->addWidget(content);
    Stage stage(panel);
    EXPECT_EQ(content->pos(), QPoint(12, 12));
    expectNear(stage.pixel(panel, {6, panel->height() / 2}), Theme::surface, "fill");
    expectNear(stage.pixel(panel, {0, panel->height() / 2}), over(Theme::hairline, Theme::surface, 1.0), "outline");
}

TEST(FloatingBar, PadsItsContentAndCastsTheThemeShadow)
{
    auto* bar = new FloatingBar;
    auto* content = new QWidget;
    content->setFixedSize(40, 20);
    bar->contentLayout()->addWidget(content);
    Stage stage(bar);
    EXPECT_EQ(content->pos(), QPoint(8, 8));
    QColor fill = Theme::raised;
    expectNear(stage.pixel(bar, {5, bar->height() / 2}), over(fill, Theme::canvas, 0.82), "fill");
}

} // namespace
