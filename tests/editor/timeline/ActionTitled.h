#pragma once

#include <QAction>
#include <QList>
#include <QString>

namespace vido::test {

// The menu action showing `title`, or null.
inline QAction* actionTitled(const QList<QAction*>& actions, const QString& title)
{
    for (QAction* action : actions)
        if (action->text() == title)
            return action;
    return nullptr;
}

} // namespace vido::test
