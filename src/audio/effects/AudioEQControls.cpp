#include "audio/effects/AudioEQControls.h"

#include "audio/effects/EQChart.h"
#include "audio/effects/core/EQGeometry.h"
#include "audio/effects/core/EffectProbeTask.h"
#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

using Band = AudioEffect::Equalizer::Band;
using Shape = Band::Shape;

const QList<std::pair<Shape, const char*>>& shapeNames()
{
    static const QList<std::pair<Shape, const char*>> names{
        {Shape::lowCut, QT_TR_NOOP("Tiefenschnitt")},   {Shape::lowShelf, QT_TR_NOOP("Tiefen-Shelf")},
        {Shape::peak, QT_TR_NOOP("Glockenfilter")},     {Shape::highShelf, QT_TR_NOOP("Höhen-Shelf")},
        {Shape::highCut, QT_TR_NOOP("Höhenschnitt")}};
    return names;
}

QToolButton* symbolButton(const QString& symbol, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(symbolIcon(symbol, Theme::textPrimary));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setAutoRaise(true);
    return button;
}

} // namespace

AudioEQControls::AudioEQControls(AudioFacet editor, std::function<Equalizer()> read,
                                 std::function<void(const Equalizer&)> write, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , read_(std::move(read))
    , write_(std::move(write))
    , probe_(new EffectProbeTask(this))
    , spectrum_(new EditorSegments(tr("Spektrumanalyse"), true, this))
    , chart_(nullptr)
    , bandPicker_(new QComboBox(this))
    , add_(symbolButton(QStringLiteral("plus"), tr("EQ-Band hinzufügen"), this))
    , remove_(symbolButton(QStringLiteral("minus"), tr("EQ-Band entfernen"), this))
    , inspector_(new QWidget(this))
    , type_(new QComboBox(inspector_))
{
    const auto gesture = [this](bool active) { editor_.setEffectGestureActive(active); };
    const auto slider = [&](const QString& title, double Band::*member, const QString& unit) {
        const FieldRange range = *fieldOf(member).range;
        return new AudioEffectSlider(title, range.minimum, range.maximum, unit, gesture, inspector_);
    };
    chart_ = new EQChart({.select = [this](const Uuid& id) { selectBand(id); },
                          .reset = [this](const Uuid& id) { resetBand(id); },
                          .drag = [this](const Uuid& id, QPointF at, QSizeF size) { dragBand(id, at, size); },
                          .scroll = [this](double delta) { return scroll(delta); },
                          .gesture = gesture},
                         this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::four));
    auto* spectrumRow = new QHBoxLayout;
    auto* spectrumLabel = new QLabel(tr("Spektrumanalyse"), this);
    spectrumLabel->setFont(Theme::TypeScale::caption.font());
    spectrumRow->addWidget(spectrumLabel);
    spectrumRow->addWidget(spectrum_, 1);
    column->addLayout(spectrumRow);
    spectrum_->setTitles({tr("Vorher"), tr("Nachher")});
    connect(spectrum_, &EditorSegments::picked, this, [this](int index) { setAfter(index == 1); });
    column->addWidget(chart_);

    auto* bandRow = new QHBoxLayout;
    namePicker(bandPicker_, tr("EQ-Band"));
    bandRow->addWidget(bandPicker_, 1);
    bandRow->addWidget(add_);
    bandRow->addWidget(remove_);
    column->addLayout(bandRow);
    connect(bandPicker_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = bandPicker_->itemData(index);
        selectBand(id.isValid() ? Uuid::fromString(id.toString()) : std::nullopt);
    });
    connect(add_, &QAbstractButton::clicked, this, &AudioEQControls::addBand);
    connect(remove_, &QAbstractButton::clicked, this, &AudioEQControls::removeSelectedBand);

    auto* inspector = new QVBoxLayout(inspector_);
    inspector->setContentsMargins(0, 0, 0, 0);
    inspector->setSpacing(int(Theme::Space::four));
    auto* typeRow = new QHBoxLayout;
    auto* typeLabel = new QLabel(tr("Filtertyp"), inspector_);
    typeLabel->setFont(Theme::TypeScale::caption.font());
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(type_, 1);
    namePicker(type_, tr("Filtertyp"));
    for (const auto& [shape, name] : shapeNames())
        type_->addItem(tr(name), int(shape));
    inspector->addLayout(typeRow);
    connect(type_, &QComboBox::activated, this, [this](int index) {
        const auto shape = Shape(type_->itemData(index).toInt());
        editSelected([shape](Band& band) { band.type = shape; });
    });
    frequency_ = slider(tr("Frequenz"), &Band::frequency, QStringLiteral("Hz"));
    inspector->addWidget(frequency_);
    connect(frequency_, &SliderRow::valueEdited, this,
            [this](double value) { editSelected([value](Band& band) { band.frequency = value; }); });
    slope_ = new EditorSegments(tr("Flankensteilheit"), true, inspector_);
    slope_->setTitles({tr("12 dB/Okt."), tr("24 dB/Okt.")});
    inspector->addWidget(slope_);
    connect(slope_, &EditorSegments::picked, this,
            [this](int index) { editSelected([index](Band& band) { band.steep = index == 1; }); });
    gain_ = slider(tr("Verstärkung"), &Band::gain, QStringLiteral("dB"));
    inspector->addWidget(gain_);
    connect(gain_, &SliderRow::valueEdited, this,
            [this](double value) { editSelected([value](Band& band) { band.gain = value; }); });
    q_ = slider(tr("Güte (Q)"), &Band::q, QString());
    inspector->addWidget(q_);
    connect(q_, &SliderRow::valueEdited, this,
            [this](double value) { editSelected([value](Band& band) { band.q = value; }); });
    auto* reset = new BriskButton(tr("Band zurücksetzen"), BriskButton::Kind::Secondary, inspector_);
    inspector->addWidget(reset, 0, Qt::AlignLeft);
    connect(reset, &QAbstractButton::clicked, this, [this] {
        if (selected_)
            resetBand(*selected_);
    });
    column->addWidget(inspector_);
    connect(probe_, &EffectProbeTask::measured, this, &AudioEQControls::refresh);
    refresh();
}

