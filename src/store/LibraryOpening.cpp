#include "store/LibraryOpening.h"

#include "model/ProjectPackage.h"

namespace vido {

namespace {

QCoro::Task<> openInEditor(LibraryEditor* editor, QString url) { co_await editor->open(url); }

QCoro::Task<> openChosenVideo(LibraryEditor* editor, OpenWindow openWindow)
{
    // Here the window follows the loaded document. The answer is named before
    // it is tested: GCC 12 may resume a coroutine at a wrong address after a
    // co_await that is a condition.
    const bool chosen = co_await editor->openVideo();
    if (chosen)
        openWindow(WindowId::editor);
}

QCoro::Task<> openTake(LibraryEditor* editor, SettingsStore* settings, QString take)
{
    co_await editor->open(take);
    // The follow-ups only run when the editor really holds this take now.
    const auto holdsTake = [&] { return editor->url() == ProjectPackage::recordingURLForDocument(take); };
    if (settings->boolValue(QStringLiteral("AutoPrivacyScan")).value_or(false) && holdsTake())
        editor->startPrivacyScan();
    if (settings->boolValue(QStringLiteral("AutoTranscribe")).value_or(false) && holdsTake()
        && editor->audioTrackCount() >= 1) {
        editor->setShowingTranscript(true);
        editor->transcribe(editor->defaultTranscriptionLanguage(), editor->transcriptionTrack());
    }
}

} // namespace

LibraryOpening::LibraryOpening(LibraryEditor* editor, OpenWindow openWindow, SettingsStore& settings)
    : editor_(editor)
    , openWindow_(std::move(openWindow))
    , settings_(settings)
{
}

void LibraryOpening::openRecording(const QString& movie) const
{
    openWindow_(WindowId::editor);
    if (editor_)
        openInEditor(editor_, movie);
}

void LibraryOpening::openExistingVideo() const
{
    if (editor_)
        openChosenVideo(editor_, openWindow_);
}

void LibraryOpening::openProject(const QUrl& url) const
{
    if (!url.isLocalFile())
        return;
    openWindow_(WindowId::editor);
    if (editor_)
        openInEditor(editor_, url.toLocalFile());
}

void LibraryOpening::openSavedTake(const QString& take) const
{
    openWindow_(WindowId::editor);
    if (editor_)
        openTake(editor_, &settings_, take);
}

} // namespace vido
