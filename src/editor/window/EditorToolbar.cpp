#include "editor/window/EditorToolbar.h"

#include "commands/CommandIds.h"
#include "commands/CommandRegistry.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorToolbarRules.h"
#include "editor/window/ExportQueueBadge.h"
#include "editor/window/ProjectTitleGroup.h"
#include "export/session/ExportFacet.h"
#include "export/types/ExportQueueStatus.h"
#include "export/types/ExportVariant.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/ShortcutChip.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/ShortcutText.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vido {

namespace {

const int sectionSpacing = int(Theme::Editor::toolbarItemSpacing);
const int space = int(Theme::Space::eight);
const int padding = int(Theme::Space::sixteen);
const int badgeOverhang = int(Theme::Space::six);

int hintWidth(const QWidget* widget)
{
    return std::min(std::max(widget->sizeHint().width(), widget->minimumWidth()), widget->maximumWidth());
}

} // namespace

EditorToolbar::EditorToolbar(EditorSession& session, EditorPreviewSettings& preview, Services services,
                             QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , preview_(preview)
    , services_(std::move(services))
    , scheduler_(this, [this] { sync(); })
{
    setObjectName(QStringLiteral("editorToolbar"));

    title_ = new ProjectTitleGroup(session, services_.recorder,
                                   services_.settings ? *services_.settings : SettingsStore::shared(), this);

    format_ = new EditorSegments(tr("Format"), false, this);
    format_->setObjectName(QStringLiteral("formatControl"));
    format_->setToolTip(tr("Kamera und Untertitel für das gewählte Ausgabeformat bearbeiten."));
    formats_ = std::make_unique<EditorSegmentsOf<ExportAspect>>(
        *format_, allExportAspects(), &exportAspectRatioTitle, [this](const ExportAspect& aspect) { ExportFacet(session_).setActiveExportAspect(aspect); });

    format_->setMinimumWidth(format_->sizeHint().width());
    commands_ = buildCommandsButton();

    undoRedo_ = new QWidget(this);
    undoRedo_->setObjectName(QStringLiteral("undoRedo"));
    auto* history = new QHBoxLayout(undoRedo_);
    history->setContentsMargins(0, 0, 0, 0);
    history->setSpacing(int(Theme::Space::four));
    undo_ = new EditorIconButton(tr("Rückgängig"), QStringLiteral("arrow.uturn.backward"), tr("Rückgängig (%1)").arg(shortcutText(QKeySequence(Qt::CTRL | Qt::Key_Z))));
    redo_ = new EditorIconButton(tr("Wiederholen"), QStringLiteral("arrow.uturn.forward"), tr("Wiederholen (%1)").arg(shortcutText(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))));
    connect(undo_, &QAbstractButton::clicked, this, [this] { run(CommandIds::undo); });
    connect(redo_, &QAbstractButton::clicked, this, [this] { run(CommandIds::redo); });
    history->addWidget(undo_);
    history->addWidget(redo_);

    annotations_ = services_.annotationActions ? services_.annotationActions(session, this) : nullptr;

    inspector_ = new EditorIconButton(tr("Inspector ausblenden"), QStringLiteral("sidebar.right"));
    inspector_->setParent(this);
    inspector_->setObjectName(QStringLiteral("inspectorToggle"));
    connect(inspector_, &QAbstractButton::clicked, this, [this] { run(CommandIds::inspector); });

    exportCluster_ = buildExportCluster();

    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(padding, space, padding, space);
    // The window may narrow below the one row: the toolbar then takes two,
    // and its height follows its rows however little room the window has.
    root_->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    const auto schedule = [this] { scheduler_.schedule(); };
    SessionFacet::onAnyChanged(session_, this, schedule, &SessionFacet::onUrlChanged, &SessionFacet::onBusyChanged,
                               &SessionFacet::onPlacementChanged, &SessionFacet::onCanUndoChanged,
                               &SessionFacet::onCanRedoChanged);
    ExportFacet(session_).onActiveExportAspectChanged(this, schedule);
    connect(&preview_, &EditorPreviewSettings::changed, this, schedule);
    if (services_.exports)
        connect(&services_.exports->changes, &ChangeNotifier::changed, this, schedule);
    sync();
}

