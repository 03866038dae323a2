#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <stop_token>

namespace vido {

// The desktop's on-device language model. Every answer is produced afresh:
// nothing carries over between calls, so calls may run at the same time.
class LocalLanguageModel {
public:
    // Why the model can or cannot be used, as the platform reports it.
    enum class Availability { available, deviceNotEligible, notEnabled, modelNotReady, otherReason };

    virtual ~LocalLanguageModel() = default;

    virtual Availability availability() const = 0;
    // For a language identifier such as "de" or "en-US".
    virtual bool supportsLanguage(const QString& identifier) const = 0;
    // Blocks until the model has filled `schema` (an object schema whose
    // properties name the keys) and returns that object. Throws Error on a
    // failure, Cancelled once `stop` is requested.
    virtual QJsonObject respond(const QString& instructions, const QString& prompt, const QJsonObject& schema,
                                std::stop_token stop) const = 0;
};

// The model of this desktop; none runs here, so it is never eligible.
std::shared_ptr<const LocalLanguageModel> systemLanguageModel();

} // namespace vido
