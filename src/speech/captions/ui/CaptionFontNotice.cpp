#include "speech/captions/ui/CaptionFontNotice.h"

#include "base/Background.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace vido {

namespace {

QString fontOf(CaptionFacet session) { return session.project().captionStyle.value_or(CaptionStyle()).font; }

} // namespace

CaptionFont::Status CaptionFontNotice::installedStatus(const QString& font)
{
    return CaptionFont::resolve(font, 12).status;
}

CaptionFontNotice::CaptionFontNotice(CaptionFacet session, SettingsStore& settings, QWidget* parent, Check statusOf)
    : QWidget(parent)
    , session_(session)
    , settings_(settings)
    , check_(std::move(statusOf))
    , symbol_(new QLabel(this))
    , text_(new QLabel(this))
    , understood_(new QPushButton(tr("Verstanden"), this))
{
    symbol_->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle"), 12, Theme::warning, devicePixelRatioF()));
    text_->setWordWrap(true);
    text_->setFont(Theme::TypeScale::caption.font());
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(4);
    layout->addWidget(symbol_, 0, 0, Qt::AlignTop);
    layout->addWidget(text_, 0, 1);
    layout->addWidget(understood_, 1, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);
    connect(understood_, &QPushButton::clicked, this, [this] {
        settings_.setString(acknowledgementsKey,
                            settings_.stringValue(acknowledgementsKey).value_or(QString()) + font_ + QLatin1Char('\n'));
        present(status_);
    });
    session_.onProjectChanged(this, [this] {
        if (fontOf(session_) != font_)
            check();
    });
    setVisible(false);
    check();
}

bool CaptionFontNotice::acknowledged(const QString& font) const
{
    const QString list = settings_.stringValue(acknowledgementsKey).value_or(QString());
    return list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).contains(font);
}

QCoro::Task<> CaptionFontNotice::check()
{
    const QString font = fontOf(session_);
    font_ = font;
    const QPointer<CaptionFontNotice> self(this);
    // Listing the installed fonts reads the font configuration: not on the main thread.
    const auto checking = [font, check = check_] { return check(font); };
    auto resolving = inBackground(checking, BackgroundPriority::utility);
    const CaptionFont::Status status = co_await std::move(resolving);
    // A check of a later font replaces this one.
    if (!self || font_ != font)
        co_return;
    present(status);
    emit checked();
}

void CaptionFontNotice::present(CaptionFont::Status status)
{
    status_ = status;
    const bool missing = status == CaptionFont::Status::missing;
    const bool licence = status == CaptionFont::Status::brand && !acknowledged(font_);
    symbol_->setVisible(missing);
    understood_->setVisible(licence);
    if (missing)
        text_->setText(tr("Schrift fehlt. Für Vorschau und Export wird Inter verwendet."));
    else if (licence)
        text_->setText(tr("Prüfe die Lizenz dieser Schrift für die Einbettung in Videos."));
    setVisible(missing || licence);
}

} // namespace vido

#include "moc_CaptionFontNotice.cpp"
