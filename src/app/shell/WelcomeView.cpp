#include "app/shell/WelcomeView.h"

#include "app/shell/core/WelcomeProjects.h"
#include "base/Error.h"
#include "model/ProjectPackage.h"
#include "platform/settings/SettingsStore.h"
#include "store/EditorProjectName.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlPainting.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

// The page's background: the accent glow from the top left over the canvas.
class GlowPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::canvas);
        painter.fillRect(rect(), Theme::Onboarding::glow().gradient(rect()));
    }
};

// A rounded fill behind its children.
class Tile : public QWidget {
public:
    Tile(double radius, QColor fill, QColor outline, QWidget* parent)
        : QWidget(parent)
        , radius_(radius)
        , fill_(fill)
        , outline_(outline)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintRoundedCard(painter, rect(), radius_, fill_, outline_);
    }

private:
    double radius_;
    QColor fill_;
    QColor outline_;
};

// "Neue Aufnahme": a red pill with a dot, in the canvas colour.
class RecordButton : public QAbstractButton {
public:
    explicit RecordButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(QCoreApplication::translate("WelcomeView", "Neue Aufnahme"));
        setFont(Theme::Onboarding::recordButtonFont.font());
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(int(Theme::Onboarding::recordButtonHeight));
    }
    QSize sizeHint() const override
    {
        const int width = int(Theme::Space::sixteen * 2 + Theme::Onboarding::recordDotSize + Theme::Space::ten)
            + fontMetrics().horizontalAdvance(text());
        return {width, int(Theme::Onboarding::recordButtonHeight)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isDown() ? 0.8 : 1.0);
        paintRoundedCard(painter, rect(), Theme::Onboarding::recordButtonRadius, Theme::danger, QColor());
        const double dot = Theme::Onboarding::recordDotSize;
        const double x = Theme::Space::sixteen;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::canvas);
        painter.drawEllipse(QRectF(x, (height() - dot) / 2, dot, dot));
        painter.setPen(Theme::canvas);
        painter.drawText(QRectF(x + dot + Theme::Space::ten, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
    }
};

} // namespace

WelcomeView::WelcomeView(Services services, std::optional<QSet<SetupPermission>> fixturePermissions, QWidget* parent)
    : QScrollArea(parent)
    , services_(std::move(services))
    , fixture_(std::move(fixturePermissions))
{
    setObjectName(QStringLiteral("welcomeView"));
    setMinimumSize(Theme::Onboarding::minSize.toSize());
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* page = new GlowPage;
    QPalette palette = page->palette();
    palette.setColor(QPalette::WindowText, Theme::textPrimary);
    page->setPalette(palette);
    auto* columns = new QHBoxLayout(page);
    const int outer = int(Theme::Onboarding::outerPadding);
    columns->setContentsMargins(outer, outer, outer, outer);
    columns->setSpacing(int(Theme::Onboarding::columnSpacing));
    columns->addWidget(buildWaysIn(), 1, Qt::AlignTop);
    columns->addWidget(buildChecklist(), 1, Qt::AlignTop);
    setWidget(page);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refresh();
    });
    sync();
}

