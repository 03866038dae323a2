#pragma once

#include "app/shell/core/ShellServices.h"
#include "editor/session/EditorSession.h"

namespace vido {

// The editor session as the shell's quit flow and welcome window see it.
class ShellEditorAdapter final : public ShellEditorSession {
public:
    explicit ShellEditorAdapter(EditorSession& session)
        : session_(session)
    {
    }

    bool busy() const override { return session_.busy(); }
    QString busyActivity() const override { return session_.busyActivity(); }
    bool dirty() const override { return session_.dirty(); }
    bool saveRunning() const override { return session_.saveRunning(); }
    QString status() const override { return session_.status(); }
    QCoro::Task<bool> saveAndWait(bool force) override { return session_.saveAndWait(force); }
    std::optional<QString> url() const override { return session_.url(); }
    QCoro::Task<bool> openVideo() override { return session_.openVideo(); }
    QCoro::Task<> open(QString document) override { return session_.open(std::move(document)); }

private:
    EditorSession& session_;
};

} // namespace vido
