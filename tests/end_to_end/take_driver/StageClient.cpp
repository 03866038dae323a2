#include "StageClient.h"
#include "ServerTime.h"

#include "platform/audio/AudioOutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

class Stage : public QWidget {
public:
    explicit Stage(vido::AudioOutput& output)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint), output_(output)
    {
        setWindowTitle(QStringLiteral("Bühne"));
        setGeometry(StageClient::x, StageClient::y, StageClient::width, StageClient::height);
        clock_.start();
        output_.start([this](float* interleaved, int64_t frames) { fill(interleaved, frames); });
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this] { follow(); });
        timer->start(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), white_ ? Qt::white : Qt::black);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (pressedAt_ >= 0)
            return;
        // From the click itself, however late the stage got it.
        pressedAt_ = clock_.nsecsElapsed() - qint64(secondsSinceServerTime(event->timestamp()) * 1e9);
        requested_ = true;
    }

private:
    // On the output's thread: the beep starts with the first chunk after a click.
    void fill(float* interleaved, int64_t frames)
    {
        const int64_t length = std::llround(StageClient::beepSeconds * vido::AudioOutput::sampleRate);
        if (requested_.exchange(false)) {
            beepFrom_ = produced_;
            beepStart_ = produced_;
        }
        for (int64_t i = 0; i < frames; ++i, ++produced_) {
            const int64_t n = produced_ - beepFrom_;
            const float value = beepFrom_ >= 0 && n < length
                                    ? float(0.8 * std::sin(2 * M_PI * 1000 * double(n) / vido::AudioOutput::sampleRate))
                                    : 0.f;
            interleaved[2 * i] = interleaved[2 * i + 1] = value;
        }
    }

    // Turns white once the beep's first sample is heard, black 200 ms later.
    // Prints the seconds from the click to the moment the beep was heard,
    // and how much later than that the white was painted.
    void follow()
    {
        const int64_t start = beepStart_;
        const double beepAt = double(start) / vido::AudioOutput::sampleRate;
        if (start >= 0 && output_.heardSeconds() >= beepAt) {
            beepStart_ = -1;
            const qint64 now = clock_.nsecsElapsed();
            whiteUntil_ = now + qint64(StageClient::beepSeconds * 1e9);
            white_ = true;
            repaint();
            const double late = output_.heardSeconds() - beepAt;
            const double heardAt = double(clock_.nsecsElapsed() - pressedAt_) / 1e9 - late;
            std::printf("beep %.6f %.6f\n", heardAt, late);
            std::fflush(stdout);
            pressedAt_ = -1;
        } else if (white_ && clock_.nsecsElapsed() >= whiteUntil_) {
            white_ = false;
            repaint();
        }
    }

    vido::AudioOutput& output_;
    QElapsedTimer clock_;
    qint64 pressedAt_ = -1;
    qint64 whiteUntil_ = 0;
    bool white_ = false;
    std::atomic<bool> requested_ = false;
    std::atomic<int64_t> beepStart_ = -1;
    int64_t beepFrom_ = -1; // output thread only
    int64_t produced_ = 0;  // output thread only
};

} // namespace

int StageClient::run()
{
    const std::unique_ptr<vido::AudioOutput> output = vido::AudioOutput::open();
    if (!output) {
        std::fprintf(stderr, "Kein Tonserver\n");
        return 1;
    }
    Stage stage(*output);
    stage.show();
    std::printf("stage %d %d %d %d\n", x, y, width, height);
    std::fflush(stdout);
    const int result = QCoreApplication::exec();
    output->stop();
    return result;
}
