#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vido {

class AudioWorkshopModel;
class CommandRegistry;

// Hands the workshop window's plain keys, the Alt key and horizontal
// scrolling to the model, wherever the focus lies in that window except in
// text fields and while a dialog is open. Ctrl stands for Command; Alt and
// Meta combinations pass on to the menus. Keys run their commands through
// the registry when there is one, else the model's key rule.
class WorkshopKeyHost : public QObject {
    Q_OBJECT
public:
    WorkshopKeyHost(AudioWorkshopModel& model, QWidget* view, const CommandRegistry* commands = nullptr);
    ~WorkshopKeyHost() override;

    // The characters a key press stands for, without modifiers: lower-case
    // letters, Backspace as U+007F, Delete as U+F728; empty for others.
    static QString characters(int key, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inView(QObject* watched) const;
    bool takesKeys() const;

    AudioWorkshopModel& model_;
    QPointer<QWidget> view_;
    const CommandRegistry* commands_;
};

} // namespace vido
