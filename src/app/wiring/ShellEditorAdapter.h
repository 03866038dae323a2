#pragma once

#include "app/shell/core/ShellServices.h"
#include "editor/session/EditorSession.h"

namespace vido {

// The editor session as the shell's menus, welcome window and quit flow see
// it: every change they show is announced on one signal.
class ShellEditorAdapter final : public ShellEditorSession {
public:
    explicit ShellEditorAdapter(EditorSession& session);

    bool busy() const override { return session_.busy(); }
    QString busyActivity() const override { return session_.busyActivity(); }
    bool dirty() const override { return session_.dirty(); }
    bool saveRunning() const override { return session_.saveRunning(); }
    QString status() const override { return session_.status(); }
    QCoro::Task<bool> saveAndWait(bool force) override { return session_.saveAndWait(force); }
    std::optional<QString> url() const override { return session_.url(); }
    std::optional<QString> packageURL() const override { return session_.packageURL(); }
    bool placing() const override { return session_.placing(); }
    bool showingCommands() const override { return session_.showingCommands(); }
    bool showingTranscript() const override { return session_.showingTranscript(); }
    int audioTrackCount() const override { return session_.audioTrackCount(); }
    void setShowingCommands(bool showing) override { session_.setShowingCommands(showing); }
    void setShowingTranscript(bool showing) override { session_.setShowingTranscript(showing); }
    void revealInFinder() override { session_.revealInFinder(); }
    void editVoiceover(std::optional<Uuid> clip) override { session_.editVoiceover(clip); }
    QCoro::Task<> saveProjectCopy() override { return session_.saveProjectCopy(); }
    QCoro::Task<bool> openVideo() override { return session_.openVideo(); }
    QCoro::Task<> open(QString document) override { return session_.open(std::move(document)); }

private:
    EditorSession& session_;
};

} // namespace vido
