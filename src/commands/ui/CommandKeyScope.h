#pragma once

#include "commands/CommandRegistry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vido {

// Lets the plain keys of a window reach the commands of some contexts while
// its owner is visible in that window: the editor's trim controls open the
// timeline's and the stage's keys, the full-screen preview the stage's.
class CommandKeyScope : public QObject {
    Q_OBJECT
public:
    // `repeats`: a held key runs the commands that repeat (the arrows) again.
    CommandKeyScope(QWidget* owner, QList<CommandContext> contexts, bool repeats = false);
    ~CommandKeyScope() override;

    const QList<CommandContext>& contexts() const { return contexts_; }
    bool repeats() const { return repeats_; }
    bool actsIn(const QWidget* window) const;

    // Every scope that acts in the window, in the order they were made.
    static QList<CommandKeyScope*> in(const QWidget* window);

signals:
    // A key pressed in the scope's window ran the command.
    void ran(const QString& id);

private:
    QPointer<QWidget> owner_;
    QList<CommandContext> contexts_;
    bool repeats_;
};

// Return in a sheet: the command does what the sheet is for, which each
// sheet gives its key scope with `confirmOnReturn`.
void registerSheetKeys(CommandRegistry& registry);
// A key scope of the sheet whose Return runs `confirm`.
void confirmOnReturn(QWidget* sheet, std::function<void()> confirm);

} // namespace vido
