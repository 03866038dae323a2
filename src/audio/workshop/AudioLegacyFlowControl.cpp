#include "audio/workshop/AudioLegacyFlowControl.h"

#include "ui/theme/Theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

AudioLegacyFlowControl::AudioLegacyFlowControl(AudioFacet editor, QString trackID, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , trackID_(std::move(trackID))
    , scheduler_(this, [this] { sync(); })
    , notice_(new QLabel(tr("Bisheriger Signalfluss für diese Spur"), this))
    , switch_(new QPushButton(tr("Auf neuen Signalfluss umstellen"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::four));
    layout->setAlignment(Qt::AlignLeft);
    notice_->setFont(Theme::TypeScale::caption.font());
    notice_->setWordWrap(true);
    layout->addWidget(notice_);
    layout->addWidget(switch_, 0, Qt::AlignLeft);
    connect(switch_, &QPushButton::clicked, this, &AudioLegacyFlowControl::switchToNewFlow);
    editor_.onProjectChanged(this, [this] { scheduler_.schedule(); });
    sync();
}

bool AudioLegacyFlowControl::usesLegacyFlow(const EditingProject& project, const QString& trackID)
{
    return project.trackEdits(trackID).legacyPreChainAutomation == true;
}

void AudioLegacyFlowControl::sync()
{
    scheduler_.clear();
    setVisible(usesLegacyFlow(editor_.project(), trackID_));
}

void AudioLegacyFlowControl::switchToNewFlow()
{
    AudioTrackEdits edits = editor_.project().trackEdits(trackID_);
    edits.legacyPreChainAutomation.reset();
    editor_.setTrackEdits(edits, trackID_);
}

} // namespace vido

#include "moc_AudioLegacyFlowControl.cpp"
