#include "editor/inspectors/BackgroundMusicSection.h"

#include "audio/session/MusicFacet.h"
#include "editor/inspectors/AudioPanelFrame.h"
#include "editor/inspectors/SessionForm.h"
#include "editor/inspectors/settings/AudioSettings.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

BackgroundMusicSection::BackgroundMusicSection(SessionFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new AudioPanelFrame;
    outer->addWidget(frame);
    column_ = frame->contentLayout();

    auto* heading = new QLabel(tr("Hintergrundmusik"));
    heading->setFont(Theme::TypeScale::headline.font());
    column_->addWidget(heading);
    // The title is the file's own name: shown as it is, never translated.
    title_ = new MiddleElidedLabel;
    column_->addWidget(title_);
    buildSettings();

    auto* row = new QHBoxLayout;
    import_ = new QPushButton;
    row->addWidget(import_);
    remove_ = new QPushButton;
    remove_->setIcon(symbolIcon(QStringLiteral("trash"), Theme::textPrimary));
    remove_->setAccessibleName(tr("Hintergrundmusik entfernen"));
    remove_->setToolTip(tr("Hintergrundmusik entfernen"));
    row->addWidget(remove_);
    progress_ = busyIndicator(QSize(64, 8));
    row->addWidget(progress_);
    row->addStretch();
    column_->addLayout(row);

    // Not awaited: the session's flag keeps a second import out.
    connect(import_, &QAbstractButton::clicked, this, [this] { MusicFacet(session_).importMusic(); });
    connect(remove_, &QAbstractButton::clicked, this, [this] { removeMusic(session_); });
    const auto schedule = [this] { scheduler_.schedule(); };
    SessionFacet::onAnyChanged(session_, this, schedule, &SessionFacet::onProjectChanged, &SessionFacet::onUrlChanged,
                               &SessionFacet::onBusyChanged, &SessionFacet::onAudioTrackCountChanged);
    MusicFacet(session_).onUpdatingMusicChanged(this, schedule);
    sync();
}

void BackgroundMusicSection::buildSettings()
{
    const int tracks = session_.audioTrackCount();
    if (settings_ && tracks == settingsTracks_)
        return;
    const int at = settings_ ? column_->indexOf(settings_) : column_->indexOf(title_) + 1;
    delete settings_;
    settings_ = sessionForm(session_, musicSettings(tracks));
    settingsTracks_ = tracks;
    column_->insertWidget(at, settings_);
}

void BackgroundMusicSection::sync()
{
    scheduler_.clear();
    buildSettings();
    const std::optional<BackgroundMusic>& music = session_.project().music;
    setEnabled(session_.url().has_value() && !session_.busy() && !MusicFacet(session_).updatingMusic());
    title_->setVisible(music.has_value());
    title_->setFullText(music ? music->title : QString());
    import_->setText(music ? tr("Ersetzen …") : tr("Musik importieren …"));
    remove_->setVisible(music.has_value());
    progress_->setVisible(MusicFacet(session_).updatingMusic());
    settings_->sync();
}

} // namespace vido

#include "moc_BackgroundMusicSection.cpp"
