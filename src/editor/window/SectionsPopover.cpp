#include "editor/window/SectionsPopover.h"

#include "commands/ui/PlainKeyFilter.h"
#include "editor/window/TrimControlRules.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace vido {

namespace {

constexpr int sectionsPopoverWidth = 350;
constexpr int sectionsPopoverPadding = 14;
constexpr int sectionsPopoverSpacing = 10;
constexpr int listMaximum = 240;

} // namespace

SectionsPopover::SectionsPopover(TrimFacet session, QWidget* anchor)
    : EditorPopover(
          anchor, [session](bool shown) { session.setShowingClips(shown); }, &PlainKeyFilter::offerToInstalled)
    , session_(session)
{
    setObjectName(QStringLiteral("sectionsPopover"));
    setFixedWidth(sectionsPopoverWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sectionsPopoverPadding, sectionsPopoverPadding, sectionsPopoverPadding, sectionsPopoverPadding);
    column->setSpacing(sectionsPopoverSpacing);
    auto* headline = new QLabel(tr("Abschnitte im Exportbereich"));
    headline->setFont(Theme::TypeScale::headline.font());
    column->addWidget(headline);

    smooth_ = new QCheckBox(tr("Weiche Tempoübergänge"));
    smooth_->setToolTip(tr("Passt das Tempo um Abschnittsgrenzen schrittweise an."));
    connect(smooth_, &QCheckBox::toggled, this, [this](bool on) {
        EditingProject project = session_.project();
        project.smoothSpeed = on;
        session_.setProject(std::move(project));
    });
    column->addWidget(smooth_);

    auto* content = new QWidget;
    filled(content, Theme::background);
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(int(Theme::Space::eight));
    list_->addStretch(1);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("sectionList"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(content);
    column->addWidget(scroll_);

    reset_ = new QPushButton(tr("Teilungen und Löschungen zurücksetzen"));
    connect(reset_, &QPushButton::clicked, this, [this] { session_.resetCuts(); });
    column->addWidget(reset_, 0, Qt::AlignLeft);
}

// A drag whose slider disappears (the popover closes) still ends its gesture.
SectionsPopover::~SectionsPopover() { endDrag(); }

void SectionsPopover::hideEvent(QHideEvent* event)
{
    endDrag();
    EditorPopover::hideEvent(event);
}

void SectionsPopover::endDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    session_.setEffectGestureActive(false);
}

SectionsPopover::Entry SectionsPopover::makeEntry(int index)
{
    Entry entry{};
    entry.widget = new QWidget;
    auto* column = new QVBoxLayout(entry.widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::four));

    auto* top = new QHBoxLayout;
    entry.time = new QPushButton;
    entry.time->setFlat(true);
    entry.time->setFont(Theme::TypeScale::mono.font());
    top->addWidget(entry.time);
    top->addStretch(1);
    entry.toggle = new QPushButton;
    top->addWidget(entry.toggle);
    column->addLayout(top);

    entry.tempoRow = new QWidget;
    auto* tempo = new QHBoxLayout(entry.tempoRow);
    tempo->setContentsMargins(0, 0, 0, 0);
    tempo->addWidget(new QLabel(tr("Tempo")));
    entry.slider = new QSlider(Qt::Horizontal);
    entry.slider->setRange(TrimControlRules::tempoSliderMinimum, TrimControlRules::tempoSliderMaximum);
    entry.slider->setAccessibleName(tr("Tempo"));
    tempo->addWidget(entry.slider, 1);
    entry.tempo = new QLabel;
    entry.tempo->setFont(Theme::TypeScale::mono.font());
    tempo->addWidget(entry.tempo);
    describeSliderValue(entry.slider, [shown = QPointer<QLabel>(entry.tempo)](int) {
        return shown ? shown->text() : QString();
    });
    entry.normal = new QPushButton(QStringLiteral("1×"));
    tempo->addWidget(entry.normal);
    column->addWidget(entry.tempoRow);

    auto* divider = filled(new QWidget, Theme::hairline);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    // Each entry acts on the section it shows at the time of the action.
    const auto section = [this, index] { return entries_[index].section; };
    connect(entry.time, &QPushButton::clicked, this, [this, section] { session_.seek(section().start); });
    connect(entry.toggle, &QPushButton::clicked, this, [this, section] { session_.toggleCut(section()); });
    connect(entry.normal, &QPushButton::clicked, this, [this, section] { session_.setTempo(1, section()); });
    connect(entry.slider, &QSlider::valueChanged, this, [this, section](int value) {
        session_.setTempo(TrimControlRules::tempoOfSliderValue(value), section());
    });
    connect(entry.slider, &QSlider::sliderPressed, this, [this] {
        dragging_ = true;
        session_.setEffectGestureActive(true);
    });
    connect(entry.slider, &QSlider::sliderReleased, this, &SectionsPopover::endDrag);
    return entry;
}

void SectionsPopover::sync()
{
    const QList<CutRange> sections = session_.sections();
    {
        const QSignalBlocker blocker(smooth_);
        smooth_->setChecked(session_.project().smoothSpeed.value_or(false));
    }
    while (entries_.size() < sections.size()) {
        entries_.append(makeEntry(int(entries_.size())));
        list_->insertWidget(list_->count() - 1, entries_.last().widget);
    }
    shown_ = int(sections.size());
    for (qsizetype index = 0; index < entries_.size(); ++index) {
        Entry& entry = entries_[index];
        entry.widget->setVisible(index < shown_);
        if (index >= shown_) {
            if (entry.slider->isSliderDown())
                endDrag();
            continue;
        }
        entry.section = sections[index];
        const bool cut = session_.isCut(entry.section);
        const double rate = session_.tempo(entry.section);
        entry.time->setText(TrimControlRules::rangeText(entry.section.start, entry.section.end));
        entry.toggle->setText(cut ? tr("Wiederherstellen") : tr("Entfernen"));
        entry.tempoRow->setEnabled(!cut);
        entry.tempo->setText(TrimControlRules::tempoText(rate));
        if (!entry.slider->isSliderDown()) {
            const QSignalBlocker blocker(entry.slider);
            entry.slider->setValue(TrimControlRules::tempoSliderValue(rate));
        }
    }
    scroll_->setFixedHeight(std::min(listMaximum, scroll_->widget()->sizeHint().height()));
    adjustSize();
}

} // namespace vido

#include "moc_SectionsPopover.cpp"
