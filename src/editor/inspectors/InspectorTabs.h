#pragma once

#include "editor/session/types/Inspector.h"

#include <QMap>
#include <functional>

class QWidget;

namespace vido {

class EditorSession;

// What the host hands a tab's factory besides the session.
struct InspectorContext {
    // The content area the tab's view is placed in.
    QWidget* parent = nullptr;
};

// The one registry of the inspector's tab views: tab → factory. The host
// makes the selected tab's view anew on every tab change; a tab without a
// factory shows nothing.
class InspectorTabs {
public:
    using Factory = std::function<QWidget*(EditorSession& session, const InspectorContext& context)>;

    // The registry main.cpp fills and the editor's inspector reads.
    static InspectorTabs& shared();

    // Replaces an earlier factory of the tab.
    void add(Inspector tab, Factory factory);
    Factory factory(Inspector tab) const { return factories_.value(tab); }
    bool contains(Inspector tab) const { return factories_.contains(tab); }

private:
    QMap<Inspector, Factory> factories_;
};

// The tabs whose views live in this library.
void registerInspectorTabs(InspectorTabs& tabs);

} // namespace vido
