#pragma once

#include "guides/GuideImagePlan.h"
#include "guides/types/StepDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

struct EditingProject;

// Everything a guide export writes, read from the project once.
struct GuideContent {
    struct Part {
        QString text;
        // Absent for headings, which also have no image.
        std::optional<int> number;
        std::optional<GuideImagePlan> image;

        bool operator==(const Part&) const = default;
    };

    QString title;
    QString introduction;
    StepDocument::Language language = StepDocument::Language::de;
    // 0xRRGGBB.
    uint32_t tint = 0x5741AD;
    // An image file as the framing keeps it.
    std::optional<QByteArray> logo;
    QList<Part> parts;

    GuideContent() = default;
    // `title` stands in when no chapter title is set; `duration` of the source
    // movie in seconds limits the image times.
    GuideContent(const EditingProject& project, const QString& title, double duration);
};

} // namespace vido
