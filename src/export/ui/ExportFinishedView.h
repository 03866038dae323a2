#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
// moc cannot parse the standard library's concepts that these bring.
#ifndef Q_MOC_RUN
#include "export/session/ExportFacet.h"
#include "export/ui/ExportFinishedServices.h"
#endif

class QHBoxLayout;
class QLabel;
class QProgressBar;

namespace vido {

class AudioLoudnessReadout;
class BackgroundJobs;
class BriskButton;
class ExportResultPreview;
class MediaPlayer;

// The sheet for one finished export: the result playing, its file and
// facts, the loudness, copy, reveal and share, and for a video the
// follow-ups (9:16, subtitles, chapters, guide). It never changes the project.
class ExportFinishedView : public QDialog {
    Q_OBJECT
public:
    ExportFinishedView(ExportResult result, ExportFacet session, ExportFinishedServices services,
                       QWidget* parent = nullptr);
    ~ExportFinishedView() override;

    const ExportResult& exportResult() const { return result_; }
    QString notice() const;
    QString details() const { return details_; }
    bool started() const;
    bool working() const { return working_; }
    const std::optional<AudioLoudness>& loudness() const { return loudness_; }
    MediaPlayer* player() const { return player_.get(); }

    void copyFile();
    void revealInFileManager();
    void share();
    void exportVertical();
    void saveSubtitles();
    void copyChapters();
    void exportGuide();
    // The audio button: plays or pauses.
    void toggleAudio();

private:
    void build();
    QWidget* buildFollowUps();
    void loadPreview();
    void measureLoudness();
    void setNotice(const QString& text);
    void setWorking(bool working);

    const ExportResult result_;
    ExportFacet session_;
    const ExportFinishedServices services_;
    std::unique_ptr<MediaPlayer> player_;
    std::stop_source stop_;
    // Reads and measurements that borrow the services; waited for on going.
    std::unique_ptr<BackgroundJobs> backgroundWork_;
    QString details_;
    bool working_ = false;
    bool audioPlaying_ = false;
    std::optional<AudioLoudness> loudness_;

    ExportResultPreview* preview_ = nullptr;
    BriskButton* audioButton_ = nullptr;
    QLabel* fileLine_ = nullptr;
    AudioLoudnessReadout* readout_ = nullptr;
    BriskButton* guide_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    QLabel* notice_ = nullptr;
};

} // namespace vido
