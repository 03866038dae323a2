#pragma once

#include "guides/types/StepDocument.h"
#include "platform/language/LocalLanguageModel.h"

#include <QString>
#include <memory>
#include <stop_token>

namespace vido {

// Rewords one step sentence. Blocking, off the main thread; throws the
// model's error, Cancelled once `stop` is requested.
class StepLanguageModel {
public:
    virtual ~StepLanguageModel() = default;
    virtual QString improve(const QString& sentence, const QString& transcript, StepDocument::Language language,
                            std::stop_token stop) const = 0;
};

// On the desktop's on-device model: a fresh request each time, its answer
// the object's "sentence".
class SystemStepLanguageModel final : public StepLanguageModel {
public:
    explicit SystemStepLanguageModel(std::shared_ptr<const LocalLanguageModel> model = systemLanguageModel());

    QString improve(const QString& sentence, const QString& transcript, StepDocument::Language language,
                    std::stop_token stop) const override;

    static const QString instructions;

private:
    std::shared_ptr<const LocalLanguageModel> model_;
};

} // namespace vido
