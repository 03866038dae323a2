#include "store/ui/LibraryView.h"

#include "platform/desktop/FileReveal.h"
#include "store/LibraryNotifications.h"
#include "store/LibraryRecoveryFlow.h"
#include "store/ui/RecordingGrid.h"
#include "store/ui/RecoverySheet.h"
#include "store/WelcomeFlag.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ShortcutChip.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/ShortcutText.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

const Theme::FontToken calloutFont{13, QFont::Normal};
constexpr int symbolSize = 16;

QToolButton* plainButton(const QString& text, const QString& symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(symbolIcon(symbol, Theme::accent));
    button->setIconSize(QSize(symbolSize, symbolSize));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 8px; color: %1; }")
                              .arg(Theme::textPrimary.name()));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// A sidebar row: the filter's symbol and title, and its count, on the
// elevated fill while selected.
class LibraryFilterRow : public QAbstractButton {
public:
    LibraryFilterRow(RecordingLibrary::Filter filter, QWidget* parent)
        : QAbstractButton(parent)
        , filter_(filter)
    {
        setCheckable(true);
        setAutoExclusive(false);
        setFont(calloutFont.font());
        setText(RecordingLibrary::filterTitle(filter));
        setCursor(Qt::PointingHandCursor);
    }

    RecordingLibrary::Filter filter() const { return filter_; }
    void setCount(int count)
    {
        count_ = count;
        setProperty("count", count);
        update();
    }
    QSize sizeHint() const override { return {200, fontMetrics().height() + 18}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::elevated);
            painter.drawRoundedRect(rect(), 7, 7);
        }
        const QRect content = rect().adjusted(9, 9, -9, -9);
        painter.drawPixmap(content.left(), content.center().y() - symbolSize / 2,
                           symbolPixmap(RecordingLibrary::filterSymbolName(filter_), symbolSize, Theme::accent,
                                        devicePixelRatioF()));
        painter.setPen(Theme::textPrimary);
        painter.drawText(content.adjusted(symbolSize + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        QFont countFont = Theme::TypeScale::caption.font();
        countFont.setStyleHint(QFont::Monospace);
        painter.setFont(countFont);
        painter.setPen(Theme::textSecondary);
        painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter, QString::number(count_));
    }

private:
    RecordingLibrary::Filter filter_;
    int count_ = 0;
};

LibraryView::EmptyState LibraryView::emptyState(const QString& query, RecordingLibrary::Filter filter,
                                                const std::optional<QString>& loadError)
{
    EmptyState state;
    if (!query.isEmpty())
        state.title = tr("Keine Treffer");
    else if (filter == RecordingLibrary::Filter::favorites)
        state.title = tr("Keine Favoriten");
    else
        state.title = tr("Keine Aufnahmen");
    state.symbol = query.isEmpty() ? QStringLiteral("film") : QStringLiteral("magnifyingglass");
    state.description = loadError;
    return state;
}

LibraryView::LibraryView(LibraryServices services, std::optional<QString> fixtureFolder, QWidget* parent)
    : QWidget(parent)
    , services_(std::move(services))
    , fixtureFolder_(std::move(fixtureFolder))
    , library_(services_.settings)
    , opening_(services_.editor, services_.openWindow, services_.settings)
{
    if (!services_.reveal)
        services_.reveal = revealInFileManager;
    filled(this, Theme::canvas);
    setMinimumSize(Theme::Size::libraryMinSize.toSize());
    setFont(calloutFont.font());
    auto* stack = new QHBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeSidebar());
    auto* divider = filled(new QWidget(this), Theme::hairline);
    divider->setFixedWidth(1);
    stack->addWidget(divider);
    stack->addWidget(makeMain(), 1);

    connect(&library_, &RecordingLibrary::changed, this, &LibraryView::scheduleSync);
    LibraryRecorder& recorder = services_.recorder;
    connect(&LibraryNotifications::shared(), &LibraryNotifications::recordingMoved, this, [this] {
        library_.reloadFavorites();
        reload();
    });
    connect(&recorder, &LibraryRecorder::lastFileChanged, this, &LibraryView::reload);
    connect(&recorder, &LibraryRecorder::folderChanged, this, &LibraryView::reload);
    connect(&recorder, &LibraryRecorder::phaseChanged, this, [this] {
        if (services_.recorder.isReady())
            reload();
        scheduleSync();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            reload();
    });
    sync();
}