QWidget* WelcomeView::buildWaysIn()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, int(Theme::Space::twentyTwo), 0, 0);
    layout->setSpacing(int(Theme::Space::eighteen));
    layout->addWidget(wrappedLabel(tr("BRISKTALLOW VIDO"), Theme::TypeScale::headline, Theme::textPrimary, column));
    auto* hero = wrappedLabel(tr("Aufnehmen.\nAutomatisch schön.\nFertig."), Theme::Onboarding::heroFont,
                       Theme::textPrimary, column);
    hero->setAccessibleDescription(QStringLiteral("heading"));
    layout->addWidget(hero);
    layout->addWidget(wrappedLabel(tr("Nimm deinen Bildschirm auf und gestalte Zooms, Hintergrund und Mauszeiger im Editor."),
                            Theme::TypeScale::headline, Theme::textSecondary, column));

    auto* buttons = new QHBoxLayout;
    auto* record = new RecordButton(column);
    record->setObjectName(QStringLiteral("newRecording"));
    connect(record, &QAbstractButton::clicked, this, [this] { services_.openWindow(WindowId::recorder); });
    buttons->addWidget(record);
    auto* openVideoButton = new BriskButton(tr("Video öffnen …"), BriskButton::Kind::Secondary, column);
    openVideoButton->setObjectName(QStringLiteral("openVideo"));
    connect(openVideoButton, &QAbstractButton::clicked, this, [this] { openVideo(); });
    buttons->addWidget(openVideoButton);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* sample = new QToolButton(column);
    sample->setObjectName(QStringLiteral("sample"));
    sample->setText(tr("Beispielprojekt ansehen"));
    sample->setIcon(symbolIcon(QStringLiteral("play"), Theme::Editor::accentLight));
    sample->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sample->setAutoRaise(true);
    sample->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }").arg(Theme::Editor::accentLight.name()));
    connect(sample, &QAbstractButton::clicked, this, [this] { openSample(); });
    sampleButton_ = sample;
    layout->addWidget(sample);

    auto* recentTitle = wrappedLabel(tr("Zuletzt bearbeitet"), Theme::TypeScale::label, Theme::textPrimary, column);
    recentTitle->setAccessibleDescription(QStringLiteral("heading"));
    layout->addWidget(recentTitle);
    noRecent_ = wrappedLabel(tr("Noch keine Projekte bearbeitet."), Theme::TypeScale::body, Theme::textTertiary, column);
    layout->addWidget(noRecent_);
    for (int i = 0; i < 3; ++i) {
        auto* row = new BriskButton(QString(), BriskButton::Kind::Secondary, column);
        row->setObjectName(QStringLiteral("recent%1").arg(i));
        row->setIcon(symbolIcon(QStringLiteral("film"), Theme::textPrimary));
        connect(row, &QAbstractButton::clicked, this, [this, i] {
            if (i < recent_.size())
                open(recent_[i]);
        });
        recentRows_.append(row);
        layout->addWidget(row, 0, Qt::AlignLeft);
    }
    noticeLabel_ = wrappedLabel(QString(), Theme::TypeScale::body, Theme::Editor::dangerLight, column);
    noticeLabel_->setObjectName(QStringLiteral("notice"));
    layout->addWidget(noticeLabel_);
    return column;
}

QWidget* WelcomeView::buildChecklist()
{
    auto* card = new Tile(Theme::Radius::eighteen, Theme::surface, Theme::hairline, nullptr);
    auto* layout = new QVBoxLayout(card);
    const int padding = int(Theme::Onboarding::cardPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(int(Theme::Space::twelve));

    auto* header = new QHBoxLayout;
    auto* title = wrappedLabel(tr("Einrichtung"), Theme::TypeScale::headline, Theme::textPrimary, card);
    title->setAccessibleDescription(QStringLiteral("heading"));
    header->addWidget(title);
    header->addStretch();
    counter_ = wrappedLabel(QString(), Theme::TypeScale::caption, Theme::textSecondary, card);
    counter_->setObjectName(QStringLiteral("counter"));
    counter_->setWordWrap(false);
    header->addWidget(counter_);
    layout->addLayout(header);

    progress_ = new QProgressBar(card);
    progress_->setRange(0, int(allSetupPermissions().size()));
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(6);
    progress_->setAccessibleName(tr("Fortschritt der Einrichtung"));
    progress_->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                            "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                                 .arg(Theme::control.name(), Theme::success.name()));
    layout->addWidget(progress_);
    layout->addWidget(wrappedLabel(tr("Unter X11 fragt das System nicht nach Freigaben. Die Liste zeigt, was auf diesem "
                               "Computer bereitsteht."),
                            Theme::TypeScale::body, Theme::textTertiary, card));

    for (SetupPermission permission : allSetupPermissions()) {
        auto* row = new Tile(Theme::Radius::twelve, Theme::Editor::faintFill, QColor(), card);
        auto* rowLayout = new QHBoxLayout(row);
        const int inset = int(Theme::Space::twelve);
        rowLayout->setContentsMargins(inset, inset, inset, inset);
        rowLayout->setSpacing(int(Theme::Space::ten));
        auto* symbol = new QLabel(row);
        symbol->setPixmap(
            symbolPixmap(setupPermissionSymbol(permission), 18, Theme::Editor::accentLight, symbol->devicePixelRatioF()));
        rowLayout->addWidget(symbol);

        auto* texts = new QVBoxLayout;
        texts->setSpacing(int(Theme::Space::two));
        texts->addWidget(wrappedLabel(setupPermissionTitle(permission), Theme::TypeScale::label, Theme::textPrimary, row));
        texts->addWidget(wrappedLabel(setupPermissionDetail(permission), Theme::TypeScale::caption, Theme::textTertiary, row));
        auto* hint = wrappedLabel(tr("App neu starten, damit die Freigabe wirksam wird."), Theme::TypeScale::caption,
                           Theme::textSecondary, row);
        texts->addWidget(hint);
        rowLayout->addLayout(texts, 1);

        auto* granted = new QWidget(row);
        auto* grantedLayout = new QHBoxLayout(granted);
        grantedLayout->setContentsMargins(0, 0, 0, 0);
        auto* check = new QLabel(granted);
        check->setPixmap(symbolPixmap(QStringLiteral("checkmark"), 14, Theme::success, check->devicePixelRatioF()));
        grantedLayout->addWidget(check);
        grantedLayout->addWidget(wrappedLabel(tr("Erteilt"), Theme::TypeScale::label, Theme::success, granted));
        rowLayout->addWidget(granted);

        auto* request = new BriskButton(tr("Freigeben"), BriskButton::Kind::Secondary, row);
        request->setAccessibleDescription(setupPermissionTitle(permission));
        connect(request, &QAbstractButton::clicked, this, [this, permission] { requestPermission(permission); });
        rowLayout->addWidget(request);
        rows_.insert(permission, {hint, granted, request});
        layout->addWidget(row);
    }
    return card;
}

void WelcomeView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (!fixture_)
        services_.settings.setBool(QString::fromLatin1(hasShownWelcomeKey), true);
    refresh();
}

