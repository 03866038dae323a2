#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace vido {

// What the library needs of the editor session, which comes after the store
// and implements this interface.
class LibraryEditor {
public:
    virtual ~LibraryEditor() = default;

    virtual bool isBusy() const = 0;
    virtual std::optional<QString> url() const = 0;
    // Loads a package, a package's movie or a loose movie; reports its own failures.
    virtual QCoro::Task<> open(QString url) = 0;
    // Lets the user pick a movie or package and opens it; false when cancelled or busy.
    virtual QCoro::Task<bool> openVideo() = 0;

    // The follow-ups after a saved take was opened.
    virtual void startPrivacyScan() = 0;
    virtual int audioTrackCount() const = 0;
    virtual void setShowingTranscript(bool showing) = 0;
    virtual int transcriptionTrack() const = 0;
    virtual QString defaultTranscriptionLanguage() const = 0;
    virtual void transcribe(const QString& language, int track) = 0;
};

} // namespace vido
