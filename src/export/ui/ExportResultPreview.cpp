#include "export/ui/ExportResultPreview.h"

#include "composition/playback/MediaPlayer.h"
#include "composition/ui/PreviewSurface.h"
#include "editor/inspectors/types/EditorTime.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/EditorScrubber.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>

namespace vido {

namespace {

constexpr int controlsHeight = 36;

// The round play button over the preview.
class PlayButton : public QAbstractButton {
public:
    explicit PlayButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        const int side = int(Theme::ExportDone::playButtonSize);
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(ExportResultPreview::tr("Video abspielen"));
        setToolTip(ExportResultPreview::tr("Video abspielen"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::canvas;
        fill.setAlphaF(0.85f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        const int symbol = int(Theme::TypeScale::headline.size);
        const QPixmap play = symbolPixmap(QStringLiteral("play.fill"), symbol, Theme::textPrimary, devicePixelRatioF());
        painter.drawPixmap(QRect((width() - symbol) / 2, (height() - symbol) / 2, symbol, symbol), play);
    }
};

} // namespace

ExportResultPreview::ExportResultPreview(MediaPlayer* player, const QString& gif, QWidget* parent)
    : QWidget(parent)
    , player_(player)
{
    setObjectName(QStringLiteral("resultPreview"));
    setFixedHeight(int(Theme::ExportDone::previewHeight));
    if (player_) {
        surface_ = new PreviewSurface(this);
        surface_->setObjectName(QStringLiteral("resultSurface"));
        surface_->setPlayer(player_);
        poster_ = new QLabel(this);
        poster_->setObjectName(QStringLiteral("poster"));
        poster_->setAlignment(Qt::AlignCenter);
        poster_->setAttribute(Qt::WA_TransparentForMouseEvents);
        poster_->hide();
        controls_ = new QWidget(this);
        controls_->setObjectName(QStringLiteral("inlineControls"));
        auto* row = new QHBoxLayout(controls_);
        row->setContentsMargins(8, 4, 8, 4);
        playPause_ = new BriskButton({}, BriskButton::Kind::Secondary, controls_);
        playPause_->setObjectName(QStringLiteral("playPause"));
        scrubber_ = new EditorScrubber(&formatEditorTime, controls_);
        scrubber_->setObjectName(QStringLiteral("resultScrubber"));
        scrubber_->setSeek([this](double seconds) { player_->seek(seconds); });
        row->addWidget(playPause_);
        row->addWidget(scrubber_, 1);
        connect(playPause_, &QAbstractButton::clicked, this, [this] {
            player_->setRate(player_->rate() == 0 ? 1 : 0);
            syncControls();
        });
        observer_ = player_->addPeriodicTimeObserver(1.0 / 30, [this](double) { syncControls(); });
        controls_->hide();
    } else {
        gif_ = new QLabel(this);
        gif_->setObjectName(QStringLiteral("gifPreview"));
        gif_->setAlignment(Qt::AlignCenter);
        // The still is the first frame scaled to the box; the movie takes
        // over at the start, its frames scaled as they are read.
        gifStill_ = QImageReader(gif).read();
        movie_ = new QMovie(gif, {}, gif_);
    }
    playButton_ = new PlayButton(this);
    playButton_->setObjectName(QStringLiteral("playButton"));
    connect(static_cast<QAbstractButton*>(playButton_), &QAbstractButton::clicked, this, &ExportResultPreview::start);
    place();
}

ExportResultPreview::~ExportResultPreview()
{
    if (player_) {
        player_->removeTimeObserver(observer_);
        // Leaving the sheet stops the movie and lets its file go.
        player_->setRate(0);
        player_->replaceCurrentItem(nullptr);
    }
}

void ExportResultPreview::setPoster(const std::optional<QImage>& poster)
{
    posterImage_ = poster;
    if (poster_)
        poster_->setVisible(!started_ && poster && !poster->isNull());
    place();
}

void ExportResultPreview::start()
{
    if (started_)
        return;
    started_ = true;
    playButton_->hide();
    if (poster_)
        poster_->hide();
    if (movie_) {
        movie_->setScaledSize(gifSize());
        gif_->setMovie(movie_);
        movie_->start();
    }
    if (player_) {
        controls_->show();
        player_->setRate(1);
        syncControls();
    }
    place();
}

void ExportResultPreview::syncControls()
{
    if (!player_ || !controls_->isVisible())
        return;
    const bool playing = player_->rate() != 0;
    // Called at every tick while playing: the symbol is drawn anew only when it changes.
    const QString text = playing ? tr("Pause") : tr("Abspielen");
    if (playPause_->text() != text) {
        playPause_->setText(text);
        playPause_->setSymbol(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
    }
    const auto item = player_->currentItem();
    scrubber_->setDuration(item ? item->asset().duration().seconds() : 0);
    scrubber_->setPosition(player_->currentTime());
}

void ExportResultPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void ExportResultPreview::place()
{
    const QRect box = rect();
    const QRect picture = controls_ && controls_->isVisible() ? box.adjusted(0, 0, 0, -controlsHeight) : box;
    if (surface_)
        surface_->setGeometry(picture);
    if (controls_)
        controls_->setGeometry(0, box.height() - controlsHeight, box.width(), controlsHeight);
    if (gif_)
        gif_->setGeometry(box);
    if (poster_) {
        poster_->setGeometry(picture);
        if (posterImage_ && !posterImage_->isNull() && !picture.isEmpty())
            poster_->setPixmap(QPixmap::fromImage(posterImage_->scaled(picture.size() * devicePixelRatioF(),
                                                                       Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        poster_->raise();
    }
    if (movie_ && started_)
        movie_->setScaledSize(gifSize());
    else if (gif_ && !gifStill_.isNull() && !box.isEmpty())
        gif_->setPixmap(QPixmap::fromImage(
            gifStill_.scaled(gifSize() * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    playButton_->move(box.center() - QPoint(playButton_->width() / 2, playButton_->height() / 2));
    playButton_->raise();
}

QSize ExportResultPreview::gifSize() const
{
    return gifStill_.size().scaled(size(), Qt::KeepAspectRatio);
}

void ExportResultPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), Theme::Radius::twelve, Theme::Radius::twelve);
    painter.fillPath(clip, QBrush(Theme::Editor::stageGlow().gradient(rect())));
}

} // namespace vido

#include "moc_ExportResultPreview.cpp"
