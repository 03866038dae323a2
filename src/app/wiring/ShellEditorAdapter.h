#pragma once

#include "app/shell/core/ShellServices.h"
#include "editor/session/EditorSession.h"
#include "privacy/session/PrivacyFacet.h"
#include "privacy/session/PrivacyPart.h"
#include "speech/session/TranscriptFacet.h"
#include "store/LibraryEditor.h"

namespace vido {

// The editor session as the shell's quit flow, welcome window, library and
// recorder see it.
class ShellEditorAdapter final : public ShellEditorSession, public LibraryEditor {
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

    bool isBusy() const override { return session_.isBusy(); }
    void startPrivacyScan() override { PrivacyFacet(session_).privacy().startScan(); }
    int audioTrackCount() const override { return session_.audioTrackCount(); }
    void setShowingTranscript(bool showing) override { TranscriptFacet(session_).setShowingTranscript(showing); }
    int transcriptionTrack() const override { return TranscriptFacet(session_).transcriptionTrack(); }
    QString defaultTranscriptionLanguage() const override
    {
        return TranscriptFacet(session_).defaultTranscriptionLanguage();
    }
    void transcribe(const QString& language, int track) override
    {
        TranscriptFacet(session_).transcribe(language, track);
    }

private:
    EditorSession& session_;
};

} // namespace vido
