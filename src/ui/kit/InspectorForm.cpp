#include "ui/kit/DividerLine.h"
#include "ui/kit/InspectorForm.h"

#include "ui/kit/BriskButton.h"
#include "ui/kit/ColourWell.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/SheetCheckBox.h"
#include "ui/kit/SliderRow.h"
#include "ui/kit/StepperRow.h"
#include "ui/kit/ThemeSwitch.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/PercentText.h"
#include "ui/theme/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vido {

namespace {

QLabel* headingLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(Theme::TypeScale::headline.font());
    return label;
}

// The control under its heading, 8 points apart; the control alone without one.
QWidget* headed(const QString& heading, QWidget* control)
{
    if (heading.isEmpty())
        return control;
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::eight));
    auto* text = new QLabel(heading);
    text->setFont(Theme::TypeScale::body.font());
    setTextColor(text, Theme::textSecondary);
    layout->addWidget(text);
    layout->addWidget(control);
    return block;
}

// A separator item keeps the divider's index, so options and items stay aligned.
void fillPicker(QComboBox* picker, const QStringList& options)
{
    picker->clear();
    for (const QString& option : options) {
        if (option == pickerDivider)
            picker->insertSeparator(picker->count());
        else
            picker->addItem(option);
    }
}

// Fills a picker's or segments' titles when they changed.
void showOptions(QWidget* control, SettingKind kind, const QStringList& options)
{
    if (kind == SettingKind::segments) {
        auto* segments = static_cast<EditorSegments*>(control);
        if (segments->titles() != options)
            segments->setTitles(options);
        return;
    }
    auto* picker = static_cast<QComboBox*>(control);
    QStringList shown;
    for (int index = 0; index < picker->count(); ++index) {
        const bool divider = picker->itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
        shown.append(divider ? pickerDivider : picker->itemText(index));
    }
    if (shown != options)
        fillPicker(picker, options);
}

template <class T> T valueOr(const SettingValue& value, T fallback)
{
    if (const T* held = std::get_if<T>(&value))
        return *held;
    return fallback;
}

} // namespace

InspectorForm::InspectorForm(QList<FormSetting> settings, FormHooks hooks, QWidget* parent)
    : InspectorForm(std::move(settings), FormLayout{}, std::move(hooks), parent)
{
}

InspectorForm::InspectorForm(QList<FormSetting> settings, const FormLayout& layout, FormHooks hooks, QWidget* parent)
    : QWidget(parent)
    , settings_(std::move(settings))
    , hooks_(std::move(hooks))
    , controls_(settings_.size(), nullptr)
    , rows_(settings_.size(), nullptr)
    , scheduler_(this, [this] { sync(); })
{
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(int(Theme::Space::twelve));
    place(layout, layout_);
    for (int index = 0; index < settings_.size(); ++index)
        if (!rows_[index])
            placeRow(index, layout_);
    sync();
}

// A label at the leading edge and the control at the trailing one; in a
// label column, the control right after the label.
QWidget* InspectorForm::labelled(const QString& label, QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(label);
    text->setFont(Theme::TypeScale::body.font());
    setTextColor(text, Theme::textPrimary);
    layout->addWidget(text);
    if (hooks_.labelColumn) {
        columnLabels_.append(text);
        // Takes the rest of the row as far as it grows, as in a form layout.
        layout->addWidget(control, 1);
    } else {
        layout->addStretch(1);
        layout->addWidget(control);
    }
    return row;
}

// The column is as wide as the widest label shown.
void InspectorForm::alignLabelColumn()
{
    int width = 0;
    for (const QWidget* label : std::as_const(columnLabels_))
        if (label->isVisibleTo(this))
            width = std::max(width, label->sizeHint().width());
    for (QWidget* label : std::as_const(columnLabels_))
        label->setFixedWidth(width);
}

void InspectorForm::place(const FormLayout& items, QVBoxLayout* into)
{
    for (const FormItem& item : items) {
        switch (item.kind) {
        case FormItem::Kind::setting:
            for (int index = 0; index < settings_.size(); ++index)
                if (settings_[index].shape.identifier == item.text && !rows_[index])
                    placeRow(index, into);
            break;
        case FormItem::Kind::heading:
            into->addWidget(headingLabel(item.text));
            break;
        case FormItem::Kind::divider:
            into->addWidget(dividerLine(Qt::Horizontal));
            break;
        case FormItem::Kind::section: {
            auto* section = new QVBoxLayout;
            section->setSpacing(int(Theme::Space::six));
            section->addWidget(headingLabel(item.text));
            auto* rows = new QVBoxLayout;
            rows->setSpacing(into->spacing());
            section->addLayout(rows);
            into->addLayout(section);
            place(item.items, rows);
            break;
        }
        case FormItem::Kind::slot: {
            // A layout, not a widget: while all it holds is hidden it takes no room.
            auto* rows = new QVBoxLayout;
            rows->setSpacing(into->spacing());
            slots_.insert(item.text, rows);
            into->addLayout(rows);
            break;
        }
        case FormItem::Kind::moreOptions: {
            auto* content = new QWidget;
            auto* rows = new QVBoxLayout(content);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(int(Theme::Space::twelve));
            place(item.items, rows);
            into->addWidget(hooks_.moreOptions ? hooks_.moreOptions(item.text, content) : content);
            break;
        }
        }
    }
}

void InspectorForm::placeRow(int index, QVBoxLayout* into)
{
    QWidget* body = headed(settings_[index].shape.heading, build(index));
    const QString& identifier = settings_[index].shape.identifier;
    rows_[index] = !identifier.isEmpty() && hooks_.anchor ? hooks_.anchor(identifier, body) : body;
    into->addWidget(rows_[index]);
}

