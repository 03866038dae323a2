#include "privacy/ui/PrivacyPanel.h"

#include "editor/inspectors/types/EditorTime.h"
#include "platform/settings/SettingsStore.h"
#include "privacy/ui/PrivacyRulesSheet.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/ScrollingColumn.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ThemeSwitch.h"
#include "ui/theme/PercentText.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

constexpr int detailWidth = 315;
constexpr int previewHeight = detailWidth * 9 / 16;

QLabel* secondaryLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::textSecondary);
    label->setPalette(palette);
    return label;
}

QString acceptAllText(SensitiveKind kind)
{
    if (kind == SensitiveKind::email)
        return QCoreApplication::translate("PrivacyPanel", "Alle E-Mails annehmen");
    return QCoreApplication::translate("PrivacyPanel", "Alle übernehmen · %1").arg(title(kind));
}

// The still on black, 16:9, with rounded corners; the symbol while none.
QPixmap previewPixmap(const QImage& frame)
{
    QPixmap area(detailWidth, previewHeight);
    area.fill(Qt::transparent);
    QPainter painter(&area);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, detailWidth, previewHeight), 6, 6);
    painter.setClipPath(rounded);
    painter.fillRect(area.rect(), Qt::black);
    if (!frame.isNull()) {
        painter.drawImage(QRect(0, 0, detailWidth, previewHeight), frame);
    } else {
        const QPixmap symbol = symbolPixmap(QStringLiteral("eye.slash"), 32, Theme::textSecondary);
        painter.drawPixmap((detailWidth - symbol.width()) / 2, (previewHeight - symbol.height()) / 2, symbol);
    }
    return area;
}

} // namespace

