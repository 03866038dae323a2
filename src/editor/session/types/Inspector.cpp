#include "editor/session/types/Inspector.h"

#include <QCoreApplication>

namespace vido {

namespace {

struct TabRow {
    Inspector tab;
    const char* raw;
    const char* symbol;
    EditorInspectorGroup group;
};

// Declaration order; the group tabs follow this order too.
constexpr TabRow rows[] = {
    {Inspector::framing, QT_TRANSLATE_NOOP("Inspector", "Bild"), "photo", EditorInspectorGroup::look},
    {Inspector::zoom, QT_TRANSLATE_NOOP("Inspector", "Zoom"), "plus.magnifyingglass", EditorInspectorGroup::edit},
    {Inspector::cover, QT_TRANSLATE_NOOP("Inspector", "Masken"), "rectangle.dashed", EditorInspectorGroup::edit},
    {Inspector::camera, QT_TRANSLATE_NOOP("Inspector", "Kamera"), "video", EditorInspectorGroup::look},
    {Inspector::audio, QT_TRANSLATE_NOOP("Inspector", "Ton"), "waveform", EditorInspectorGroup::edit},
    {Inspector::pointer, QT_TRANSLATE_NOOP("Inspector", "Maus"), "cursorarrow", EditorInspectorGroup::look},
    {Inspector::keyboard, QT_TRANSLATE_NOOP("Inspector", "Tastatur"), "keyboard", EditorInspectorGroup::look},
    {Inspector::captions, QT_TRANSLATE_NOOP("Inspector", "Untertitel"), "captions.bubble", EditorInspectorGroup::edit},
    {Inspector::chapters, QT_TRANSLATE_NOOP("Inspector", "Kapitel"), "bookmark", EditorInspectorGroup::output},
    {Inspector::steps, QT_TRANSLATE_NOOP("Inspector", "Anleitung"), "list.number", EditorInspectorGroup::output},
    {Inspector::privacy, QT_TRANSLATE_NOOP("Inspector", "Datenschutz"), "checkmark.shield", EditorInspectorGroup::output},
};

const TabRow& row(Inspector tab) { return rows[static_cast<int>(tab)]; }

struct GroupRow {
    EditorInspectorGroup group;
    const char* raw;
    const char* title;
};

constexpr GroupRow groupRows[] = {
    {EditorInspectorGroup::look, "look", QT_TRANSLATE_NOOP("Inspector", "Look")},
    {EditorInspectorGroup::edit, "edit", QT_TRANSLATE_NOOP("Inspector", "Bearbeiten")},
    {EditorInspectorGroup::output, "output", QT_TRANSLATE_NOOP("Inspector", "Ausgabe")},
};

const GroupRow& groupRow(EditorInspectorGroup group) { return groupRows[static_cast<int>(group)]; }

} // namespace

QList<Inspector> allInspectors()
{
    QList<Inspector> tabs;
    for (const TabRow& r : rows)
        tabs.append(r.tab);
    return tabs;
}

QString inspectorRawValue(Inspector tab) { return QString::fromUtf8(row(tab).raw); }

std::optional<Inspector> inspectorFromRawValue(const QString& raw)
{
    for (const TabRow& r : rows)
        if (raw == QLatin1String(r.raw))
            return r.tab;
    return std::nullopt;
}

QString inspectorTitle(Inspector tab) { return QCoreApplication::translate("Inspector", row(tab).raw); }

QString inspectorSymbolName(Inspector tab) { return QString::fromLatin1(row(tab).symbol); }

EditorInspectorGroup inspectorGroup(Inspector tab) { return row(tab).group; }

bool inspectorHasMoreOptions(Inspector tab) { return tab != Inspector::chapters && tab != Inspector::privacy; }

QList<EditorInspectorGroup> allInspectorGroups()
{
    QList<EditorInspectorGroup> groups;
    for (const GroupRow& r : groupRows)
        groups.append(r.group);
    return groups;
}

QString inspectorGroupRawValue(EditorInspectorGroup group) { return QString::fromLatin1(groupRow(group).raw); }

std::optional<EditorInspectorGroup> inspectorGroupFromRawValue(const QString& raw)
{
    for (const GroupRow& r : groupRows)
        if (raw == QLatin1String(r.raw))
            return r.group;
    return std::nullopt;
}

QString inspectorGroupTitle(EditorInspectorGroup group)
{
    return QCoreApplication::translate("Inspector", groupRow(group).title);
}

QList<Inspector> availableInspectors(bool chaptersAvailable)
{
    QList<Inspector> tabs = allInspectors();
    if (!chaptersAvailable)
        tabs.removeAll(Inspector::chapters);
    return tabs;
}

QList<Inspector> groupTabs(EditorInspectorGroup group, const QList<Inspector>& available)
{
    // Look and edit list their tabs in the group's own order, not declaration order.
    static const QList<Inspector> look{Inspector::framing, Inspector::camera, Inspector::pointer, Inspector::keyboard};
    static const QList<Inspector> edit{Inspector::zoom, Inspector::cover, Inspector::audio, Inspector::captions};
    static const QList<Inspector> output{Inspector::chapters, Inspector::steps, Inspector::privacy};
    const QList<Inspector>& all = group == EditorInspectorGroup::look ? look
                                  : group == EditorInspectorGroup::edit ? edit
                                                                         : output;
    QList<Inspector> tabs;
    for (Inspector tab : all)
        if (available.contains(tab))
            tabs.append(tab);
    return tabs;
}

} // namespace vido
