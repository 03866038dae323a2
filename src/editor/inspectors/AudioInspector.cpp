#include "editor/inspectors/AudioInspector.h"

#include "editor/inspectors/AudioTrackPanel.h"
#include "editor/inspectors/BackgroundMusicSection.h"
#include "speech/session/TranscriptFacet.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"
#include "voiceover/session/VoiceoverFacet.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vido {

namespace {

BriskButton* entryButton(const QString& text, const char* symbol)
{
    auto* button = new BriskButton(text, BriskButton::Kind::Secondary);
    button->setSymbol(QString::fromLatin1(symbol));
    return button;
}

} // namespace

AudioInspector::AudioInspector(SessionFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
    , column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("audioInspector"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(int(Theme::Space::twelve));

    workshop_ = entryButton(tr("Ton-Werkstatt öffnen"), "waveform.path");
    voiceover_ = entryButton(tr("Sprachkommentar erstellen …"), "waveform");
    transcript_ = entryButton(tr("Transkript"), "text.alignleft");
    for (QAbstractButton* button : {workshop_, voiceover_, transcript_})
        column_->addWidget(button, 0, Qt::AlignLeft);
    // The editor window opens the audio workshop through the window registry.
    connect(workshop_, &QAbstractButton::clicked, this,
            [this] { session_.requestEditorWindow(WindowId::audio); });
    connect(voiceover_, &QAbstractButton::clicked, this,
            [this] { VoiceoverFacet(session_).editVoiceover(std::nullopt); });
    connect(transcript_, &QAbstractButton::clicked, this, [this] { TranscriptFacet(session_).setShowingTranscript(true); });

    music_ = new BackgroundMusicSection(session_);
    column_->addWidget(music_);
    noTrack_ = new QLabel(tr("Dieses Video hat keine Tonspur."));
    setTextColor(noTrack_, Theme::textSecondary);
    column_->addWidget(noTrack_);

    const auto schedule = [this] { scheduler_.schedule(); };
    SessionFacet::onAnyChanged(session_, this, schedule, &SessionFacet::onUrlChanged, &SessionFacet::onBusyChanged,
                               &SessionFacet::onPlacementChanged, &SessionFacet::onAudioTrackCountChanged);
    sync();
}

void AudioInspector::sync()
{
    scheduler_.clear();
    const int tracks = session_.audioTrackCount();
    workshop_->setEnabled(session_.url().has_value());
    voiceover_->setEnabled(!session_.busy() && !session_.placement());
    transcript_->setVisible(tracks >= 1);
    noTrack_->setVisible(tracks == 0);
    // Panels are kept by index; only the missing ones are made.
    while (panels_.size() > tracks)
        delete panels_.takeLast();
    while (panels_.size() < tracks) {
        auto* panel = new AudioTrackPanel(session_, int(panels_.size()));
        column_->addWidget(panel);
        panels_.append(panel);
    }
}

} // namespace vido

#include "moc_AudioInspector.cpp"
