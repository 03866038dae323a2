#include "editor/window/ProgressStrip.h"

#include "audio/workshop/edits/AudioFacet.h"
#include "camera/session/CameraFacet.h"
#include "editor/session/EditorSession.h"
#include "model/PrivacySuggestions.h"
#include "privacy/session/PrivacyFacet.h"
#include "privacy/session/PrivacyPart.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/PercentText.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>

namespace vido {

ProgressStripInput ProgressStripInput::of(const SessionFacet& session)
{
    const PrivacyPart& privacy = PrivacyFacet(session).privacy();
    return {.busy = session.busy(),
            .maskTracking = privacy.maskTrackingProgress(),
            .privacyScan = privacy.privacyProgress(),
            .audioRender = AudioFacet(session).audioRenderProgress(),
            .cameraCutOut = CameraFacet(session).cameraMaskProgress(),
            .privacyFindings = pendingPrivacySuggestionCount(session.project()),
            .playbackNotice = session.playbackNotice(),
            .status = session.status()};
}

QList<ProgressStripItem> progressStripItems(const ProgressStripInput& input)
{
    using Kind = ProgressStripItem::Kind;
    const auto tr = [](const char* text) { return QCoreApplication::translate("ProgressStrip", text); };
    QList<ProgressStripItem> items;
    if (input.busy)
        items.append({Kind::spinner, {}, {}, 0});
    if (input.maskTracking)
        items.append({Kind::bar, tr("Masken verfolgen"), input.maskTracking, 130});
    else if (input.privacyScan)
        items.append({Kind::bar, tr("Datenschutz-Scan"), input.privacyScan, 130});
    else if (input.privacyFindings > 0)
        items.append({Kind::privacyButton, tr("Datenschutz prüfen (%1)").arg(input.privacyFindings), {}, 0});
    if (input.audioRender)
        items.append({Kind::bar, tr("Ton wird berechnet … ") + precisePercentText(*input.audioRender),
                      input.audioRender, int(Theme::Workshop::controlWidth)});
    if (input.cameraCutOut)
        items.append({Kind::bar, tr("Freistellung vorbereiten · ") + percentText(*input.cameraCutOut),
                      input.cameraCutOut, 185});
    const QString& message = input.playbackNotice.isEmpty() ? input.status : input.playbackNotice;
    if (!message.isEmpty())
        items.append({Kind::message, message, {}, 0});
    return items;
}

ProgressStrip::ProgressStrip(EditorSession& session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    setObjectName(QStringLiteral("progressStrip"));
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(int(Theme::Space::sixteen), int(Theme::Space::four), int(Theme::Space::sixteen),
                                int(Theme::Space::four));
    // A bar with no range runs as a busy indicator.
    auto* spinner = new QProgressBar(this);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(16, 16);
    spinner_ = spinner;
    spinner_->setObjectName(QStringLiteral("busySpinner"));
    layout_->addWidget(spinner_);
    for (int index = 0; index < 3; ++index) {
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 1000);
        bar->setTextVisible(true);
        bar->setFont(Theme::TypeScale::caption.font());
        bars_.append(bar);
        layout_->addWidget(bar);
    }
    privacyButton_ = new BriskButton({}, BriskButton::Kind::Secondary, this);
    privacyButton_->setObjectName(QStringLiteral("privacyReviewButton"));
    connect(privacyButton_, &QAbstractButton::clicked, this, &ProgressStrip::privacyReviewRequested);
    layout_->addWidget(privacyButton_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("stripMessage"));
    message_->setFont(Theme::TypeScale::caption.font());
    message_->setTextFormat(Qt::PlainText);
    setTextColor(message_, Theme::textSecondary);
    layout_->addWidget(message_);
    layout_->addStretch(1);

    for (const auto signal :
         {&EditorSessionState::busyChanged, &EditorSessionState::projectChanged,
          &EditorSessionState::playbackNoticeChanged, &EditorSessionState::statusChanged})
        connect(&session_, signal, this, [this] { scheduler_.schedule(); });
    AudioFacet(session_).onAudioRenderProgressChanged(this, [this] { scheduler_.schedule(); });
    CameraFacet(session_).onCameraMaskProgressChanged(this, [this] { scheduler_.schedule(); });
    const PrivacyFacet privacy(session_);
    privacy.onMaskTrackingProgressChanged(this, [this] { scheduler_.schedule(); });
    privacy.onPrivacyProgressChanged(this, [this] { scheduler_.schedule(); });
    sync();
}

void ProgressStrip::sync()
{
    scheduler_.clear();
    const QSignalBlocker blocker(this);
    spinner_->hide();
    privacyButton_->hide();
    message_->hide();
    for (QProgressBar* bar : bars_)
        bar->hide();
    qsizetype nextBar = 0;
    for (const ProgressStripItem& item : progressStripItems(ProgressStripInput::of(session_))) {
        switch (item.kind) {
        case ProgressStripItem::Kind::spinner:
            spinner_->show();
            break;
        case ProgressStripItem::Kind::bar: {
            QProgressBar* bar = bars_[nextBar++];
            bar->setFixedWidth(item.width);
            bar->setValue(qRound(std::clamp(*item.value, 0.0, 1.0) * 1000));
            bar->setFormat(item.text);
            bar->setAccessibleName(item.text);
            bar->show();
            break;
        }
        case ProgressStripItem::Kind::privacyButton:
            privacyButton_->setText(item.text);
            privacyButton_->show();
            break;
        case ProgressStripItem::Kind::message:
            message_->setText(item.text);
            message_->show();
            break;
        }
    }
}

} // namespace vido

#include "moc_ProgressStrip.cpp"
