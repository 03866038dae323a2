#pragma once

#include "export/types/VideoExportSettings.h"
#include "export/ui/ExportSheetRules.h"
#include "ui/theme/FormSetting.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vido {

// What the option rows read and write: the session's settings, the
// previewed variant's codec and resolution, the project's pointer, and the
// sheet's choices as of its last update.
struct ExportOptionBinding {
    std::function<VideoExportSettings()> settings;
    std::function<void(const std::function<void(VideoExportSettings&)>&)> writeSettings;
    std::function<bool()> aspectPreviewed;
    std::function<VideoExportSettings::Format()> codec;
    std::function<void(VideoExportSettings::Format)> setCodec;
    std::function<std::optional<int>()> resolution;
    std::function<void(std::optional<int>)> setResolution;
    std::function<void()> loopCursor;
    std::function<const ExportSheetRules::Choices&()> choices;
};

// One option of the export sheet: its key, the rule that shows it (none:
// always) and its row bound to the sheet.
struct ExportOption {
    QString key;
    std::function<bool(const ExportSheetRules::Choices&)> shown;
    std::function<FormSetting(const ExportOptionBinding&)> row;
};

// Every option of the sheet, in the order of its form.
const QList<ExportOption>& exportOptions();

} // namespace vido
