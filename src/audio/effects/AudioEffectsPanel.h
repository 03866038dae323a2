#pragma once

#include "audio/effects/core/EffectChain.h"
#include "audio/engine/mix/AudioEffectPreset.h"
#include "audio/workshop/edits/AudioFacet.h"

#include <QPointer>
#include <QWidget>
#include <map>

class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace vido {

class AudioEffectRow;
class AudioLegacyFlowControl;
class AudioMaterialControls;
class AudioNormalizationControls;
class AudioWorkshopModel;
class EditorSegments;
class EffectAnalysisLease;
class EffectPresetNameSheet;
class SettingsStore;
struct WorkshopTrack;

// The workshop's "Effekte" panel: the chain of the active track or of the
// master, built, reordered, bypassed, tuned, copied and saved as presets.
// Holds no copy of the chain: it reads the project on every change and
// writes whole chains through the session.
class AudioEffectsPanel : public QWidget {
    Q_OBJECT
public:
    AudioEffectsPanel(AudioWorkshopModel& model, SettingsStore& presets, QWidget* parent = nullptr);
    ~AudioEffectsPanel() override;

    static QString kindName(AudioEffect::Kind kind);

    AudioFacet editor() const;
    bool master() const { return target().master; }
    void setMaster(bool master);
    EffectChainTarget target() const;
    QList<AudioEffect> effects() const;
    void setEffects(const QList<AudioEffect>& chain);

    // Row operations; each writes the whole chain.
    void addEffect(AudioEffect::Kind kind);
    void moveEffect(const Uuid& id, qsizetype to);
    bool acceptDrop(const QString& text, qsizetype row);
    void removeEffect(const Uuid& id);
    void setBypass(const Uuid& id, bool bypass);
    void setParameters(const Uuid& id, const AudioEffect::Parameters& parameters);
    void copyChain(const QString& track);
    void copyChainToMaster();

    // Presets.
    QList<AudioEffectPreset> userPresets() const;
    void applyPreset(const AudioEffectPreset& preset);
    // Opens the name sheet: for a new preset, or to rename `preset`.
    EffectPresetNameSheet* openNameSheet(const std::optional<AudioEffectPreset>& preset);
    void deletePreset(const AudioEffectPreset& preset);

    // The menus, built anew each time they open.
    QList<QAction*> addMenuActions(QObject* parent);
    QList<QAction*> presetMenuActions(QMenu* menu);
    QList<QAction*> copyMenuActions(QObject* parent);

    QToolButton* addButton() const { return add_; }
    QToolButton* presetButton() const { return presets_; }
    QToolButton* copyButton() const { return copy_; }
    EditorSegments* chainPicker() const { return picker_; }
    QList<AudioEffectRow*> rows() const;
    const EffectAnalysisLease& analysis() const { return *lease_; }
    // The section above the rows: the normalisation for the master; for a
    // track its signal flow and "Raumton und Sync" (collapsed at first).
    AudioNormalizationControls* normalizationControls() const { return normalization_; }
    AudioLegacyFlowControl* legacyFlowControl() const { return legacyFlow_; }
    QToolButton* roomAndSyncToggle() const { return roomAndSync_; }
    AudioMaterialControls* materialControls() const { return material_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void syncSection(const std::optional<WorkshopTrack>& shown);
    // Rows get their editors once they come into view.
    void makeEditorsInView();
    std::optional<WorkshopTrack> track() const;

    AudioWorkshopModel& model_;
    SettingsStore& store_;
    bool master_ = false;
    EffectAnalysisLease* lease_;
    QToolButton* add_;
    EditorSegments* picker_;
    QToolButton* presets_;
    QToolButton* copy_;
    QScrollArea* scroll_;
    QVBoxLayout* list_;
    std::map<Uuid, AudioEffectRow*> rows_;
    QWidget* section_ = nullptr;
    std::optional<QString> sectionKey_;
    // Children of the section, or none.
    AudioNormalizationControls* normalization_ = nullptr;
    AudioLegacyFlowControl* legacyFlow_ = nullptr;
    QToolButton* roomAndSync_ = nullptr;
    AudioMaterialControls* material_ = nullptr;
    QPointer<EffectPresetNameSheet> sheet_;
};

} // namespace vido
