#pragma once

#include "recording/SpeakerNotes.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace vido {

class Recorder;

// The floating "Sprechernotizen" window: the notes of the next take, edited
// in place. It is one of our windows, so no take records it. Made on first
// showing and kept; closing only hides it.
class SpeakerNotesPanel final : public SpeakerNotes {
public:
    static constexpr QSize size{360, 255};
    static constexpr QSize minimumSize{240, 150};

    SpeakerNotesPanel() = default;
    ~SpeakerNotesPanel() override;

    // The recorder is made after its services.
    void attach(Recorder& recorder) { recorder_ = &recorder; }

    // Only while ready, or in a take whose capture keeps our windows out.
    void show();
    // Shown and not minimised.
    bool isVisible() const override;

    QWidget* panel() const { return panel_; }
    QPlainTextEdit* editor() const { return editor_; }

private:
    void sync();

    QPointer<Recorder> recorder_;
    QPointer<QWidget> panel_;
    QPlainTextEdit* editor_ = nullptr;
};

} // namespace vido
