#pragma once

#include "audio/effects/EffectChartInputs.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QAbstractButton;

namespace vido {

class AudioEffectSlider;
class EQChart;
class EditorSegments;
class EffectProbeTask;

// The editor of one equaliser: spectrum before or after it, the chart with
// its draggable bands, the band row and the selected band's inspector.
// Every change is written whole through `write`.
class AudioEQControls : public QWidget {
    Q_OBJECT
public:
    using Equalizer = AudioEffect::Equalizer;

    AudioEQControls(AudioFacet editor, std::function<Equalizer()> read, std::function<void(const Equalizer&)> write,
                    QWidget* parent = nullptr);

    void sync(const EffectChartInputs& inputs);

    // The view's actions.
    void addBand();
    void removeSelectedBand();
    void selectBand(const std::optional<Uuid>& id);
    void resetBand(const Uuid& id);
    void dragBand(const Uuid& id, QPointF location, QSizeF size);
    bool scroll(double delta);
    void setAfter(bool after);

    const std::optional<Uuid>& selected() const { return selected_; }
    bool after() const { return after_; }
    EQChart* chart() const { return chart_; }
    QComboBox* bandPicker() const { return bandPicker_; }
    QAbstractButton* addButton() const { return add_; }
    QAbstractButton* removeButton() const { return remove_; }
    QWidget* inspector() const { return inspector_; }
    const std::optional<AudioEffectAnalysis>& analysis() const;

private:
    void writeBands(const std::optional<QList<Equalizer::Band>>& bands);
    void editSelected(const std::function<void(Equalizer::Band&)>& change);
    void refresh();
    void measure();

    AudioFacet editor_;
    std::function<Equalizer()> read_;
    std::function<void(const Equalizer&)> write_;
    EffectChartInputs inputs_;
    std::optional<Uuid> selected_;
    bool after_ = true;
    EffectProbeTask* probe_;
    EditorSegments* spectrum_;
    EQChart* chart_;
    QComboBox* bandPicker_;
    QAbstractButton* add_;
    QAbstractButton* remove_;
    QWidget* inspector_;
    QComboBox* type_;
    AudioEffectSlider* frequency_;
    EditorSegments* slope_;
    AudioEffectSlider* gain_;
    AudioEffectSlider* q_;
    QStringList pickerIDs_;
    bool refreshing_ = false;
};

} // namespace vido
