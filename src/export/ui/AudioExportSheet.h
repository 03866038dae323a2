#pragma once

#include "export/session/ExportFacet.h"
#include "ui/theme/FormSetting.h"

#include <QDialog>
#include <functional>
// moc cannot parse the standard library's concepts that these bring.
#ifndef Q_MOC_RUN
#include "export/ui/AudioExportPlan.h"
#endif

namespace vido {

class BriskButton;
class InspectorForm;

// "Ton exportieren": the sound of the open recording as WAV or M4A files,
// the master mix or tracks, over all of it, the in–out range or the
// workshop's selection, queued in one call after a folder is chosen.
class AudioExportSheet : public QDialog {
    Q_OBJECT
public:
    struct Services {
        // The batch source of one export action.
        std::function<std::shared_ptr<BatchExportSource>(const QString& movie, const EditingProject& project)> source;
        std::function<void(const QList<ExportRequest>& requests)> enqueue;
        // Shows a folder panel opening in `start` without blocking and calls
        // back with the folder, none when cancelled.
        std::function<void(QWidget* parent, const QString& start, std::function<void(std::optional<QString>)> done)>
            chooseFolder;
    };

    AudioExportSheet(ExportFacet session, QList<AudioExportPlan::Track> tracks,
                     std::optional<std::pair<double, double>> selection, Services services, QWidget* parent = nullptr);

    // "Exportieren": fixes the project and the range, then asks for the folder.
    void startExport();

    // A folder panel confirming with "Exportieren".
    static void chooseFolderInPanel(QWidget* parent, const QString& start,
                                    std::function<void(std::optional<QString>)> done);

private:
    void folderChosen(const AudioExportPlan::Fixed& fixed, const std::optional<QString>& folder);
    QList<FormSetting> settingRows();
    void syncRows();

    ExportFacet session_;
    const QList<AudioExportPlan::Track> tracks_;
    const std::optional<std::pair<double, double>> selection_;
    Services services_;
    bool choosingFolder_ = false;

    AudioExportPlan::Choices choices_;
    InspectorForm* form_;
    BriskButton* export_;
};

} // namespace vido
