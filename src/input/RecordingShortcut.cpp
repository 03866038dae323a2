#include "input/RecordingShortcut.h"

#include "input/KeyboardPolicy.h"
#include "input/LiveDrawingInput.h"
#include "platform/input/KeyCodes.h"
#include "platform/settings/SettingsStore.h"

namespace vido {

namespace {

constexpr int recordID = 1, pauseID = 2, drawingID = 6;
constexpr int64_t key2 = 19, keyP = 35;
constexpr uint64_t commandShift = ModifierFlag::command | ModifierFlag::shift;
constexpr uint64_t controlOption = ModifierFlag::control | ModifierFlag::option;

QString promptLabel(PromptShortcut shortcut)
{
    switch (shortcut) {
    case PromptShortcut::faster: return QStringLiteral("↑");
    case PromptShortcut::slower: return QStringLiteral("↓");
    case PromptShortcut::pause: return QStringLiteral("␣");
    }
    return {};
}

} // namespace

RecordingShortcut::RecordingShortcut(GlobalHotKeys& keys, SettingsStore& settings)
    : keys_(keys)
    , settings_(settings)
{
}

RecordingShortcut::~RecordingShortcut() { keys_.listen({}); }

RecordingShortcut& RecordingShortcut::shared()
{
    static const std::unique_ptr<GlobalHotKeys> keys = makeX11GlobalHotKeys();
    static RecordingShortcut shortcut(*keys, SettingsStore::shared());
    return shortcut;
}

void RecordingShortcut::install()
{
    if (listening_)
        return;
    hotKey_ = registerKey(recordID, key2, commandShift, QStringLiteral("2"));
    pauseHotKey_ = registerKey(pauseID, keyP, commandShift, QStringLiteral("P"));
    syncListening();
}

void RecordingShortcut::updatePromptHotKeys(bool wanted)
{
    if (wanted) {
        if (!promptKeys_.isEmpty())
            return;
        install();
        for (const PromptShortcut shortcut : PromptShortcuts::all) {
            const int id = PromptShortcuts::hotKeyID(shortcut);
            if (registerKey(id, PromptShortcuts::keyCode(shortcut), ModifierFlag::option, promptLabel(shortcut)))
                promptKeys_.append(id);
        }
    } else {
        for (const int id : std::as_const(promptKeys_))
            unregisterKey(id);
        promptKeys_.clear();
    }
    syncListening();
}

void RecordingShortcut::updateDrawingHotKey(bool wanted)
{
    if (drawingHotKey_) {
        unregisterKey(*drawingHotKey_);
        drawingHotKey_.reset();
    }
    if (wanted) {
        install();
        const auto letter = LiveDrawingShortcuts::fromRawValue(
                                settings_.stringValue(QStringLiteral("LiveDrawingShortcut")).value_or(QString()))
                                .value_or(LiveDrawingShortcut::d);
        if (registerKey(drawingID, LiveDrawingShortcuts::keyCode(letter), controlOption,
                        LiveDrawingShortcuts::rawValue(letter)))
            drawingHotKey_ = drawingID;
    }
    syncListening();
}

int RecordingShortcut::handleHotKeyEvent(uint32_t eventSignature, int id)
{
    if (eventSignature != signature || id < recordID || id > drawingID)
        return notHandled;
    // The dispatch of the key returns at once; the action follows on the event loop.
    QMetaObject::invokeMethod(this, [this, id] { perform(id); }, Qt::QueuedConnection);
    return 0;
}

void RecordingShortcut::perform(int id)
{
    const auto run = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    if (id == recordID)
        run(action);
    else if (id == pauseID)
        run(pauseAction);
    else if (id == drawingID)
        run(drawingAction);
    else if (const auto prompt = PromptShortcuts::fromHotKeyID(id); prompt && promptAction)
        promptAction(*prompt);
}

bool RecordingShortcut::registerKey(int id, int64_t code, uint64_t flags, const QString& keyLabel)
{
    if (keys_.registerKey(signature, id, code, flags)) {
        conflicts_.remove(id);
        return true;
    }
    // The grab takes Command as Ctrl, so the held chord is named as it is
    // pressed here.
    const uint64_t command = ModifierFlag::command;
    const uint64_t grabbed = flags & command ? (flags & ~command) | ModifierFlag::control : flags;
    conflicts_.insert(id, KeyboardPolicy::chordLabel(grabbed, keyLabel).remove(QLatin1Char(' ')));
    return false;
}

void RecordingShortcut::unregisterKey(int id)
{
    keys_.unregisterKey(signature, id);
    conflicts_.remove(id);
}

void RecordingShortcut::syncListening()
{
    const bool wanted = hotKey_ || pauseHotKey_ || drawingHotKey_ || !promptKeys_.isEmpty();
    if (wanted == listening_)
        return;
    listening_ = wanted;
    if (wanted)
        keys_.listen([this](uint32_t eventSignature, int id) { handleHotKeyEvent(eventSignature, id); });
    else
        keys_.listen({});
}

} // namespace vido

#include "moc_RecordingShortcut.cpp"