PrivacyPanel::PrivacyPanel(PrivacyFacet session, PrivacySession::Workers workers, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , workers_(std::move(workers))
    , shownUrl_(session_.url())
{
    setObjectName(QStringLiteral("privacyPanel"));
    setMinimumSize(590, 385);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::surface);
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* heading = new QLabel(tr("Datenschutz prüfen"), this);
    heading->setFont(Theme::TypeScale::headline.font());
    header->addWidget(heading);
    header->addStretch();
    auto* rules = new QPushButton(tr("Suchregeln …"), this);
    rules->setObjectName(QStringLiteral("privacyRules"));
    connect(rules, &QPushButton::clicked, this, [this] {
        auto* sheet = new PrivacyRulesSheet(session_.settings(), this);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    });
    header->addWidget(rules);
    scanButton_ = new BriskButton(tr("Quelle scannen"), BriskButton::Kind::Primary, this);
    scanButton_->setObjectName(QStringLiteral("privacyScan"));
    connect(scanButton_, &QAbstractButton::clicked, this, [this] { PrivacySession::startScan(session_, workers_); });
    header->addWidget(scanButton_);
    cancelScanButton_ = new QPushButton(tr("Scan abbrechen"), this);
    cancelScanButton_->setObjectName(QStringLiteral("privacyCancelScan"));
    connect(cancelScanButton_, &QPushButton::clicked, this, [this] { PrivacySession::cancelScan(session_); });
    header->addWidget(cancelScanButton_);
    column->addLayout(header);

    autoScan_ = new ThemeSwitch(tr("Nach jeder Aufnahme automatisch scannen"), this);
    autoScan_->setObjectName(QStringLiteral("privacyAutoScan"));
    autoScan_->setChecked(session_.settings().boolValue(PrivacySession::autoScanKey).value_or(false));
    connect(autoScan_, &QAbstractButton::toggled, this,
            [this](bool on) { session_.settings().setBool(PrivacySession::autoScanKey, on); });
    column->addWidget(autoScan_);

    trackingRow_ = new QWidget(this);
    auto* tracking = new QVBoxLayout(trackingRow_);
    tracking->setContentsMargins(0, 0, 0, 0);
    tracking->addWidget(new QLabel(tr("Masken verfolgen …"), trackingRow_));
    trackingBar_ = new QProgressBar(trackingRow_);
    trackingBar_->setRange(0, 1000);
    trackingBar_->setTextVisible(false);
    trackingBar_->setAccessibleName(tr("Masken verfolgen …"));
    tracking->addWidget(trackingBar_);
    auto* cancelTracking = new QPushButton(tr("Tracking abbrechen"), trackingRow_);
    cancelTracking->setObjectName(QStringLiteral("privacyCancelTracking"));
    connect(cancelTracking, &QPushButton::clicked, this, [this] { PrivacySession::cancelTracking(session_); });
    tracking->addWidget(cancelTracking, 0, Qt::AlignLeft);
    column->addWidget(trackingRow_);

    scanRow_ = new QWidget(this);
    auto* scanning = new QVBoxLayout(scanRow_);
    scanning->setContentsMargins(0, 0, 0, 0);
    scanLabel_ = new QLabel(scanRow_);
    scanning->addWidget(scanLabel_);
    scanBar_ = new QProgressBar(scanRow_);
    scanBar_->setRange(0, 1000);
    scanBar_->setTextVisible(false);
    scanning->addWidget(scanBar_);
    column->addWidget(scanRow_);

    notice_ = secondaryLabel(this);
    notice_->setObjectName(QStringLiteral("privacyNotice"));
    notice_->setWordWrap(true);
    column->addWidget(notice_);

    main_ = new QStackedWidget(this);
    auto* empty = new QWidget(main_);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    auto* emptySymbol = new QLabel(empty);
    emptySymbol->setPixmap(symbolPixmap(QStringLiteral("eye.slash"), 40, Theme::textSecondary, devicePixelRatioF()));
    emptyColumn->addWidget(emptySymbol, 0, Qt::AlignHCenter);
    emptyTitle_ = new QLabel(empty);
    emptyTitle_->setObjectName(QStringLiteral("privacyEmptyTitle"));
    QFont emptyFont = emptyTitle_->font();
    emptyFont.setBold(true);
    emptyTitle_->setFont(emptyFont);
    emptyColumn->addWidget(emptyTitle_, 0, Qt::AlignHCenter);
    auto* emptyText = secondaryLabel(empty);
    emptyText->setText(tr("Scanne die Aufnahme, um mögliche sensible Stellen zu prüfen."));
    emptyColumn->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    main_->addWidget(empty);

    auto* review = new QWidget(main_);
    auto* reviewRow = new QHBoxLayout(review);
    reviewRow->setContentsMargins(0, 0, 0, 0);
    reviewRow->setSpacing(14);
    list_ = new QListWidget(review);
    list_->setObjectName(QStringLiteral("privacyList"));
    list_->setAccessibleName(tr("Vorschläge"));
    list_->setMinimumWidth(190);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        const auto& review = session_.project().privacyReview;
        if (row < 0 || !review || row >= review->suggestions.size())
            return;
        if (selected_ != review->suggestions[row].id) {
            selected_ = review->suggestions[row].id;
            updateDetail();
        }
    });
    reviewRow->addWidget(list_, 1, Qt::AlignTop);

    detail_ = new QWidget(review);
    auto* detailColumn = new QVBoxLayout(detail_);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailContent_ = new QWidget(detail_);
    auto* content = new QVBoxLayout(detailContent_);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(8);
    preview_ = new QLabel(detailContent_);
    preview_->setObjectName(QStringLiteral("privacyPreview"));
    preview_->setAccessibleName(tr("Maskiertes Vorschaubild"));
    preview_->setFixedSize(detailWidth, previewHeight);
    content->addWidget(preview_);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(new QLabel(tr("Maskenstil"), detailContent_));
    styleBox_ = new QComboBox(detailContent_);
    styleBox_->setObjectName(QStringLiteral("privacyStyle"));
    namePicker(styleBox_, tr("Maskenstil"));
    for (const CoverRegion::Style style : allCases<CoverRegion::Style>())
        styleBox_->addItem(title(style));
    connect(styleBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { style_ = allCases<CoverRegion::Style>()[size_t(std::max(index, 0))]; });
    styleRow->addWidget(styleBox_, 1);
    content->addLayout(styleRow);
    playButton_ = new QPushButton(tr("Stelle ansehen und anhören"), detailContent_);
    playButton_->setObjectName(QStringLiteral("privacyPlay"));
    connect(playButton_, &QPushButton::clicked, this, [this] {
        if (const auto finding = selectedFinding())
            session_.previewFinding(finding->start, finding->end);
    });
    content->addWidget(playButton_);
    auto* decide = new QHBoxLayout;
    auto* dismiss = new QPushButton(tr("Ablehnen"), detailContent_);
    dismiss->setObjectName(QStringLiteral("privacyDismiss"));
    connect(dismiss, &QPushButton::clicked, this, [this] {
        if (selected_)
            PrivacySession::dismissSuggestion(session_, *selected_);
    });
    decide->addWidget(dismiss);
    decide->addStretch();
    auto* acceptOne = new BriskButton(tr("Annehmen"), BriskButton::Kind::Primary, detailContent_);
    acceptOne->setObjectName(QStringLiteral("privacyAccept"));
    connect(acceptOne, &QAbstractButton::clicked, this, [this] {
        if (selected_)
            accept({*selected_});
    });
    decide->addWidget(acceptOne);
    content->addLayout(decide);
    byKind_ = new QToolButton(detailContent_);
    byKind_->setObjectName(QStringLiteral("privacyByKind"));
    byKind_->setText(tr("Nach Typ annehmen"));
    byKind_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(byKind_);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (const SensitiveKind kind : allCases<SensitiveKind>()) {
            const auto& review = session_.project().privacyReview;
            if (!review)
                continue;
            const bool present = std::any_of(review->suggestions.begin(), review->suggestions.end(),
                                             [&](const PrivacyFinding& f) { return f.kind == kind; });
            if (!present)
                continue;
            menu->addAction(acceptAllText(kind), this, [this, kind] {
                QSet<Uuid> ids;
                if (const auto& current = session_.project().privacyReview) {
                    for (const PrivacyFinding& f : current->suggestions) {
                        if (f.kind == kind)
                            ids.insert(f.id);
                    }
                }
                accept(ids);
            });
        }
    });
    byKind_->setMenu(menu);
    content->addWidget(byKind_, 0, Qt::AlignLeft);
    content->addStretch();
    detailColumn->addWidget(detailContent_);
    // Scrolls when the window is too low for it (the tracking row takes
    // room): squeezed, its parts would be painted over one another.
    reviewRow->addWidget(scrollingColumn(detail_, detailWidth, review));
    main_->addWidget(review);
    column->addWidget(main_, 1);

    SessionFacet::onAnyChanged(session_, this, [this] { update(); }, &PrivacyFacet::onProjectChanged,
                               &PrivacyFacet::onPrivacyProgressChanged, &PrivacyFacet::onPrivacyNoticeChanged,
                               &PrivacyFacet::onMaskTrackingProgressChanged, &PrivacyFacet::onBusyChanged,
                               &PrivacyFacet::onPlacementChanged);
    session_.onUrlChanged(this, [this] {
        if (session_.url() != shownUrl_) {
            shownUrl_ = session_.url();
            selected_.reset();
            previewFor_.reset();
        }
        update();
    });
    update();
}

