#include "platform/language/LocalLanguageModel.h"

#include "base/Error.h"

namespace vido {

namespace {

class NoLanguageModel final : public LocalLanguageModel {
public:
    Availability availability() const override { return Availability::deviceNotEligible; }
    bool supportsLanguage(const QString&) const override { return false; }
    QJsonObject respond(const QString&, const QString&, const QJsonObject&, std::stop_token) const override
    {
        throw Error(QStringLiteral("Auf diesem Computer ist kein lokales Sprachmodell verfügbar."));
    }
};

} // namespace

std::shared_ptr<const LocalLanguageModel> systemLanguageModel()
{
    static const auto model = std::make_shared<const NoLanguageModel>();
    return model;
}

} // namespace vido
