#pragma once

#include "platform/settings/SettingsStore.h"
#include "store/LibraryRecorder.h"

namespace vido {

// Stands in for the recorder until it is wired in: always ready, no source,
// and the recording folder of the setting "recordingFolder", else the
// desktop's videos folder + "/BRISKTALLOW".
class IdleLibraryRecorder final : public LibraryRecorder {
public:
    explicit IdleLibraryRecorder(SettingsStore& settings = SettingsStore::shared(), QObject* parent = nullptr);

    RecorderPhase phase() const override { return RecorderPhase::ready; }
    bool isReady() const override { return true; }
    bool isRecording() const override { return false; }
    bool isCountingDown() const override { return false; }
    QString folder() const override;
    std::optional<QString> lastFile() const override { return lastFile_; }
    void setLastFile(const QString& movie) override;
    bool hasSource() const override { return false; }
    std::optional<QString> activeTakeFolder() const override { return std::nullopt; }
    void setDidSaveRecording(std::function<void(const QString&)>) override {}

    void chooseFolder() override {}
    void cancelCountdown() override {}
    QCoro::Task<> startRecording() override;
    QCoro::Task<> stopRecording() override;
    QCoro::Task<> togglePause() override;

private:
    SettingsStore& settings_;
    std::optional<QString> lastFile_;
};

} // namespace vido
