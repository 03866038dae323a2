#pragma once

#include "app/shell/core/AppDelegate.h"
#include "app/shell/core/ShellServices.h"

namespace vido {

// Stands in for the recorder, editor session, export queue and launch
// services until their subsystems are wired in: nothing is ever
// running and no project is open.
class IdleServices : public ShellEditorSession,
                     public ShellExportQueue,
                     public ShellRecorder,
                     public LaunchServices {
public:
    ShellServices services() { return {this, this, this}; }

    bool busy() const override { return false; }
    QString busyActivity() const override { return {}; }
    bool dirty() const override { return false; }
    bool saveRunning() const override { return false; }
    QString status() const override { return {}; }
    QCoro::Task<bool> saveAndWait(bool force) override;
    std::optional<QString> url() const override { return {}; }
    QCoro::Task<bool> openVideo() override;
    QCoro::Task<> open(QString document) override;

    QList<ExportEntryState> entries() const override { return {}; }
    int activeCount() const override { return 0; }
    void cancel(const Uuid&) override {}

    RecorderActivity activity() const override { return RecorderActivity::idle; }
    bool takeSaveFailed() const override { return false; }
    void cancelCountdown() override {}
    QCoro::Task<> stopRecording() override;

    void startUpdates() override {}
    void offerDiagnosticReport() override {}
};

} // namespace vido