PrivacyPanel::~PrivacyPanel()
{
    if (previewStop_)
        previewStop_->request_stop();
}

std::optional<PrivacyFinding> PrivacyPanel::selectedFinding() const
{
    const auto& review = session_.project().privacyReview;
    if (!selected_ || !review)
        return std::nullopt;
    for (const PrivacyFinding& f : review->suggestions) {
        if (f.id == *selected_)
            return f;
    }
    return std::nullopt;
}

void PrivacyPanel::accept(const QSet<Uuid>& ids)
{
    PrivacySession::acceptFindings(session_, ids, style_, workers_);
}

void PrivacyPanel::keepSelectionValid()
{
    if (selectedFinding())
        return;
    const auto& review = session_.project().privacyReview;
    if (review && !review->suggestions.isEmpty())
        selected_ = review->suggestions.first().id;
    else
        selected_.reset();
}

void PrivacyPanel::update()
{
    const bool scanning = session_.privacyProgress().has_value();
    const bool tracking = session_.maskTrackingProgress().has_value();
    scanButton_->setVisible(!scanning);
    scanButton_->setEnabled(session_.url().has_value() && !session_.busy() && !tracking);
    cancelScanButton_->setVisible(scanning);
    trackingRow_->setVisible(tracking);
    trackingBar_->setValue(int(session_.maskTrackingProgress().value_or(0) * 1000));
    scanRow_->setVisible(scanning);
    if (scanning) {
        const double fraction = *session_.privacyProgress();
        scanLabel_->setText(tr("Datenschutz-Scan · %1").arg(percentText(fraction)));
        scanBar_->setValue(int(fraction * 1000));
        scanBar_->setAccessibleName(scanLabel_->text());
    }
    notice_->setVisible(session_.privacyNotice().has_value());
    notice_->setText(session_.privacyNotice().value_or(QString()));
    updateList();
}

