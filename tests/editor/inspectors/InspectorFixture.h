#pragma once

#include "editor/session/ZoomFixture.h"

#include <QApplication>
#include <QTest>

namespace vido::test {

// A press, moves across the track and (unless cut) a release on a slider.
inline void dragSlider(QWidget* slider, double fromFraction, double toFraction, int steps, bool release = true)
{
    const int y = slider->height() / 2;
    const auto at = [&](double f) { return QPoint(int(8 + f * (slider->width() - 16)), y); };
    QTest::mousePress(slider, Qt::LeftButton, {}, at(fromFraction));
    for (int i = 1; i <= steps; ++i) {
        const QPoint point = at(fromFraction + (toFraction - fromFraction) * i / steps);
        QMouseEvent move(QEvent::MouseMove, point, slider->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
    if (release)
        QTest::mouseRelease(slider, Qt::LeftButton, {}, at(toFraction));
}

} // namespace vido::test