void InspectorForm::setSpacing(int spacing) { layout_->setSpacing(spacing); }

QWidget* InspectorForm::control(const QString& identifier) const
{
    for (int index = 0; index < settings_.size(); ++index)
        if (settings_[index].shape.identifier == identifier)
            return controls_[index];
    return nullptr;
}

QWidget* InspectorForm::build(int index)
{
    const SettingShape& setting = settings_[index].shape;
    switch (setting.kind) {
    case SettingKind::toggle: {
        auto* toggle = new ThemeSwitch(setting.label);
        controls_[index] = (toggle);
        connect(toggle, &QAbstractButton::clicked, this, [this, index](bool on) { write(index, on); });
        return toggle;
    }
    case SettingKind::checkbox: {
        QCheckBox* box = sheetCheckBox(setting.label, nullptr);
        controls_[index] = box;
        connect(box, &QAbstractButton::clicked, this, [this, index](bool on) { write(index, on); });
        return box;
    }
    case SettingKind::slider:
    case SettingKind::percentSlider: {
        std::function<QString(double)> text = setting.valueText;
        if (!text && setting.kind == SettingKind::percentSlider)
            text = percentText;
        auto* slider = new SliderRow(setting.label, text);
        slider->slider()->setStep(setting.step);
        slider->slider()->setGestureHandler(hooks_.gesture);
        controls_[index] = (slider);
        connect(slider, &SliderRow::valueEdited, this, [this, index](double value) { write(index, value); });
        return slider;
    }
    case SettingKind::segments: {
        auto* segments = new EditorSegments(setting.label, true);
        segments->setTitles(setting.options);
        controls_[index] = (segments);
        connect(segments, &EditorSegments::picked, this, [this, index](int option) { write(index, option); });
        return hooks_.labelColumn ? labelled(setting.label, segments) : segments;
    }
    case SettingKind::picker: {
        auto* picker = new QComboBox;
        fillPicker(picker, setting.options);
        namePicker(picker, setting.label);
        picker->setFont(Theme::TypeScale::body.font());
        if (hooks_.labelColumn)
            picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        controls_[index] = (picker);
        connect(picker, &QComboBox::activated, this, [this, index](int option) { write(index, option); });
        return labelled(setting.label, picker);
    }
    case SettingKind::stepper: {
        auto* stepper = new StepperRow(setting.label, setting.valueText);
        stepper->setStep(setting.step > 0 ? setting.step : 1);
        controls_[index] = (stepper);
        connect(stepper, &StepperRow::valueEdited, this, [this, index](double value) { write(index, value); });
        return stepper;
    }
    case SettingKind::colour: {
        auto* well = new ColourWell(setting.label);
        well->setGestureHandler(hooks_.gesture);
        controls_[index] = (well);
        connect(well, &ColourWell::colourPicked, this, [this, index](const QColor& colour) { write(index, colour); });
        return labelled(setting.label, well);
    }
    case SettingKind::button: {
        auto* button = new BriskButton(setting.label, BriskButton::Kind::Secondary);
        controls_[index] = (button);
        connect(button, &QAbstractButton::clicked, this, [this, index] { write(index, true); });
        return button;
    }
    }
    Q_UNREACHABLE();
}

void InspectorForm::write(int index, const SettingValue& value)
{
    if (settings_[index].write)
        settings_[index].write(value);
    scheduler_.schedule();
}

void InspectorForm::sync()
{
    scheduler_.clear();
    for (int index = 0; index < settings_.size(); ++index)
        syncRow(index);
    alignLabelColumn();
}

void InspectorForm::syncRow(int index)
{
    const FormSetting& setting = settings_[index];
    QWidget* control = controls_[index];
    const QSignalBlocker blocker(control);
    rows_[index]->setVisible(!setting.visible || setting.visible());
    control->setEnabled(!setting.enabled || setting.enabled());
    const auto [minimum, maximum] =
        setting.range ? setting.range() : std::pair{setting.shape.minimum, setting.shape.maximum};
    if (setting.options)
        showOptions(control, setting.shape.kind, setting.options());
    if (!setting.read)
        return;
    const SettingValue value = setting.read();
    switch (setting.shape.kind) {
    case SettingKind::toggle:
    case SettingKind::checkbox:
        static_cast<QAbstractButton*>(control)->setChecked(valueOr(value, false));
        break;
    case SettingKind::slider:
    case SettingKind::percentSlider: {
        auto* slider = static_cast<SliderRow*>(control);
        const QSignalBlocker inner(slider->slider());
        slider->slider()->setRange(minimum, maximum);
        slider->setValue(valueOr(value, minimum));
        break;
    }
    case SettingKind::segments: {
        const int option = valueOr(value, -1);
        static_cast<EditorSegments*>(control)->setSelectedIndex(option >= 0 ? std::optional(option) : std::nullopt);
        break;
    }
    case SettingKind::picker:
        static_cast<QComboBox*>(control)->setCurrentIndex(valueOr(value, -1));
        break;
    case SettingKind::stepper: {
        auto* stepper = static_cast<StepperRow*>(control);
        stepper->setRange(minimum, maximum);
        stepper->setValue(valueOr(value, minimum));
        break;
    }
    case SettingKind::colour:
        static_cast<ColourWell*>(control)->setColour(valueOr(value, QColor()));
        break;
    case SettingKind::button:
        break;
    }
}

} // namespace vido

#include "moc_InspectorForm.cpp"
