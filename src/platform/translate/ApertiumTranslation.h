#pragma once

#include "platform/translate/TranslationBackend.h"

namespace vido {

// Apertium's installed language pairs, one per mode file such as
// "eng-spa.mode"; a pair is installed or unsupported, never loaded later.
class ApertiumTranslation final : public TranslationBackend {
public:
    explicit ApertiumTranslation(QString modesFolder = QStringLiteral("/usr/share/apertium/modes"));

    QStringList supportedLanguages() const override;
    Status status(const QString& source, const QString& target) const override;
    // A session keeps one Apertium pipeline open for all its calls; it is used and
    // destroyed on one thread.
    std::unique_ptr<TranslationSession> session(const QString& source, const QString& target) const override;

private:
    // The mode name of a pair of language codes ("en", "es" → "eng-spa"); empty when not installed.
    QString mode(const QString& source, const QString& target) const;

    QString modesFolder_;
};

} // namespace vido
