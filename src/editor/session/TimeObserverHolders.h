#pragma once

#include "editor/session/EditorSession.h"

#include <QObject>
#include <set>

namespace vido {

// The windows that need the playhead to follow the preview (the editor, the
// audio workshop), kept with the session: its time observer is installed
// while any of them holds it and removed when the last one lets go, so the
// editor closing never freezes the workshop's playhead.
class TimeObserverHolders : public QObject {
public:
    static void hold(EditorSession& session, const void* holder)
    {
        of(session).holders_.insert(holder);
        session.startTimeObserver();
    }
    // A holder that holds nothing lets go of nothing.
    static void release(EditorSession& session, const void* holder)
    {
        std::set<const void*>& holders = of(session).holders_;
        if (holders.erase(holder) == 0 || !holders.empty())
            return;
        session.stopTimeObserver();
    }

private:
    explicit TimeObserverHolders(EditorSession& session) : QObject(&session)
    {
        setObjectName(QStringLiteral("timeObserverHolders"));
    }
    static TimeObserverHolders& of(EditorSession& session)
    {
        // Found by its name alone: the class has no meta-object of its own.
        QObject* found = session.findChild<QObject*>(QStringLiteral("timeObserverHolders"), Qt::FindDirectChildrenOnly);
        return found ? *static_cast<TimeObserverHolders*>(found) : *new TimeObserverHolders(session);
    }

    std::set<const void*> holders_;
};

} // namespace vido
