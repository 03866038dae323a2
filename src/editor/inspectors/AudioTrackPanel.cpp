#include "editor/inspectors/AudioTrackPanel.h"

#include "audio/workshop/AudioLegacyFlowControl.h"
#include "editor/inspectors/AudioPanelFrame.h"
#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/SessionForm.h"
#include "editor/inspectors/settings/AudioSettings.h"
#include "ui/theme/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vido {

AudioTrackPanel::AudioTrackPanel(SessionFacet session, int track, QWidget* parent)
    : QWidget(parent)
    , track_(track)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new AudioPanelFrame;
    outer->addWidget(frame);
    QVBoxLayout* column = frame->contentLayout();

    title_ = new QLabel(audioTrackTitle(track));
    title_->setFont(Theme::TypeScale::headline.font());
    column->addWidget(title_);

    volume_ = sessionForm(session, trackVolumeSettings(track));
    column->addWidget(volume_);

    legacyFlow_ = new AudioLegacyFlowControl(session, AudioEdits::recordingTrackKey(track));
    column->addWidget(legacyFlow_);

    more_ = new EditorMoreOptions(session, QStringLiteral("audio."));
    options_ = sessionForm(session, trackOptionSettings(track));
    options_->control(1)->setToolTip(tr("Dämpft leise Geräusche und gleicht laute und leise Sprachpegel an."));
    more_->contentLayout()->addWidget(options_);
    column->addWidget(more_);
}

} // namespace vido

#include "moc_AudioTrackPanel.cpp"
