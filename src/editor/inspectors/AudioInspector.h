#pragma once

#include "editor/session/SessionFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace vido {

class AudioTrackPanel;
class BackgroundMusicSection;

// The audio tab: the way into the audio workshop, a new voiceover and the
// transcript, the music bed, and one panel per audio track of the movie.
class AudioInspector : public QWidget {
    Q_OBJECT
public:
    explicit AudioInspector(SessionFacet session, QWidget* parent = nullptr);

    void sync();

    QAbstractButton* workshopButton() const { return workshop_; }
    QAbstractButton* voiceoverButton() const { return voiceover_; }
    QAbstractButton* transcriptButton() const { return transcript_; }
    BackgroundMusicSection* musicSection() const { return music_; }
    QLabel* noTrackText() const { return noTrack_; }
    // By track index, in order.
    const QList<AudioTrackPanel*>& trackPanels() const { return panels_; }

private:
    SessionFacet session_;
    SyncScheduler scheduler_;
    QVBoxLayout* column_;
    QAbstractButton* workshop_;
    QAbstractButton* voiceover_;
    QAbstractButton* transcript_;
    BackgroundMusicSection* music_;
    QLabel* noTrack_;
    QList<AudioTrackPanel*> panels_;
};

} // namespace vido
