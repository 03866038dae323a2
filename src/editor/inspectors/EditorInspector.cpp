#include "editor/inspectors/EditorInspector.h"

#include "commands/palette/PaletteFacet.h"
#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/InspectorAccessibility.h"
#include "editor/inspectors/InspectorTabPicker.h"
#include "editor/session/EditorSession.h"
#include "privacy/session/PrivacyFacet.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace vido {

bool projectHasCaptionWords(const EditingProject& project)
{
    return project.transcript && !project.transcript->isEmpty();
}

namespace {

// A hairline rule, across or along the column.
QWidget* hairline(Qt::Orientation orientation)
{
    auto* line = filled(new QWidget, Theme::hairline);
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(int(Theme::Editor::hairlineWidth));
    else
        line->setFixedWidth(int(Theme::Editor::hairlineWidth));
    return line;
}

} // namespace

EditorInspector::EditorInspector(EditorSession& session, const InspectorTabs& tabs, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , tabs_(tabs)
    , scheduler_(this, [this] { sync(); })
{
    installInspectorAccessibility();
    setObjectName(QStringLiteral("editorInspector"));
    setAccessibleName(tr("Inspector"));
    setFixedWidth(int(Theme::Editor::inspectorWidth));
    filled(this, Theme::surface);
    build();
    const auto schedule = [this] { scheduler_.schedule(); };
    connect(&session_, &EditorSessionState::inspectorChanged, this, schedule);
    connect(&session_, &EditorSessionState::projectChanged, this, schedule);
    PaletteFacet(session_).onCommandPulseChanged(this, [this] { scheduleScroll(); });
    sync();
}

void EditorInspector::build()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(hairline(Qt::Vertical));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    outer->addLayout(column, 1);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("inspectorHeader"));
    auto* headerLayout = new QVBoxLayout(header);
    const int padding = int(Theme::Editor::inspectorPadding);
    headerLayout->setContentsMargins(padding, int(Theme::Space::twelve), padding, int(Theme::Space::twelve));
    headerLayout->setSpacing(int(Theme::Space::ten));
    groups_ = new EditorSegments(tr("Werkzeuggruppe"), true);
    groups_->setObjectName(QStringLiteral("groupPicker"));
    QStringList titles;
    for (EditorInspectorGroup group : allInspectorGroups())
        titles.append(inspectorGroupTitle(group));
    groups_->setTitles(titles);
    connect(groups_, &EditorSegments::picked, this,
            [this](int index) { session_.showInspectorGroup(allInspectorGroups().value(index)); });
    headerLayout->addWidget(groups_);
    tabPicker_ = new InspectorTabPicker;
    tabPicker_->setObjectName(QStringLiteral("tabPicker"));
    connect(tabPicker_, &InspectorTabPicker::picked, this, [this](Inspector tab) { session_.setInspector(tab); });
    headerLayout->addWidget(tabPicker_);
    column->addWidget(header);
    column->addWidget(hairline(Qt::Horizontal));

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("inspectorScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = filled(new QWidget, Theme::surface);
    inner->setObjectName(QStringLiteral("inspectorContent"));
    stack_ = new QVBoxLayout(inner);
    stack_->setContentsMargins(padding, padding, padding, padding);
    stack_->setSpacing(int(Theme::Space::eighteen));
    stack_->addStretch(1);
    inner->setFont(Theme::TypeScale::body.font());
    scroll_->setWidget(inner);
    column->addWidget(scroll_, 1);

    scrollAnimation_ = new QVariantAnimation(this);
    connect(scrollAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { scroll_->verticalScrollBar()->setValue(value.toInt()); });
}

void EditorInspector::sync()
{
    scheduler_.clear();
    const Inspector tab = session_.inspector();
    const EditorInspectorGroup group = inspectorGroup(tab);
    groups_->setSelectedIndex(int(allInspectorGroups().indexOf(group)));
    tabPicker_->setTabs(groupTabs(group), tab);
    const bool captionWords = projectHasCaptionWords(session_.project());
    if (shownTab_ != tab || (tab == Inspector::captions && captionWords != shownCaptionWords_))
        rebuildContent(tab);
}

void EditorInspector::rebuildContent(Inspector tab)
{
    // Deleted at once: a drag inside the old view must end its gesture before
    // the new view writes anything.
    delete content_;
    content_ = makeContent(tab);
    shownTab_ = tab;
    shownCaptionWords_ = projectHasCaptionWords(session_.project());
    if (content_) {
        stack_->insertWidget(0, content_);
        content_->show();
    }
    scroll_->verticalScrollBar()->setValue(0);
}

QWidget* EditorInspector::makeContent(Inspector tab)
{
    QWidget* parent = scroll_->widget();
    if (tab == Inspector::privacy) {
        auto* button = new BriskButton(tr("Datenschutz prüfen …"), BriskButton::Kind::Secondary, parent);
        button->setObjectName(QStringLiteral("privacyReview"));
        button->setSymbol(QStringLiteral("checkmark.shield"));
        connect(button, &QAbstractButton::clicked, this,
                [this] { PrivacyFacet(session_).requestPrivacyReview(); });
        return button;
    }
    if (tab == Inspector::captions && !projectHasCaptionWords(session_.project())) {
        auto* hint = new QLabel(tr("Erstelle zuerst ein Transkript."), parent);
        hint->setObjectName(QStringLiteral("captionsHint"));
        hint->setWordWrap(true);
        setTextColor(hint, Theme::textSecondary);
        return hint;
    }
    const InspectorTabs::Factory factory = tabs_.factory(tab);
    if (!factory)
        return nullptr;
    return factory(session_, InspectorContext{.parent = parent});
}

void EditorInspector::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        scheduleScroll();
}

void EditorInspector::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ++scrollGeneration_;
}

void EditorInspector::scheduleScroll()
{
    const quint64 generation = ++scrollGeneration_;
    const std::optional<QString> target = PaletteFacet(session_).commandTarget();
    if (!target)
        return;
    // A turn first, so the palette's tab switch and opened blocks are laid
    // out; a newer run cancels this one.
    QTimer::singleShot(0, this, [this, generation, identifier = *target] {
        if (generation != scrollGeneration_)
            return;
        QTimer::singleShot(scrollDelay_, this, [this, generation, identifier] {
            if (generation == scrollGeneration_)
                scrollTo(identifier);
        });
    });
}

void EditorInspector::scrollTo(const QString& identifier)
{
    CommandAnchor* anchor = CommandAnchor::find(identifier);
    QWidget* inner = scroll_->widget();
    if (!anchor || !inner->isAncestorOf(anchor))
        return;
    const QPoint topLeft = anchor->mapTo(inner, QPoint(0, 0));
    const int centre = topLeft.y() + anchor->height() / 2;
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int goal = std::clamp(centre - scroll_->viewport()->height() / 2, bar->minimum(), bar->maximum());
    const Theme::Animation& quick = Theme::Motion::quick();
    scrollAnimation_->stop();
    scrollAnimation_->setStartValue(bar->value());
    scrollAnimation_->setEndValue(goal);
    scrollAnimation_->setDuration(quick.durationMs());
    scrollAnimation_->setEasingCurve(quick.easingCurve());
    emit scrollingTo(identifier);
    scrollAnimation_->start();
}

} // namespace vido

#include "moc_EditorInspector.cpp"
