#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace vido {

// One application process per user: a later launch hands its messages (the
// files and URLs it was started with) to the first over a user-only local
// socket and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);

    // In the user's runtime folder (XDG_RUNTIME_DIR).
    static QString defaultSocketPath();

    // True when a running first instance took the messages.
    bool forwardToRunningInstance(const QStringList& messages);

    // Becomes the first instance, replacing a socket left by a dead process.
    bool listen();

    // The messages in what one later launch sent: its non-empty lines.
    static QStringList messagesIn(const QByteArray& received);

signals:
    void messagesReceived(const QStringList& messages);

private:
    void acceptConnection();

    QString socketPath_;
    QLocalServer* server_ = nullptr;
};

} // namespace vido
