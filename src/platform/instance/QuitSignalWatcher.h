#pragma once

#include <QObject>

class QSocketNotifier;

namespace vido {

// Turns SIGTERM and SIGINT into a signal on the main thread (self-pipe), so
// they go through the same quit decision as Ctrl+Q. One watcher at a time;
// the default handlers return when it is destroyed.
class QuitSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit QuitSignalWatcher(QObject* parent = nullptr);
    ~QuitSignalWatcher() override;

signals:
    void quitRequested(int signalNumber);

private:
    void readPipe();

    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vido
