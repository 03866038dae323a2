#include "platform/desktop/MailDraft.h"

#include <QProcess>
#include <QStandardPaths>

namespace vido {

namespace {

QString mailProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

} // namespace

bool canOpenMailDraft()
{
    return !mailProgram().isEmpty();
}

bool openMailDraft(const QString& recipient, const QString& subject, const QString& attachment,
                   std::function<void(bool taken)> finished)
{
    const QString program = mailProgram();
    if (program.isEmpty())
        return false;
    QStringList arguments{QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachment};
    // xdg-email refuses an empty address.
    if (!recipient.isEmpty())
        arguments.append(recipient);
    // Not detached, so its exit status can be heard; it may stay as long as the
    // mail program it starts, and outlives nothing it needs from us.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (finished)
                             finished(status == QProcess::NormalExit && code == 0);
                     });
    process->start(program, arguments);
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

} // namespace vido
