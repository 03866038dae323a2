#include "editor/inspectors/InspectorTabs.h"

namespace vido {

InspectorTabs& InspectorTabs::shared()
{
    static InspectorTabs tabs;
    return tabs;
}

void InspectorTabs::add(Inspector tab, Factory factory, QList<InspectorSetting> settings)
{
    factories_.insert(tab, std::move(factory));
    settings_.insert(tab, std::move(settings));
}

QList<InspectorTabs::Entry> InspectorTabs::catalogue() const
{
    QList<Entry> entries;
    for (const Inspector tab : allInspectors())
        for (const InspectorSetting& setting : settings_.value(tab))
            if (!setting.shape.identifier.isEmpty())
                entries.append({tab, setting});
    return entries;
}

} // namespace vido