LibraryView::~LibraryView() = default;

RecoverySheet* LibraryView::recoverySheet() const { return sheet_; }

QWidget* LibraryView::makeSidebar()
{
    auto* sidebar = filled(new QWidget(this), Theme::background);
    sidebar->setObjectName(QStringLiteral("librarySidebar"));
    sidebar->setFixedWidth(int(Theme::Size::librarySidebarWidth));
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(7);

    auto* brand = new QHBoxLayout;
    brand->setSpacing(6);
    auto* icon = new QLabel(sidebar);
    icon->setFixedSize(29, 29);
    icon->setPixmap(QApplication::windowIcon().pixmap(29, 29));
    auto* name = new QLabel(QStringLiteral("BRISKTALLOW"), sidebar);
    name->setFont(Theme::TypeScale::label.font());
    setTextColor(name, Theme::textPrimary);
    auto* badge = new QLabel(QStringLiteral("VIDO"), sidebar);
    QFont badgeFont = Theme::TypeScale::micro.font();
    badgeFont.setBold(true);
    badge->setFont(badgeFont);
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 5px; padding: 0 4px; }")
                             .arg(Theme::onAccent.name(), Theme::danger.name()));
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(name);
    names->addWidget(badge, 0, Qt::AlignLeft);
    brand->addWidget(icon);
    brand->addLayout(names);
    brand->addStretch(1);
    column->addLayout(brand);
    column->addSpacing(14 - 7);

    for (const auto filter : {RecordingLibrary::Filter::all, RecordingLibrary::Filter::favorites}) {
        auto* row = new LibraryFilterRow(filter, sidebar);
        connect(row, &QAbstractButton::clicked, this, [this, filter] {
            library_.setFilter(filter);
        });
        filterRows_.append(row);
        column->addWidget(row);
    }
    column->addStretch(1);

    auto* openVideo = plainButton(tr("Video öffnen …"), QStringLiteral("folder"), sidebar);
    openVideo->setObjectName(QStringLiteral("openVideoButton"));
    openVideo->setToolTip(tr("Vorhandenes Video bearbeiten (%1)").arg(shortcutText(QKeySequence(Qt::CTRL | Qt::Key_O))));
    connect(openVideo, &QToolButton::clicked, this, [this] { opening_.openExistingVideo(); });
    column->addWidget(openVideo, 0, Qt::AlignLeft);
    folderButton_ = plainButton(tr("Aufnahmeordner"), QStringLiteral("gearshape"), sidebar);
    folderButton_->setObjectName(QStringLiteral("folderButton"));
    connect(folderButton_, &QToolButton::clicked, this, [this] { services_.recorder.chooseFolder(); });
    column->addWidget(folderButton_, 0, Qt::AlignLeft);
    return sidebar;
}