EditorToolbar::~EditorToolbar() = default;

void EditorToolbar::run(const QString& command) const
{
    if (services_.commands)
        services_.commands->run(command);
}

QWidget* EditorToolbar::buildCommandsButton()
{
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("commandsButton"));
    const QString keys = shortcutText(QKeySequence(Qt::CTRL | Qt::Key_K));
    button->setToolTip(tr("Befehle & Einstellungen (%1)").arg(keys));
    button->setAccessibleName(tr("Befehle & Einstellungen"));
    button->setFixedHeight(int(Theme::Size::controlHeight));
    button->setStyleSheet(QStringLiteral("#commandsButton { background: %1; border: 1px solid %2; border-radius: %3px; }")
                              .arg(Theme::Editor::faintFill.name(QColor::HexArgb), Theme::border.name(QColor::HexArgb))
                              .arg(int(Theme::Editor::toolbarSpacing)));
    auto* content = new QHBoxLayout(button);
    content->setContentsMargins(int(Theme::Space::ten), 0, int(Theme::Space::ten), 0);
    content->setSpacing(int(Theme::Space::ten));
    auto* glass = new QLabel;
    glass->setPixmap(symbolPixmap(QStringLiteral("magnifyingglass"), 14, Theme::textSecondary, devicePixelRatioF()));
    content->addWidget(glass);
    auto* text = new QLabel(tr("Befehle & Einstellungen"));
    text->setFont(Theme::TypeScale::label.font());
    setTextColor(text, Theme::textSecondary);
    content->addWidget(text);
    content->addWidget(new ShortcutChip(keys));
    for (QWidget* child : button->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setMinimumWidth(content->sizeHint().width());
    connect(button, &QPushButton::clicked, this, [this] { run(CommandIds::commandPalette); });
    return button;
}

QWidget* EditorToolbar::buildExportCluster()
{
    auto* cluster = new QWidget(this);
    cluster->setObjectName(QStringLiteral("exportCluster"));
    auto* layout = new QHBoxLayout(cluster);
    // Room for the badge that overhangs the button's top-right corner.
    layout->setContentsMargins(0, badgeOverhang, badgeOverhang, 0);
    export_ = new BriskButton(tr("Exportieren"), BriskButton::Kind::Primary);
    export_->setObjectName(QStringLiteral("exportButton"));
    export_->setSymbol(QStringLiteral("arrow.down.to.line"));
    export_->setFixedHeight(int(Theme::Editor::toolbarButtonHeight));
    connect(export_, &QAbstractButton::clicked, this, [this] { run(CommandIds::exportVideo); });
    layout->addWidget(export_);
    badge_ = new ExportQueueBadge(cluster);
    connect(badge_, &QAbstractButton::clicked, this, [this] { run(CommandIds::exports); });
    cluster->setFixedSize(layout->sizeHint());
    badge_->move(cluster->width() - badge_->width(), 0);
    badge_->raise();
    return cluster;
}

int EditorToolbar::idealOneRowWidth() const
{
    const bool open = session_.url().has_value();
    QList<int> trailing{hintWidth(commands_), hintWidth(undoRedo_)};
    if (open) {
        if (annotations_)
            trailing.append(hintWidth(annotations_));
        trailing.append({hintWidth(inspector_), exportCluster_->width()});
    }
    int trailingWidth = space * int(trailing.size() - 1);
    for (const int width : trailing)
        trailingWidth += width;
    QList<int> items{title_->idealWidth(), space};
    if (open)
        items.append(hintWidth(format_));
    items.append({space, trailingWidth});
    int total = 2 * padding + sectionSpacing * int(items.size() - 1);
    for (const int width : items)
        total += width;
    return total;
}

