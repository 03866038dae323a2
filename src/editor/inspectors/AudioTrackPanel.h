#pragma once

#include <QWidget>

class QLabel;

namespace vido {

class AudioLegacyFlowControl;
class EditorMoreOptions;
class SessionFacet;
class InspectorForm;

// One audio track of the movie in the audio tab: its title, its volume, the
// notice of an old signal flow and, under "Mehr Optionen", the older voice
// switches. Every value is read from the session; the forms sync themselves.
class AudioTrackPanel : public QWidget {
    Q_OBJECT
public:
    AudioTrackPanel(SessionFacet session, int track, QWidget* parent = nullptr);

    int track() const { return track_; }
    QLabel* title() const { return title_; }
    InspectorForm* volumeForm() const { return volume_; }
    AudioLegacyFlowControl* legacyFlow() const { return legacyFlow_; }
    EditorMoreOptions* moreOptions() const { return more_; }
    InspectorForm* optionsForm() const { return options_; }

private:
    int track_;
    QLabel* title_;
    InspectorForm* volume_;
    AudioLegacyFlowControl* legacyFlow_;
    EditorMoreOptions* more_;
    InspectorForm* options_;
};

} // namespace vido
