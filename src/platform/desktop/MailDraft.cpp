#include "platform/desktop/MailDraft.h"

#include <QProcess>
#include <QStandardPaths>

namespace vido {

bool openMailDraft(const QString& recipient, const QString& subject, const QString& attachment)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {QStringLiteral("--subject"), subject, QStringLiteral("--attach"),
                                             attachment, recipient});
}

} // namespace vido
