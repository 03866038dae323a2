#pragma once

#include "ui/theme/FormSetting.h"
#include "ui/kit/SyncScheduler.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace vido {

// What the form asks of its owner: the gesture of a drag or a colour pick
// (true at its start, false at its end, also when the control goes away
// mid-gesture), a wrapper for each control with an identifier, and the
// "Mehr Optionen" block around a layout's further rows (without one they
// stand in the form). With `labelColumn` the labels of pickers, segments and
// colour wells stand in a column of their own, each control right after it,
// as a sheet sets them.
struct FormHooks {
    std::function<void(bool active)> gesture;
    std::function<QWidget*(const QString& identifier, QWidget* control)> anchor;
    std::function<QWidget*(const QString& prefix, QWidget* content)> moreOptions = {};
    bool labelColumn = false;
};

// The settings form: one control per setting, stacked in order, built once.
// `sync` shows the values, ranges, visible and enabled states under signal
// blockers, so it never writes; only the user's own changes are written.
// After each write the form syncs once more, so a dropped write shows the
// value that stayed.
class InspectorForm : public QWidget {
    Q_OBJECT
public:
    InspectorForm(QList<FormSetting> settings, FormHooks hooks, QWidget* parent = nullptr);
    InspectorForm(QList<FormSetting> settings, const FormLayout& layout, FormHooks hooks, QWidget* parent = nullptr);

    void setSpacing(int spacing);
    void sync();
    // Syncs once at the end of this turn of the event loop.
    void scheduleSync() { scheduler_.schedule(); }

    const QList<FormSetting>& settings() const { return settings_; }
    // The control of a setting (a switch, a slider row, segments …), none
    // for an unknown identifier.
    QWidget* control(const QString& identifier) const;
    QWidget* control(int index) const { return controls_.value(index); }
    // What the form placed for it: the anchor around the control, or the control.
    QWidget* row(int index) const { return rows_.value(index); }
    // Where the view adds its own widgets to a slot of the layout; none for an unknown name.
    QVBoxLayout* slot(const QString& name) const { return slots_.value(name); }

private:
    void place(const FormLayout& items, QVBoxLayout* into);
    void placeRow(int index, QVBoxLayout* into);
    QWidget* build(int index);
    void write(int index, const SettingValue& value);
    void syncRow(int index);
    QWidget* labelled(const QString& label, QWidget* control);
    void alignLabelColumn();

    QList<FormSetting> settings_;
    FormHooks hooks_;
    QVBoxLayout* layout_;
    QList<QWidget*> controls_;
    QList<QWidget*> rows_;
    QHash<QString, QVBoxLayout*> slots_;
    QList<QWidget*> columnLabels_;
    SyncScheduler scheduler_;
};

} // namespace vido
