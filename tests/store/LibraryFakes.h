#pragma once

#include "platform/input/GlobalHotKeys.h"
#include "store/FakeLibraryRecorder.h"
#include "store/LibraryEditor.h"

#include <map>

namespace vido::test {

// An editor session that notes each call in a log it shares with the test.
class FakeLibraryEditor final : public LibraryEditor {
public:
    explicit FakeLibraryEditor(QStringList& log) : log_(log) {}

    bool busy = false;
    bool picks = true;        // openVideo: the user picks a file
    bool opens = true;        // open: the document loads
    std::optional<QString> current;
    int audioTracks = 1;

    bool isBusy() const override { return busy; }
    std::optional<QString> url() const override { return current; }
    QCoro::Task<> open(QString url) override
    {
        log_.append("open " + url);
        if (opens)
            current = url.endsWith(".btlive") ? url + "/recording.mp4" : url;
        co_return;
    }
    QCoro::Task<bool> openVideo() override
    {
        log_.append("openVideo");
        co_return !busy && picks;
    }
    void startPrivacyScan() override { log_.append("privacyScan"); }
    int audioTrackCount() const override { return audioTracks; }
    void setShowingTranscript(bool showing) override { log_.append(showing ? "showTranscript" : "hideTranscript"); }
    int transcriptionTrack() const override { return 1; }
    QString defaultTranscriptionLanguage() const override { return "de-DE"; }
    void transcribe(const QString& language, int track) override
    {
        log_.append(QStringLiteral("transcribe %1 %2").arg(language).arg(track));
    }

private:
    QStringList& log_;
};

// Hot keys that never reach the display; the test presses them.
struct FakeGlobalHotKeys final : GlobalHotKeys {
    std::map<int, std::pair<int64_t, uint64_t>> registered;
    Pressed pressed;
    bool registerKey(uint32_t, int id, int64_t code, uint64_t flags) override
    {
        registered[id] = {code, flags};
        return true;
    }
    void unregisterKey(uint32_t, int id) override { registered.erase(id); }
    void listen(Pressed p) override { pressed = std::move(p); }
};

} // namespace vido::test
