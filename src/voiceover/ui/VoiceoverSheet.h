#pragma once

#include "platform/tts/SpeechSynthesizer.h"
#include "ui/kit/SyncScheduler.h"
#include "voiceover/VoiceoverGeneration.h"
#include "voiceover/session/VoiceoverFacet.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <stop_token>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vido {

class VoiceoverSynthesis;

// "Voiceover erstellen": a script, a voice with tempo and pitch, a sample to
// listen to, and the generation of the script's clips; also what the recorded
// audio and the captions do under voiceover. Window-modal over the editor.
class VoiceoverSheet : public QDialog {
    Q_OBJECT
public:
    VoiceoverSheet(VoiceoverFacet session, std::shared_ptr<tts::SpeechSynthesizer> synthesizer,
                   QWidget* parent = nullptr);
    ~VoiceoverSheet() override;

    // Runs the pending update now.
    void sync();
    bool generating() const { return stop_.has_value(); }
    VoiceoverSynthesis& engine() const { return *engine_; }

    QPlainTextEdit* scriptEditor() const { return script_; }
    QComboBox* languagePicker() const { return language_; }
    QComboBox* voicePicker() const { return voice_; }
    QComboBox* originalPicker() const { return original_; }
    QCheckBox* markerToggle() const { return useMarkers_; }
    QCheckBox* captionToggle() const { return captions_; }
    QLabel* markerCount() const { return markerCount_; }
    QLabel* message() const { return messageLabel_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* generateButton() const { return generate_; }

    // The left button: cancels a running generation, else closes.
    void cancelOrClose();
    void generate();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Host;

    std::optional<VoiceoverClip> editingClip() const;
    QList<double> markers() const;
    void prefill();
    void reloadVoices();
    void ensureVoiceSelection();
    void setProgress(const std::optional<QString>& progress);
    void setMessage(const std::optional<QString>& message);
    void generationEnded();

    VoiceoverFacet session_;
    std::unique_ptr<VoiceoverSynthesis> engine_;
    std::shared_ptr<Host> host_;
    SyncScheduler scheduler_;
    QList<tts::Voice> voices_;
    QString languageCode_;
    QString voiceID_;
    std::optional<QString> progress_;
    std::optional<QString> message_;
    std::optional<std::stop_source> stop_;
    QCoro::Task<> running_;

    QLabel* title_;
    QPlainTextEdit* script_;
    QComboBox* language_;
    QComboBox* voice_;
    QSlider* rate_;
    QSlider* pitch_;
    QPushButton* preview_;
    QPushButton* stopPreview_;
    QCheckBox* useMarkers_;
    QLabel* markerCount_;
    QComboBox* original_;
    QCheckBox* captions_;
    QLabel* messageLabel_;
    QWidget* progressRow_;
    QLabel* progressLabel_;
    QPushButton* close_;
    QPushButton* generate_;
};

} // namespace vido