void PrivacyPanel::updateList()
{
    const auto& review = session_.project().privacyReview;
    const QList<PrivacyFinding> open = review ? review->suggestions : QList<PrivacyFinding>();
    QList<Uuid> ids;
    for (const PrivacyFinding& f : open)
        ids.append(f.id);
    if (ids != shownIds_) {
        shownIds_ = ids;
        keepSelectionValid();
        const QSignalBlocker blocking(list_);
        list_->clear();
        for (const PrivacyFinding& f : open) {
            auto* item = new QListWidgetItem(u"%1\n%2\n%3 – %4"_qs.arg(title(f.kind), f.maskedLabel(),
                                                                       formatEditorTime(f.start), formatEditorTime(f.end)),
                                             list_);
            item->setData(Qt::AccessibleTextRole, u"%1, %2 – %3"_qs.arg(title(f.kind), formatEditorTime(f.start),
                                                                       formatEditorTime(f.end)));
        }
    }
    if (open.isEmpty()) {
        emptyTitle_->setText(session_.url() ? tr("Keine offenen Vorschläge") : tr("Kein Projekt geöffnet"));
        main_->setCurrentIndex(0);
        return;
    }
    main_->setCurrentIndex(1);
    {
        const QSignalBlocker blocking(list_);
        const auto at = std::find(ids.begin(), ids.end(), selected_.value_or(Uuid()));
        list_->setCurrentRow(at == ids.end() ? -1 : int(at - ids.begin()));
    }
    updateDetail();
}

void PrivacyPanel::updateDetail()
{
    const auto finding = selectedFinding();
    detailContent_->setVisible(finding.has_value());
    const bool enabled =
        !session_.busy() && !session_.maskTrackingProgress().has_value() && !session_.privacyProgress().has_value();
    detailContent_->setEnabled(enabled);
    playButton_->setEnabled(enabled && !session_.placing());
    if (!finding) {
        previewFor_.reset();
        return;
    }
    if (previewFor_ != finding->id)
        loadPreview();
}

void PrivacyPanel::loadPreview()
{
    if (previewStop_)
        previewStop_->request_stop();
    const auto finding = selectedFinding();
    previewFor_ = finding ? std::optional<Uuid>(finding->id) : std::nullopt;
    hasPreview_ = false;
    preview_->setPixmap(previewPixmap(QImage()));
    const std::optional<QString> movie = session_.url();
    if (!finding || !movie)
        return;
    QList<PrivacyFinding> overlapping;
    if (const auto& review = session_.project().privacyReview) {
        for (const auto* list : {&review->suggestions, &review->accepted, &review->dismissed}) {
            for (const PrivacyFinding& other : *list) {
                if (finding->start < other.end && other.start < finding->end)
                    overlapping.append(other);
            }
        }
    }
    previewStop_ = std::make_shared<std::stop_source>();
    showPreview(QPointer<PrivacyPanel>(this), finding->id,
                PrivacySession::maskedFrame(*movie, *finding, overlapping, previewStop_->get_token()));
}

QCoro::Task<> PrivacyPanel::showPreview(QPointer<PrivacyPanel> self, Uuid key, QCoro::Task<QImage> loading)
{
    const QImage image = co_await std::move(loading);
    if (!self || self->previewFor_ != key || image.isNull())
        co_return;
    self->hasPreview_ = true;
    self->preview_->setPixmap(previewPixmap(image));
}

} // namespace vido

#include "moc_PrivacyPanel.cpp"
