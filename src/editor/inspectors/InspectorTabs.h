#pragma once

#include "editor/inspectors/settings/InspectorSetting.h"
#include "editor/session/SessionFacet.h"
#include "editor/session/types/Inspector.h"

#include <QMap>
#include <functional>

class QWidget;

namespace vido {

// What the host hands a tab's factory besides the session.
struct InspectorContext {
    // The content area the tab's view is placed in.
    QWidget* parent = nullptr;
};

// The one registry of the inspector's tabs: tab → factory and the tab's
// settings. The host makes the selected tab's view anew on every tab change;
// a tab without a factory shows nothing. The settings catalogue is the union
// of the registered lists.
class InspectorTabs {
public:
    using Factory = std::function<QWidget*(SessionFacet session, const InspectorContext& context)>;

    // The registry main.cpp fills and the editor's inspector reads.
    static InspectorTabs& shared();

    using Entry = CatalogueEntry;

    // Replaces an earlier factory and list of the tab.
    void add(Inspector tab, Factory factory, QList<InspectorSetting> settings = {});
    Factory factory(Inspector tab) const { return factories_.value(tab); }
    bool contains(Inspector tab) const { return factories_.contains(tab); }
    // Every registered setting with an identifier, the tabs in their order.
    QList<Entry> catalogue() const;

private:
    QMap<Inspector, Factory> factories_;
    QMap<Inspector, QList<InspectorSetting>> settings_;
};

// The tabs whose views live in this library.
void registerInspectorTabs(InspectorTabs& tabs);

} // namespace vido
