#include "CounterClient.h"
#include "ServerTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class Counter : public QWidget {
public:
    Counter() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setWindowTitle(QStringLiteral("Zähler"));
        setGeometry(CounterClient::x, CounterClient::y, CounterClient::width, CounterClient::height);
        clock_.start();
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this] {
            const int tick = int(clock_.elapsed() / 100);
            const bool flashing = flashUntil_ > clock_.elapsed();
            if (tick != tick_ || flashing != flashing_) {
                tick_ = tick;
                flashing_ = flashing;
                repaint();
            }
        });
        timer->start(5);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        for (int bit = 0; bit < CounterClient::bits; ++bit) {
            const QPoint c = CounterClient::bitCentre(bit);
            painter.fillRect(QRect(c.x() - 12, c.y() - 12, 24, 24), (tick_ >> bit) & 1 ? Qt::white : Qt::black);
        }
        painter.fillRect(QRect(20, 70, 440, 80), flashing_ ? Qt::white : Qt::black);
    }
    // Prints how long after the click the flash was painted: a busy
    // machine delays the counter, not the recording.
    void mousePressEvent(QMouseEvent* event) override
    {
        flashUntil_ = clock_.elapsed() + 300;
        flashing_ = true;
        repaint();
        std::printf("press %.3f\n", secondsSinceServerTime(event->timestamp()));
        std::fflush(stdout);
    }

private:
    QElapsedTimer clock_;
    int tick_ = -1;
    bool flashing_ = false;
    qint64 flashUntil_ = 0;
};

} // namespace

int CounterClient::run()
{
    Counter counter;
    counter.show();
    std::printf("counter %lld\n", QCoreApplication::applicationPid());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
