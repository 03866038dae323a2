#pragma once

#include "chapters/ChapterModel.h"
#include "platform/language/LocalLanguageModel.h"

#include <memory>

namespace vido {

// Chapter generation on the desktop's on-device language model.
class SystemChapterModel final : public ChapterModel {
public:
    explicit SystemChapterModel(std::shared_ptr<const LocalLanguageModel> model = systemLanguageModel());

    ChapterAvailability availability(const QString& language) const override;
    ChapterSection summarize(const QString& source, const QString& language, std::stop_token stop) const override;
    ChapterDraft compose(const QString& summaries, const QString& language, bool retry,
                         std::stop_token stop) const override;

private:
    std::shared_ptr<const LocalLanguageModel> model_;
};

} // namespace vido