void EditorToolbar::arrange(bool oneRow)
{
    if (arranged_ && oneRow == oneRow_)
        return;
    arranged_ = true;
    oneRow_ = oneRow;
    while (QLayoutItem* item = root_->takeAt(0)) {
        if (QLayout* layout = item->layout())
            while (QLayoutItem* inner = layout->takeAt(0)) {
                if (QLayout* group = inner->layout())
                    while (QLayoutItem* innermost = group->takeAt(0))
                        delete innermost;
                delete inner;
            }
        delete item;
    }
    const QList<QWidget*> trailing{commands_, undoRedo_, annotations_, inspector_, exportCluster_};
    if (oneRow) {
        auto* row = new QHBoxLayout;
        row->setSpacing(sectionSpacing);
        row->addWidget(title_);
        row->addSpacerItem(new QSpacerItem(space, 0, QSizePolicy::Expanding));
        row->addWidget(format_);
        row->addSpacerItem(new QSpacerItem(space, 0, QSizePolicy::Expanding));
        auto* group = new QHBoxLayout;
        group->setSpacing(space);
        for (QWidget* widget : trailing)
            if (widget)
                group->addWidget(widget);
        row->addLayout(group);
        root_->addLayout(row);
    } else {
        root_->setSpacing(space);
        auto* first = new QHBoxLayout;
        first->addWidget(title_);
        first->addStretch(1);
        first->addWidget(undoRedo_);
        auto* second = new QHBoxLayout;
        second->addWidget(format_);
        second->addStretch(1);
        for (QWidget* widget : trailing)
            if (widget && widget != undoRedo_)
                second->addWidget(widget);
        root_->addLayout(first);
        root_->addLayout(second);
    }
}

void EditorToolbar::sync()
{
    scheduler_.clear();
    const bool open = session_.url().has_value();
    const bool locked = session_.busy() || session_.placing();
    {
        const QSignalBlocker blocker(format_);
        formats_->select(ExportFacet(session_).activeExportAspect());
    }
    format_->setVisible(open);
    format_->setEnabled(!locked);
    undo_->setEnabled(session_.canUndo());
    redo_->setEnabled(session_.canRedo());
    undoRedo_->setEnabled(!locked);
    if (annotations_)
        annotations_->setVisible(open);
    inspector_->setVisible(open);
    const QString toggle = preview_.inspectorVisible() ? tr("Inspector ausblenden") : tr("Inspector einblenden");
    inspector_->setAccessibleName(toggle);
    inspector_->setToolTip(toggle);
    exportCluster_->setVisible(open);
    export_->setEnabled(!locked);
    const EditorToolbarRules::QueueBadge badge =
        services_.exports ? EditorToolbarRules::queueBadge(services_.exports->entries()) : EditorToolbarRules::QueueBadge();
    badge_->setBadge(badge);
    badge_->setVisible(services_.exports && services_.exports->activeCount() >= 1);
    title_->sync();
    arrange(EditorToolbarRules::oneRowFits(idealOneRowWidth(), width()));
}

// No explicit minimum height: it would let the column squeeze two rows
// into one row's height.
QSize EditorToolbar::sizeHint() const
{
    const QSize rows = QWidget::sizeHint();
    return {rows.width(), std::max(rows.height(), int(Theme::Editor::toolbarHeight))};
}

QSize EditorToolbar::minimumSizeHint() const { return {0, sizeHint().height()}; }

void EditorToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(EditorToolbarRules::oneRowFits(idealOneRowWidth(), width()));
}

void EditorToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double line = Theme::Editor::hairlineWidth;
    painter.fillRect(QRectF(0, height() - line, width(), line), Theme::hairline);
}

} // namespace vido

#include "moc_EditorToolbar.cpp"