const std::optional<AudioEffectAnalysis>& AudioEQControls::analysis() const { return probe_->analysis(); }

void AudioEQControls::sync(const EffectChartInputs& inputs)
{
    inputs_ = inputs;
    measure();
    refresh();
}

void AudioEQControls::measure()
{
    QList<AudioEffect> effects = inputs_.prefix;
    if (!after_ && !effects.isEmpty())
        effects.removeLast();
    probe_->update(inputs_.probe(effects));
}

void AudioEQControls::setAfter(bool after)
{
    after_ = after;
    measure();
    refresh();
}

void AudioEQControls::refresh()
{
    refreshing_ = true;
    const QList<Band> bands = read_().bands;
    const auto& analysis = probe_->analysis();
    chart_->show(bands, selected_, analysis ? analysis->rate : EQGeometry::curveRate,
                 analysis ? std::optional(analysis->spectrum) : std::nullopt);
    spectrum_->setSelectedIndex(after_ ? 1 : 0);
    // The picker's entries are rebuilt only when the bands themselves change,
    // not at every playhead step, so an open list stays as it is.
    const qsizetype shown = std::min(bands.size(), EQGeometry::maximumBands);
    QStringList ids;
    for (qsizetype i = 0; i < shown; ++i)
        ids.push_back(bands[i].id.toString());
    if (ids != pickerIDs_) {
        pickerIDs_ = ids;
        bandPicker_->clear();
        bandPicker_->addItem(tr("Band auswählen"));
        for (qsizetype i = 0; i < shown; ++i)
            bandPicker_->addItem(tr("Band %1").arg(i + 1), ids[i]);
    }
    const Band* band = selected_ ? EQGeometry::shownBand(bands, *selected_) : nullptr;
    bandPicker_->setCurrentIndex(band ? int(band - bands.data()) + 1 : 0);
    add_->setEnabled(bands.size() <= 7);
    remove_->setEnabled(selected_.has_value());
    inspector_->setVisible(band != nullptr);
    if (band) {
        type_->setCurrentIndex(type_->findData(int(band->type)));
        frequency_->setValue(band->frequency);
        const bool cut = band->type == Shape::lowCut || band->type == Shape::highCut;
        slope_->setVisible(cut);
        slope_->setSelectedIndex(band->steep ? 1 : 0);
        gain_->setVisible(!cut);
        gain_->setValue(band->gain);
        q_->setValue(band->q);
    }
    refreshing_ = false;
}

void AudioEQControls::writeBands(const std::optional<QList<Band>>& bands)
{
    if (!bands)
        return;
    Equalizer equalizer = read_();
    equalizer.bands = *bands;
    write_(equalizer);
}

void AudioEQControls::editSelected(const std::function<void(Band&)>& change)
{
    if (refreshing_ || !selected_)
        return;
    QList<Band> bands = read_().bands;
    for (Band& band : bands) {
        if (band.id == *selected_) {
            change(band);
            writeBands(bands);
            break;
        }
    }
    refresh();
}

void AudioEQControls::addBand()
{
    const auto bands = EQGeometry::added(read_().bands);
    if (!bands)
        return;
    writeBands(bands);
    selected_ = bands->back().id;
    refresh();
}

void AudioEQControls::removeSelectedBand()
{
    if (selected_) {
        QList<Band> bands = read_().bands;
        const Uuid id = *selected_;
        bands.removeIf([&](const Band& band) { return band.id == id; });
        writeBands(bands);
    }
    selected_.reset();
    refresh();
}

void AudioEQControls::selectBand(const std::optional<Uuid>& id)
{
    selected_ = id;
    refresh();
}

void AudioEQControls::resetBand(const Uuid& id)
{
    writeBands(EQGeometry::reset(read_().bands, id));
    refresh();
}

void AudioEQControls::dragBand(const Uuid& id, QPointF location, QSizeF size)
{
    selected_ = id;
    writeBands(EQGeometry::dragged(read_().bands, id, location, size));
    refresh();
}

bool AudioEQControls::scroll(double delta)
{
    const auto target = EQGeometry::scrollTarget(read_().bands, selected_);
    if (!target)
        return false;
    selected_ = target;
    writeBands(EQGeometry::scrolled(read_().bands, *target, delta));
    refresh();
    return true;
}

} // namespace vido

#include "moc_AudioEQControls.cpp"
