#pragma once

#include "input/PromptShortcut.h"
#include "platform/input/GlobalHotKeys.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>

namespace vido {

class SettingsStore;

// The program's global hot keys: record (1), pause (2), the teleprompter's
// keys (3–5) and live drawing (6), all under one signature. Actions run on
// the main thread; owners set them directly. Main thread only.
class RecordingShortcut : public QObject {
    Q_OBJECT
public:
    static constexpr uint32_t signature = 0x42544C56; // "BTLV"
    static constexpr int notHandled = -9874;

    RecordingShortcut(GlobalHotKeys& keys, SettingsStore& settings);
    ~RecordingShortcut() override;

    static RecordingShortcut& shared();

    std::function<void()> action;
    std::function<void()> pauseAction;
    std::function<void()> drawingAction;
    std::function<void(PromptShortcut)> promptAction;

    // Registers the record and pause keys once.
    void install();
    void updatePromptHotKeys(bool wanted);
    // The letter comes from the setting "LiveDrawingShortcut" (D unless F or G).
    void updateDrawingHotKey(bool wanted);
    // 0 when the event is one of ours (its action then runs soon), else notHandled.
    int handleHotKeyEvent(uint32_t eventSignature, int id);
    void perform(int id);

    bool hasHotKey() const { return hotKey_; }
    bool hasPauseHotKey() const { return pauseHotKey_; }
    bool hasDrawingHotKey() const { return drawingHotKey_.has_value(); }
    QList<int> promptKeys() const { return promptKeys_; }
    bool isListening() const { return listening_; }
    // The keys another program holds, as grabbed: "⌃⇧2".
    QStringList conflicts() const { return conflicts_.values(); }

private:
    bool registerKey(int id, int64_t code, uint64_t flags, const QString& keyLabel);
    void unregisterKey(int id);
    // Listening lasts while any key is registered.
    void syncListening();

    GlobalHotKeys& keys_;
    SettingsStore& settings_;
    bool hotKey_ = false;
    bool pauseHotKey_ = false;
    std::optional<int> drawingHotKey_;
    QList<int> promptKeys_;
    bool listening_ = false;
    QMap<int, QString> conflicts_;
};

} // namespace vido