void WelcomeView::refresh()
{
    if (fixture_) {
        permissions_ = *fixture_;
        recent_.clear();
    } else {
        permissions_.clear();
        for (SetupPermission permission : allSetupPermissions())
            if (services_.permissions.preflight(permission))
                permissions_.insert(permission);
        recent_ = WelcomeProjects::recent(services_.settings);
    }
    sync();
}

void WelcomeView::sync()
{
    const int count = int(permissions_.size());
    counter_->setText(tr("%1 von %2 erledigt").arg(count).arg(allSetupPermissions().size()));
    progress_->setValue(count);
    for (auto row = rows_.cbegin(); row != rows_.cend(); ++row) {
        const bool granted = permissions_.contains(row.key());
        row->granted->setVisible(granted);
        row->request->setVisible(!granted);
        row->restartHint->setVisible(restart_.contains(row.key()));
    }
    sampleButton_->setEnabled(!opening_);
    noRecent_->setVisible(recent_.isEmpty());
    for (int i = 0; i < recentRows_.size(); ++i) {
        recentRows_[i]->setVisible(i < recent_.size());
        if (i < recent_.size())
            recentRows_[i]->setText(EditorProjectName::displayName(recent_[i]));
    }
    noticeLabel_->setText(notice_);
    noticeLabel_->setVisible(!notice_.isEmpty());
}

QCoro::Task<> WelcomeView::requestPermission(SetupPermission permission)
{
    if (setupPermissionRequiresRestart(permission)) {
        restart_.insert(permission);
        sync();
    }
    QPointer<WelcomeView> self(this);
    const std::optional<QString> missing = co_await services_.permissions.request(permission);
    if (!self)
        co_return;
    if (missing)
        notice_ = *missing;
    refresh();
}

QCoro::Task<> WelcomeView::openVideo()
{
    QPointer<WelcomeView> self(this);
    const bool opened = co_await services_.editor.openVideo();
    if (!self || !opened)
        co_return;
    services_.openWindow(WindowId::editor);
    refresh();
}

QCoro::Task<> WelcomeView::open(QString document)
{
    QPointer<WelcomeView> self(this);
    co_await services_.editor.open(document);
    if (!self)
        co_return;
    if (services_.editor.url() == ProjectPackage::recordingURLForDocument(document)) {
        services_.openWindow(WindowId::editor);
        refresh();
    } else {
        notice_ = services_.editor.status();
        sync();
    }
}

QCoro::Task<> WelcomeView::openSample()
{
    QPointer<WelcomeView> self(this);
    opening_ = true;
    sync();
    QString copy;
    try {
        copy = co_await services_.sampleProject();
    } catch (const Error& error) {
        if (self) {
            notice_ = error.message();
            opening_ = false;
            sync();
        }
        co_return;
    }
    if (!self)
        co_return;
    co_await open(copy);
    if (!self)
        co_return;
    opening_ = false;
    sync();
}

} // namespace vido

#include "moc_WelcomeView.cpp"
