#pragma once

#include "speech/captions/CaptionFont.h"
#include "speech/session/CaptionFacet.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace vido {

class SettingsStore;

// Under "Schrift": says that a missing font is replaced, or asks once per
// font to check a non-system font's licence ("Verstanden" remembers the
// font for every project). Hidden when neither applies.
class CaptionFontNotice : public QWidget {
    Q_OBJECT
public:
    static inline const QString acknowledgementsKey = QStringLiteral("captionFontLicenseAcknowledgements");

    // Where a font name comes from; called on the utility pool.
    using Check = std::function<CaptionFont::Status(const QString& font)>;

    CaptionFontNotice(CaptionFacet session, SettingsStore& settings, QWidget* parent = nullptr,
                      Check statusOf = installedStatus);

    static CaptionFont::Status installedStatus(const QString& font);

    CaptionFont::Status status() const { return status_; }
    QLabel* text() const { return text_; }
    QPushButton* understood() const { return understood_; }

signals:
    // A check of the current font finished.
    void checked();

private:
    QCoro::Task<> check();
    void present(CaptionFont::Status status);
    bool acknowledged(const QString& font) const;

    CaptionFacet session_;
    SettingsStore& settings_;
    Check check_;
    // The font whose status `status_` is; a check of another font replaces it.
    QString font_;
    CaptionFont::Status status_ = CaptionFont::Status::system;
    QLabel* symbol_;
    QLabel* text_;
    QPushButton* understood_;
};

} // namespace vido
