#pragma once

#include "store/LibraryRecorder.h"

#include <QStringList>

namespace vido::test {

// A recorder whose state the test sets; it notes what was asked of it.
class FakeLibraryRecorder final : public LibraryRecorder {
public:
    RecorderPhase phase_ = RecorderPhase::ready;
    QString folder_;
    std::optional<QString> last;
    bool source = false;
    std::optional<QString> activeTake;
    std::function<void(const QString&)> didSaveRecording;
    QStringList calls;

    RecorderPhase phase() const override { return phase_; }
    bool isReady() const override { return phase_ == RecorderPhase::ready; }
    bool isRecording() const override { return phase_ > RecorderPhase::countdown; }
    bool isCountingDown() const override { return phase_ == RecorderPhase::countdown; }
    QString folder() const override { return folder_; }
    std::optional<QString> lastFile() const override { return last; }
    void setLastFile(const QString& movie) override
    {
        last = movie;
        emit lastFileChanged();
    }
    bool hasSource() const override { return source; }
    std::optional<QString> activeTakeFolder() const override { return activeTake; }
    void setDidSaveRecording(std::function<void(const QString&)> handler) override
    {
        didSaveRecording = std::move(handler);
    }

    void chooseFolder() override { calls.append("chooseFolder"); }
    void cancelCountdown() override { calls.append("cancelCountdown"); }
    QCoro::Task<> startRecording() override
    {
        calls.append("startRecording");
        co_return;
    }
    QCoro::Task<> stopRecording() override
    {
        calls.append("stopRecording");
        co_return;
    }
    QCoro::Task<> togglePause() override
    {
        calls.append("togglePause");
        co_return;
    }

    void setPhase(RecorderPhase phase)
    {
        phase_ = phase;
        emit phaseChanged();
    }
    void setFolder(const QString& folder)
    {
        folder_ = folder;
        emit folderChanged();
    }
};

} // namespace vido::test