QWidget* LibraryView::makeMain()
{
    auto* main = new QWidget(this);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(22);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    title_ = new QLabel(main);
    QFont titleFont = Theme::TypeScale::title.font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.48);
    title_->setFont(titleFont);
    setTextColor(title_, Theme::textPrimary);
    header->addWidget(title_);
    header->addStretch(1);

    search_ = new QLineEdit(main);
    search_->setObjectName(QStringLiteral("librarySearch"));
    search_->setPlaceholderText(tr("Suchen …"));
    search_->setFixedSize(280, int(Theme::Size::largeControlHeight));
    search_->addAction(symbolIcon(QStringLiteral("magnifyingglass"), Theme::textSecondary), QLineEdit::LeadingPosition);
    search_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: none; border-radius: 8px; padding: 0 9px; }")
                               .arg(Theme::elevated.name()));
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        library_.setQuery(text);
    });
    header->addWidget(search_);

    recordButton_ = new BriskButton(QString(), BriskButton::Kind::Stop, main);
    recordButton_->setObjectName(QStringLiteral("recordButton"));
    auto* recordRow = new QHBoxLayout(recordButton_);
    recordRow->setContentsMargins(12, 0, 12, 0);
    recordRow->setSpacing(int(Theme::Space::eight));
    auto* recordIcon = new QLabel(recordButton_);
    recordIcon->setPixmap(symbolPixmap(QStringLiteral("record.circle"), symbolSize, Theme::onAccent, devicePixelRatioF()));
    recordLabel_ = new QLabel(recordButton_);
    recordLabel_->setFont(Theme::TypeScale::bodyEmphasis.font());
    setTextColor(recordLabel_, Theme::onAccent);
    auto* chip = new ShortcutChip(shortcutText(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_2)), recordButton_);
    for (QWidget* part : {static_cast<QWidget*>(recordIcon), static_cast<QWidget*>(recordLabel_), static_cast<QWidget*>(chip)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        recordRow->addWidget(part);
    }
    connect(recordButton_, &QAbstractButton::clicked, this, [this] { services_.openWindow(WindowId::recorder); });
    header->addWidget(recordButton_);
    column->addLayout(header);

    banner_ = new BriskButton(QString(), BriskButton::Kind::Secondary, main);
    banner_->setObjectName(QStringLiteral("recoveryBanner"));
    banner_->setIcon(symbolIcon(QStringLiteral("arrow.counterclockwise"), Theme::textPrimary));
    banner_->setIconSize(QSize(symbolSize, symbolSize));
    connect(banner_, &QAbstractButton::clicked, this, [this] {
        library_.setShowingRecovery(true);
    });
    column->addWidget(banner_, 0, Qt::AlignLeft);
    message_ = new QLabel(main);
    message_->setObjectName(QStringLiteral("recoveryMessage"));
    setTextColor(message_, Theme::textSecondary);
    column->addWidget(message_);

    content_ = new QStackedWidget(main);
    grid_ = new RecordingGrid(services_.media,
                              [this](const RecordingLibrary::Recording& recording, RecordingTile& tile) {
                                  setupTile(recording, tile);
                              },
                              content_);
    auto* empty = new QWidget(content_);
    empty->setObjectName(QStringLiteral("emptyState"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    emptySymbol_ = new QLabel(empty);
    emptyTitle_ = new QLabel(empty);
    emptyTitle_->setFont(Theme::TypeScale::headline.font());
    setTextColor(emptyTitle_, Theme::textPrimary);
    emptyDescription_ = new QLabel(empty);
    emptyDescription_->setWordWrap(true);
    setTextColor(emptyDescription_, Theme::textSecondary);
    for (QLabel* label : {emptySymbol_, emptyTitle_, emptyDescription_}) {
        label->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(label);
    }
    emptyColumn->addStretch(1);
    content_->addWidget(grid_);
    content_->addWidget(empty);
    column->addWidget(content_, 1);
    return main;
}

void LibraryView::setupTile(const RecordingLibrary::Recording& recording, RecordingTile& tile)
{
    const QString url = recording.url;
    const bool favorite = library_.isFavorite(url);
    tile.setRecording(recording, favorite,
                      {.open = [this, url] { opening_.openRecording(url); },
                       .toggleFavorite = [this, url] { library_.toggleFavorite(url); },
                       .reveal = services_.reveal});
}

void LibraryView::scheduleSync() { syncScheduler_.schedule(); }

void LibraryView::sync()
{
    syncScheduler_.clear();
    int favorites = 0;
    for (const RecordingLibrary::Recording& recording : library_.recordings())
        favorites += library_.isFavorite(recording.url) ? 1 : 0;
    for (LibraryFilterRow* row : std::as_const(filterRows_)) {
        const bool all = row->filter() == RecordingLibrary::Filter::all;
        row->setChecked(row->filter() == library_.filter());
        row->setCount(all ? int(library_.recordings().size()) : favorites);
    }
    const bool ready = services_.recorder.isReady();
    folderButton_->setEnabled(ready);
    folderButton_->setToolTip(QDir::toNativeSeparators(services_.recorder.folder()));

    title_->setText(RecordingLibrary::filterTitle(library_.filter()));
    if (search_->text() != library_.query()) {
        const QSignalBlocker blocker(search_);
        search_->setText(library_.query());
    }
    recordLabel_->setText(services_.recorder.isRecording() ? tr("Zur Aufnahme") : tr("Neue Aufnahme"));
    recordButton_->setMinimumSize(recordButton_->layout()->sizeHint().width(),
                                  int(Theme::Size::stopControlHeight));

    banner_->setVisible(!library_.interruptedTakes().isEmpty());
    banner_->setText(tr("Unterbrochene Aufnahmen prüfen (") + QString::number(library_.interruptedTakes().size())
                     + QStringLiteral(")"));
    message_->setVisible(library_.recoveryMessage().has_value());
    message_->setText(library_.recoveryMessage().value_or(QString()));

    const QList<RecordingLibrary::Recording> visible = library_.visibleRecordings();
    if (!visible.isEmpty()) {
        content_->setCurrentWidget(grid_);
        grid_->setRecordings(visible);
    } else {
        grid_->setRecordings({});
        const EmptyState state = emptyState(library_.query(), library_.filter(), library_.loadError());
        content_->setCurrentIndex(1);
        emptySymbol_->setPixmap(symbolPixmap(state.symbol, 40, Theme::textTertiary, devicePixelRatioF()));
        emptySymbol_->setProperty("symbol", state.symbol);
        emptyTitle_->setText(state.title);
        emptyDescription_->setVisible(state.description.has_value());
        emptyDescription_->setText(state.description.value_or(QString()));
    }

    if (library_.showingRecovery() && !sheet_) {
        sheet_ = new RecoverySheet(library_, [this](const QString& take) { recover(take); }, this);
        sheet_->setAttribute(Qt::WA_DeleteOnClose);
        sheet_->open();
    }
    if (sheet_) {
        if (library_.showingRecovery())
            sheet_->sync();
        else {
            sheet_->hide();
            sheet_->deleteLater();
            sheet_ = nullptr;
        }
    }
}

void LibraryView::reload()
{
    const QString folder = fixtureFolder_.value_or(services_.recorder.folder());
    library_.scan(folder);
    if (!fixtureFolder_ && services_.recovery) {
        library_.setInterruptedTakes(
            services_.recovery->interruptedTakes(folder, services_.recorder.activeTakeFolder()));
    }
}

void LibraryView::prepare()
{
    reload();
    if (services_.startPresetLibrary)
        services_.startPresetLibrary();
    services_.recorder.setDidSaveRecording([opening = opening_](const QString& take) { opening.openSavedTake(take); });
}

void LibraryView::checkFirstRun()
{
    if (checkedWelcome_ || services_.underTestHarness)
        return;
    checkedWelcome_ = true;
    const bool shown = services_.settings.boolValue(QString::fromLatin1(hasShownWelcomeKey)).value_or(false);
    if (!shown || !services_.screenCaptureAllowed())
        services_.openWindow(WindowId::welcome);
}

void LibraryView::recover(const QString& take)
{
    if (services_.recovery)
        recoverInterruptedTake(&library_, *services_.recovery, services_.editor, services_.openWindow,
                               [this] { reload(); }, take);
}

void LibraryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    prepare();
    QTimer::singleShot(0, this, &LibraryView::checkFirstRun);
}

} // namespace vido

#include "moc_LibraryView.cpp"
