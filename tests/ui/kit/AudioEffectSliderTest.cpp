#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DoubleSlider.h"

#include <QAccessible>

#include <QTest>
#include <gtest/gtest.h>

using namespace vido;

TEST(AudioEffectSlider, ValueTextsFollowTheUnitRules)
{
    struct Case {
        double value;
        const char* unit;
        const char* text;
    };
    const Case cases[] = {
        {120, "ms", "120 ms"}, {3, ":1", "3:1"},     {2.5, "dB", "2,5 dB"}, {0.70712, "", "0,71"},
        {-18, "dB", "-18 dB"}, {2000, "Hz", "2.000 Hz"}, {-1, "dBTP", "-1 dBTP"},
    };
    for (const Case& c : cases) {
        AudioEffectSlider slider(QStringLiteral("Wert"), -100, 100, QString::fromUtf8(c.unit), {});
        slider.setValue(c.value);
        EXPECT_EQ(slider.valueText(), QString::fromUtf8(c.text)) << c.value << c.unit;
        // A value outside the range is shown as it is, not written back.
        EXPECT_DOUBLE_EQ(slider.slider()->value(), c.value);
        // Assistive technology reads the same text.
        installControlsAccessibility();
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(slider.slider());
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Value), QString::fromUtf8(c.text));
    }
}

TEST(AudioEffectSlider, ADragIsOneGestureAndEndsWhenTheSliderGoesAway)
{
    QList<bool> reports;
    QList<double> values;
    auto* slider = new AudioEffectSlider(QStringLiteral("Schwellenwert"), -72, 0, QStringLiteral("dB"),
                                         [&](bool active) { reports.push_back(active); });
    QObject::connect(slider, &SliderRow::valueEdited, [&](double value) { values.push_back(value); });
    slider->resize(240, 50);
    slider->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(slider));
    DoubleSlider* track = slider->slider();
    EXPECT_EQ(track->accessibleName(), QStringLiteral("Schwellenwert"));
    const QRectF rect = track->trackRect();
    const int y = int(rect.center().y());
    QTest::mousePress(track, Qt::LeftButton, {}, QPoint(int(rect.left() + 5), y));
    for (int x = int(rect.left() + 10); x < int(rect.right()); x += 20) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), track->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(track, &move);
    }
    QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(int(rect.right() - 5), y));
    EXPECT_EQ(reports, (QList<bool>{true, false}));
    EXPECT_GT(values.size(), 3);
    EXPECT_NE(slider->valueText().indexOf(QStringLiteral(" dB")), -1);

    QTest::mousePress(track, Qt::LeftButton, {}, QPoint(int(rect.center().x()), y));
    EXPECT_EQ(reports.size(), 3);
    delete slider;
    EXPECT_EQ(reports, (QList<bool>{true, false, true, false}));
}
