#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vido {

// Laid over a card's controls while neither the pointer nor the focus is in
// the card, it draws them as they last looked from one picture. It is opaque,
// so the controls beneath are not painted: a sheet of many cards scrolls by
// drawing a picture per card. The controls stay where they are, visible to
// accessibility and to direct events. Only the pointer moving or pressing on
// it wakes them: cards scrolled under a resting pointer stay still. A press
// that wakes them goes on to the control beneath, with its moves and release.
class GuideCardStill : public QWidget {
    Q_OBJECT
public:
    // Covers `controls`, a container of the card's controls, whole; `wake`
    // hides it.
    GuideCardStill(QWidget* controls, std::function<void()> wake);

    // The controls changed: the next paint draws them again.
    void invalidate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void forward(QMouseEvent* event);

    QWidget* controls_;
    QPointer<QWidget> pressed_;
    std::function<void()> wake_;
    QPixmap picture_;
};

} // namespace vido
