#pragma once

#include "store/RecorderPhase.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace vido {

// What the library and the project rename need of the recorder. The store
// comes before the recorder, so it owns this interface and the recorder
// implements it; main.cpp installs the implementation.
class LibraryRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual RecorderPhase phase() const = 0;
    virtual bool isReady() const = 0;               // the phase is ready
    virtual bool isRecording() const = 0;           // recording, pausing, paused, or starting with a file
    virtual bool isCountingDown() const = 0;
    virtual QString folder() const = 0;             // the recording folder
    virtual std::optional<QString> lastFile() const = 0;
    virtual void setLastFile(const QString& movie) = 0;
    virtual bool hasSource() const = 0;             // a capture source is chosen
    // The package of the take being recorded now, if any.
    virtual std::optional<QString> activeTakeFolder() const = 0;
    // Takes the library's handler for every saved take (its movie).
    virtual void setDidSaveRecording(std::function<void(const QString& movie)> handler) = 0;

    virtual void chooseFolder() = 0;
    virtual void cancelCountdown() = 0;
    virtual QCoro::Task<> startRecording() = 0;
    virtual QCoro::Task<> stopRecording() = 0;
    virtual QCoro::Task<> togglePause() = 0;

signals:
    void phaseChanged();
    void folderChanged();
    void lastFileChanged();
};

} // namespace vido
