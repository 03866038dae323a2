#include "commands/palette/ui/EditorCommandPalette.h"

#include "commands/palette/CommandRun.h"
#include "commands/palette/CommandSearch.h"
#include "commands/palette/ui/PaletteResultList.h"
#include "editor/session/ZoomFacet.h"
#include "export/session/ExportFacet.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vido {

namespace {

constexpr double backdropOpacity = 0.43;
constexpr double materialOpacity = 0.96;

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::border.name(QColor::HexArgb)));
    return line;
}

} // namespace

EditorCommandPalette::EditorCommandPalette(PaletteFacet session, SettingsStore& settings,
                                           const QList<EditorCommand>& commands, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , settings_(settings)
    , commands_(commands)
{
    setAccessibleName(tr("Befehlsmenü"));
    // A click anywhere on the palette stops here, before the editor behind
    // takes the focus, and hands it to the field.
    setFocusPolicy(Qt::ClickFocus);

    card_ = new QFrame(this);
    card_->setObjectName(QStringLiteral("paletteCard"));
    QColor material = Theme::elevated;
    material.setAlphaF(float(materialOpacity));
    card_->setStyleSheet(QStringLiteral("#paletteCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                             .arg(material.name(QColor::HexArgb), Theme::border.name(QColor::HexArgb)));
    auto* shadow = new QGraphicsDropShadowEffect(card_);
    shadow->setColor(Theme::black(0.48));
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 9);
    card_->setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(14, 14, 14, 14);
    searchRow->setSpacing(12);
    auto* glass = new QLabel(card_);
    glass->setPixmap(symbolIcon(QStringLiteral("magnifyingglass"), Theme::textSecondary).pixmap(18, 18));
    searchRow->addWidget(glass);
    field_ = new QLineEdit(card_);
    field_->setObjectName(QStringLiteral("paletteField"));
    field_->setPlaceholderText(tr("Befehl suchen"));
    field_->setAccessibleName(tr("Befehl suchen"));
    field_->setFrame(false);
    field_->setFont(Theme::TypeScale::headline.font());
    field_->setStyleSheet(QStringLiteral("background: transparent;"));
    field_->installEventFilter(this);
    setFocusProxy(field_);
    searchRow->addWidget(field_, 1);
    auto* escape = new QPushButton(QStringLiteral("esc"), card_);
    escape->setObjectName(QStringLiteral("paletteClose"));
    escape->setAccessibleName(tr("Befehlsmenü schließen"));
    escape->setFlat(true);
    escape->setFocusPolicy(Qt::NoFocus);
    QFont mono = Theme::TypeScale::mono.font();
    mono.setPixelSize(Theme::TypeScale::caption.font().pixelSize());
    escape->setFont(mono);
    escape->setStyleSheet(QStringLiteral("padding: 3px 6px;"));
    connect(escape, &QPushButton::clicked, this, &EditorCommandPalette::close);
    searchRow->addWidget(escape);
    column->addLayout(searchRow);
    column->addWidget(divider(card_));

    scroll_ = new QScrollArea(card_);
    // Clicks on the list's padding or its scroll bar leave the keys with the field.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    list_ = new PaletteResultList;
    list_->clicked = [this](const EditorCommand& command) { run(command); };
    scroll_->setWidget(list_);
    column->addWidget(scroll_);
    column->addWidget(divider(card_));

    auto* footer = new QLabel(tr("↑↓ auswählen   ↩ ausführen   Esc schließen"), card_);
    footer->setFont(Theme::TypeScale::caption.font());
    footer->setStyleSheet(QStringLiteral("color: %1; padding: 10px;").arg(Theme::textSecondary.name()));
    column->addWidget(footer);

    connect(field_, &QLineEdit::textChanged, this, [this] {
        index_ = 0;
        recompute();
    });
    // What can run follows the session while the palette is open.
    const auto follow = [this] {
        if (isVisible())
            recompute();
    };
    SessionFacet::onAnyChanged(ZoomFacet(session_), this, follow, &ZoomFacet::onProjectChanged, &ZoomFacet::onBusyChanged,
                               &ZoomFacet::onPlacementChanged, &ZoomFacet::onUrlChanged,
                               &ZoomFacet::onSelectedZoomIDChanged, &ZoomFacet::onInspectorChanged,
                               &ZoomFacet::onCanUndoChanged, &ZoomFacet::onCanRedoChanged);
    ExportFacet(session_).onActiveExportAspectChanged(this, follow);
    recompute();
}

void EditorCommandPalette::recompute()
{
    QList<const EditorCommand*> enabled;
    enabled.reserve(commands_.size());
    for (const EditorCommand& command : commands_)
        if (command.isEnabled(session_))
            enabled.append(&command);
    results_ = searchCommands(field_->text(), enabled, recentEditorCommands(settings_));
    list_->setResults(results_, index_);
    scroll_->setFixedHeight(PaletteResultList::viewHeight(results_.size()));
    card_->adjustSize();
    placeCard();
}

void EditorCommandPalette::moveHighlight(int step)
{
    const int last = std::max(int(results_.size()) - 1, 0);
    index_ = std::max(std::min(index_ + step, last), 0);
    list_->setResults(results_, index_);
    scroll_->ensureVisible(0, PaletteResultList::rowRect(index_, list_->width()).center().y(), 0,
                           PaletteResultList::rowHeight / 2 + PaletteResultList::padding);
}

void EditorCommandPalette::runHighlighted()
{
    if (index_ >= 0 && index_ < results_.size())
        run(*results_[index_]);
}

void EditorCommandPalette::run(const EditorCommand& command)
{
    runEditorCommand(command, session_, settings_);
}

void EditorCommandPalette::close() { session_.setShowingCommands(false); }

bool EditorCommandPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
            moveHighlight(-1);
            return true;
        case Qt::Key_Down:
            moveHighlight(1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            runHighlighted();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EditorCommandPalette::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every opening starts afresh.
    const QSignalBlocker blocker(field_);
    field_->clear();
    index_ = 0;
    recompute();
    field_->setFocus(Qt::PopupFocusReason);
}

void EditorCommandPalette::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::black(backdropOpacity));
}

void EditorCommandPalette::mousePressEvent(QMouseEvent* event)
{
    // Labels and the card's padding pass their clicks on to here: only the
    // backdrop around the card closes.
    event->accept();
    if (!card_->geometry().contains(event->position().toPoint()))
        close();
}

void EditorCommandPalette::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void EditorCommandPalette::placeCard()
{
    const int width = std::min(cardWidth, this->width());
    card_->setFixedWidth(width);
    card_->move((this->width() - width) / 2, cardTop);
}

} // namespace vido

#include "moc_EditorCommandPalette.cpp"
