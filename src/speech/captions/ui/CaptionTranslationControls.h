#pragma once

#include "speech/session/CaptionFacet.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vido {

class CaptionTranslationController;
class TranslationBackend;

// The translation part of the caption tab: the previewed language, the
// target language and its button, stale translations, progress and status.
// Closing it cancels a running translation.
class CaptionTranslationControls : public QWidget {
    Q_OBJECT
public:
    CaptionTranslationControls(CaptionFacet session, std::shared_ptr<const TranslationBackend> backend,
                               QWidget* parent = nullptr);
    ~CaptionTranslationControls() override;

    CaptionTranslationController& controller() const { return *controller_; }
    QComboBox* previewLanguage() const { return preview_; }
    QComboBox* targetLanguage() const { return target_; }
    QPushButton* translateButton() const { return translate_; }

private:
    void sync();
    void askForDownload();

    CaptionFacet session_;
    CaptionTranslationController* controller_;
    QWidget* previewBlock_;
    QComboBox* preview_;
    QLabel* classicNote_;
    QWidget* translateBlock_;
    QComboBox* target_;
    QPushButton* translate_;
    QVBoxLayout* staleLayout_;
    QLabel* progress_;
    QLabel* message_;
    bool syncing_ = false;
};

} // namespace vido
