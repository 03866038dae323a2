#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stop_token>

namespace vido {

struct TranslationRequest {
    QString sourceText;
    QString clientIdentifier;
};

struct TranslationResponse {
    // The identifier of the request it answers.
    std::optional<QString> clientIdentifier;
    QString targetText;
};

// One language pair opened for translating.
class TranslationSession {
public:
    virtual ~TranslationSession() = default;
    virtual QString sourceLanguage() const = 0;
    virtual QString targetLanguage() const = 0;
    // Loads missing language data; blocks. Throws Error.
    virtual void prepareTranslation(std::stop_token stop) = 0;
    // Answers in no promised order, matched by identifier. Blocks; throws
    // Error on a failure, Cancelled once `stop` is requested.
    virtual QList<TranslationResponse> translations(const QList<TranslationRequest>& requests,
                                                    std::stop_token stop) = 0;
};

// The translation service of this computer.
class TranslationBackend {
public:
    // installed: translates now; supported: once its data is loaded.
    enum class Status { installed, supported, unsupported };

    virtual ~TranslationBackend() = default;
    // Language codes such as "en", each once.
    virtual QStringList supportedLanguages() const = 0;
    virtual Status status(const QString& source, const QString& target) const = 0;
    virtual std::unique_ptr<TranslationSession> session(const QString& source, const QString& target) const = 0;
};

} // namespace vido
