#pragma once

#include "store/EditorAutosave.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace vido {

// The editor toolbar's save status: a check mark while everything is saved
// and the status text, refreshed every second; nothing while no project is open.
class EditorSaveStatus : public QWidget {
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;

    EditorSaveStatus(const EditorAutosave& autosave, const AutosaveHost& editor, Now now = &QDateTime::currentDateTime,
                     QWidget* parent = nullptr);

    QString text() const;
    bool showsCheckmark() const;
    void sync();

private:
    const EditorAutosave& autosave_;
    const AutosaveHost& editor_;
    Now now_;
    QLabel* checkmark_;
    QLabel* text_;
    QTimer* refresh_;
};

} // namespace vido
