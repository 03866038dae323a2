#pragma once

#include "export/session/ExportFacet.h"
#include "export/types/VideoExportSettings.h"
#include "export/ui/ExportSheetRules.h"
#include "ui/kit/SyncScheduler.h"
#include "ui/theme/FormSetting.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>
#include <stop_token>

class QCheckBox;
class QComboBox;
class QLabel;

namespace vido {

class BriskButton;
class EditorSegments;
class InspectorForm;
class MiddleElidedLabel;
class RecordingThumbnail;

// The export sheet: a still and the name of the recording, one output or
// several formats, their settings and the size of a single output, and the
// start, which queues the exports and opens the queue window. Everything it
// edits lives in the session, except the mode and the GIF switch.
class ExportSummary : public QDialog {
    Q_OBJECT
public:
    ExportSummary(ExportFacet session, std::function<void()> openExports, QWidget* parent = nullptr);
    ~ExportSummary() override;

    // Runs the pending update now.
    void sync();
    // Queues the chosen outputs; closes and opens the export queue when any was queued.
    void startExport();

private:
    struct VariantRow {
        QCheckBox* enabled;
        QComboBox* resolution;
        QComboBox* codec;
    };

    void build();
    QWidget* buildLeftColumn();
    QWidget* buildRightColumn();
    QList<FormSetting> settingRows();
    QWidget* buildVariantList();
    void writeVariant(int index, const std::function<void(struct ExportVariant&)>& change);
    void writeSettings(const std::function<void(VideoExportSettings&)>& change);
    void codecMayHaveChanged();
    void loadThumbnail();
    void showThumbnail();

    ExportFacet session_;
    std::function<void()> openExports_;
    SyncScheduler scheduler_;
    bool batch_ = false;
    bool includeGif_ = false;
    VideoExportSettings::Format seenCodec_;
    std::optional<QString> thumbnailUrl_;
    std::stop_source thumbnailStop_;
    RecordingThumbnail* thumbnail_ = nullptr;

    EditorSegments* mode_ = nullptr;
    QLabel* poster_ = nullptr;
    MiddleElidedLabel* name_ = nullptr;
    InspectorForm* form_ = nullptr;
    // What the form shows and the rules read, as of the last sync.
    ExportSheetRules::Choices choices_;
    ExportSheetRules::Rows rows_;
    QWidget* variantList_ = nullptr;
    QList<VariantRow> variantRows_;
    QCheckBox* gif_ = nullptr;
    QComboBox* gifAspect_ = nullptr;
    QComboBox* gifResolution_ = nullptr;
    QLabel* sizeLine_ = nullptr;
    BriskButton* start_ = nullptr;
};

} // namespace vido
