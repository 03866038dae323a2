#pragma once

#include "input/RecordingShortcut.h"
#include "platform/settings/SettingsStore.h"
#include "teleprompter/PromptPanel.h"
#include "teleprompter/PromptSpeech.h"
#include "teleprompter/Teleprompter.h"

#include <QTemporaryDir>

#include <map>

namespace vido {

// A teleprompter over fake hot keys, panel, clock and recorder phases.
struct FakeHotKeys final : GlobalHotKeys {
    std::map<int, int64_t> registered;
    bool registerKey(uint32_t, int id, int64_t code, uint64_t) override
    {
        registered[id] = code;
        return true;
    }
    void unregisterKey(uint32_t, int id) override { registered.erase(id); }
    void listen(Pressed) override {}
};

struct FakePanel final : PromptPanel {
    QStringList* log;
    explicit FakePanel(QStringList* l) : log(l) {}
    void show(bool key) override { log->append(key ? "key" : "show"); }
    void hide() override { log->append("hide"); }
    void place() override { log->append("place"); }
    double contentWidth() const override { return 240; }
    std::optional<uint32_t> windowNumber() const override { return 9; }
};

struct FakeSpeech final : PromptSpeech {
    QStringList log;
    Result result;
    Failed failed;
    void start(const QString& language, const QString&, Result r, Failed f) override
    {
        log.append("start " + language);
        result = std::move(r);
        failed = std::move(f);
    }
    void stop() override { log.append("stop"); }
};

struct Prompter {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath("settings.json")};
    FakeHotKeys keys;
    RecordingShortcut shortcuts{keys, settings};
    double now = 100;
    RecorderPhase recorderPhase = RecorderPhase::ready;
    QStringList panelLog;
    FakeSpeech speech;
    // In place of the fake.
    PromptSpeech* speechService = nullptr;
    std::unique_ptr<Teleprompter> prompt;

    Teleprompter& make()
    {
        prompt = std::make_unique<Teleprompter>(Teleprompter::Services{
            .settings = settings,
            .shortcuts = shortcuts,
            .clock = [this] { return now; },
            .recorderPhase = [this] { return recorderPhase; },
            .makePanel = [this](Teleprompter&) { return std::make_unique<FakePanel>(&panelLog); },
            // Ten units a character: a width of 200 holds 20 characters.
            .measure = [](const QString& text, double) { return 10.0 * double(text.size()); },
            .speech = speechService ? speechService : &speech,
            .defaultLanguage = "de-DE",
        });
        return *prompt;
    }
    void phase(RecorderPhase p, bool hud = true, std::optional<int> countdown = std::nullopt)
    {
        prompt->recorderStateChanged(p, countdown, hud);
    }
    static ProjectScripts script(const QString& text) { return {.teleprompter = text, .notes = "N", .voiceover = {}}; }
};

} // namespace vido
