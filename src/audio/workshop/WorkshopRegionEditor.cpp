#include "audio/workshop/WorkshopRegionEditor.h"

#include "audio/workshop/WorkshopToolbar.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "editor/inspectors/types/EditorTime.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace vido {

namespace {

// "−3,5 dB", beside the slider and to assistive technology alike.
QString levelText(double dB) { return QLocale().toString(dB, 'f', 1) + QStringLiteral(" dB"); }

} // namespace

WorkshopRegionEditor::WorkshopRegionEditor(AudioWorkshopModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , envelope_(workshopToggle(tr("Hüllkurve"), this))
    , range_(new QLabel(this))
    , level_(new DoubleSlider(this))
    , levelText_(new QLabel(this))
{
    // The level and the actions on lines of their own: in one line they are
    // wider than the column beside the effects panel.
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(int(Theme::Space::ten));
    auto* row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::ten));
    lines->addLayout(row);
    row->addWidget(envelope_);
    range_->setFont(Theme::TypeScale::mono.font());
    row->addWidget(range_);
    level_->setRange(-36, 18);
    level_->setStep(0.5);
    level_->setAccessibleName(tr("Bereichspegel"));
    level_->setValueText(levelText);
    level_->setFixedWidth(int(Theme::Workshop::controlWidth));
    row->addWidget(level_);
    levelText_->setFont(Theme::TypeScale::mono.font());
    row->addWidget(levelText_);
    row->addStretch();
    row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::ten));
    lines->addLayout(row);
    using Action = RegionEdits::Action;
    const std::pair<QString, Action> presses[] = {{tr("Pegel anwenden"), Action::level},
                                                  {tr("Stumm"), Action::toggleMute},
                                                  {tr("Einblenden"), Action::fadeIn},
                                                  {tr("Ausblenden"), Action::fadeOut}};
    for (const auto& [text, action] : presses) {
        auto* button = new BriskButton(text, BriskButton::Kind::Secondary, this);
        connect(button, &QAbstractButton::clicked, this, [this, action] { model_.applyToSelection(action); });
        actions_.push_back(button);
        row->addWidget(button);
    }
    auto* reset = new BriskButton(tr("Auswahl zurücksetzen"), BriskButton::Kind::Secondary, this);
    connect(reset, &QAbstractButton::clicked, this, [this] { model_.clearSelection(); });
    actions_.push_back(reset);
    row->addWidget(reset);
    row->addStretch();

    connect(envelope_, &QAbstractButton::clicked, this, [this](bool on) { model_.setEnvelope(on); });
    connect(level_, &DoubleSlider::valueEdited, this, [this](double dB) { model_.setGainDB(dB); });
    connect(&model_, &AudioWorkshopModel::changed, this, &WorkshopRegionEditor::sync);
    sync();
}

void WorkshopRegionEditor::sync()
{
    envelope_->setChecked(model_.envelope());
    const auto& selection = model_.selection();
    range_->setVisible(selection.has_value());
    if (selection)
        range_->setText(formatEditorTime(selection->start) + QStringLiteral(" – ") + formatEditorTime(selection->end));
    level_->setValue(model_.gainDB());
    levelText_->setText(levelText(model_.gainDB()));
    for (BriskButton* button : actions_)
        button->setEnabled(selection.has_value());
}

} // namespace vido

#include "moc_WorkshopRegionEditor.cpp"
