#pragma once

#include "editor/session/SessionFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>

class QAbstractButton;
class QProgressBar;
class QVBoxLayout;

namespace vido {

class InspectorForm;
class MiddleElidedLabel;

// The audio tab's music bed: its title, volume, ducking and speech track,
// the import (or replacement) and the removal. Disabled without a project
// file, while the session is busy and while music is being updated.
class BackgroundMusicSection : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundMusicSection(SessionFacet session, QWidget* parent = nullptr);

    void sync();

    MiddleElidedLabel* title() const { return title_; }
    InspectorForm* settings() const { return settings_; }
    QAbstractButton* importButton() const { return import_; }
    QAbstractButton* removeButton() const { return remove_; }
    QProgressBar* progress() const { return progress_; }

private:
    // The speech-track picker offers one option per audio track.
    void buildSettings();

    SessionFacet session_;
    SyncScheduler scheduler_;
    QVBoxLayout* column_;
    MiddleElidedLabel* title_;
    InspectorForm* settings_ = nullptr;
    int settingsTracks_ = -1;
    QAbstractButton* import_;
    QAbstractButton* remove_;
    QProgressBar* progress_;
};

} // namespace vido
