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

bool openMailDraft(const QString& recipient, const QString& subject, const QString& attachment)
{
    const QString program = mailProgram();
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {QStringLiteral("--subject"), subject, QStringLiteral("--attach"),
                                             attachment, recipient});
}

} // namespace vido
