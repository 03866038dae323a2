#include "audio/effects/AudioEffectsPanel.h"

#include "audio/effects/AudioEffectRow.h"
#include "audio/effects/EffectPresetNameSheet.h"
#include "audio/effects/core/EffectAnalysisSource.h"
#include "audio/effects/core/EffectPresetList.h"
#include "audio/workshop/AudioLegacyFlowControl.h"
#include "audio/workshop/AudioMaterialControls.h"
#include "audio/workshop/AudioNormalizationControls.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/MenuTitle.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

// A menu button whose entries are made when it opens.
QToolButton* menuButton(const QString& text, QWidget* parent, std::function<void(QMenu*)> fill)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAccessibleName(text);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    auto* menu = new QMenu(button);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, fill = std::move(fill)] {
        menu->clear();
        fill(menu);
    });
    button->setMenu(menu);
    return button;
}

class PanelBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::raised);
        painter.drawRoundedRect(QRectF(rect()), Theme::Workshop::rowSpacing, Theme::Workshop::rowSpacing);
    }
};

} // namespace

AudioEffectsPanel::AudioEffectsPanel(AudioWorkshopModel& model, SettingsStore& presets, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , store_(presets)
    , lease_(new EffectAnalysisLease(this))
    , add_(nullptr)
    , picker_(new EditorSegments(tr("Effektkette"), true, this))
    , presets_(nullptr)
    , copy_(nullptr)
    , scroll_(new QScrollArea(this))
    , list_(nullptr)
{
    setFixedWidth(int(Theme::Workshop::panelWidth));
    // A dark tool panel, whatever the surrounding palette.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::raised);
    palette.setColor(QPalette::WindowText, Theme::textPrimary);
    palette.setColor(QPalette::Text, Theme::textPrimary);
    palette.setColor(QPalette::ButtonText, Theme::textPrimary);
    palette.setColor(QPalette::Base, Theme::canvas);
    palette.setColor(QPalette::Button, Theme::raised);
    setPalette(palette);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new PanelBackground(this);
    outer->addWidget(background);
    auto* column = new QVBoxLayout(background);
    const int ten = int(Theme::Space::ten);
    column->setContentsMargins(ten, ten, ten, ten);
    column->setSpacing(ten);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(tr("Effekte"), background);
    title->setFont(Theme::TypeScale::headline.font());
    header->addWidget(title);
    header->addStretch(1);
    add_ = menuButton(tr("Effekt hinzufügen"), background, [this](QMenu* menu) { menu->addActions(addMenuActions(menu)); });
    add_->setIcon(symbolIcon(QStringLiteral("plus"), Theme::textPrimary));
    add_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->addWidget(add_);
    column->addLayout(header);

    picker_->setAccessibleName(tr("Effektkette"));
    column->addWidget(picker_);
    connect(picker_, &EditorSegments::picked, this, [this](int index) { setMaster(index == 1); });

    auto* menus = new QHBoxLayout;
    menus->addStretch(1);
    presets_ = menuButton(tr("Effektvorgaben"), background, [this](QMenu* menu) { presetMenuActions(menu); });
    menus->addWidget(presets_);
    copy_ = menuButton(tr("Kette kopieren"), background, [this](QMenu* menu) { menu->addActions(copyMenuActions(menu)); });
    menus->addWidget(copy_);
    menus->addStretch(1);
    column->addLayout(menus);

    auto* content = new QWidget(scroll_);
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(ten);
    list_->addStretch(1);
    scroll_->setWidget(content);
    scroll_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(scroll_, 1);
    scroll_->viewport()->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &AudioEffectsPanel::makeEditorsInView);

    const AudioFacet session = editor();
    session.onProjectChanged(this, [this] { sync(); });
    session.onPositionChanged(this, [this] { sync(); });
    connect(&model_, &AudioWorkshopModel::changed, this, &AudioEffectsPanel::sync);
    connect(&model_, &AudioWorkshopModel::tracksChanged, this, &AudioEffectsPanel::sync);
    connect(lease_, &EffectAnalysisLease::leaseChanged, this, &AudioEffectsPanel::sync);
    sync();
}

AudioEffectsPanel::~AudioEffectsPanel() = default;

QString AudioEffectsPanel::kindName(AudioEffect::Kind kind)
{
    return std::visit([](const auto& record) -> QString {
        if constexpr (requires { record.title; })
            return tr(record.title);
        else
            return {};
    }, AudioEffect(kind).parameters);
}

AudioFacet AudioEffectsPanel::editor() const { return model_.session(); }

std::optional<WorkshopTrack> AudioEffectsPanel::track() const { return model_.activeTrack(); }

EffectChainTarget AudioEffectsPanel::target() const
{
    const std::optional<WorkshopTrack> shown = track();
    return {master_, shown ? std::optional(shown->id) : std::nullopt};
}

void AudioEffectsPanel::setMaster(bool master)
{
    master_ = master;
    sync();
}

QList<AudioEffect> AudioEffectsPanel::effects() const { return target().effects(editor().project()); }

void AudioEffectsPanel::setEffects(const QList<AudioEffect>& chain) { target().setEffects(editor(), chain); }

void AudioEffectsPanel::addEffect(AudioEffect::Kind kind)
{
    if (!master_ && !track())
        return;
    setEffects(EffectChain::added(effects(), kind));
}

void AudioEffectsPanel::moveEffect(const Uuid& id, qsizetype to)
{
    if (const auto chain = EffectChain::moved(effects(), id, to))
        setEffects(*chain);
}

bool AudioEffectsPanel::acceptDrop(const QString& text, qsizetype row)
{
    const QList<AudioEffect> chain = effects();
    const std::optional<Uuid> id = Uuid::fromString(QStringView(text).trimmed());
    if (!id || EffectChain::indexOf(chain, *id) < 0)
        return false;
    if (const auto moved = EffectChain::dropped(chain, text, row))
        setEffects(*moved);
    return true;
}

void AudioEffectsPanel::removeEffect(const Uuid& id) { setEffects(EffectChain::removed(effects(), id)); }

void AudioEffectsPanel::setBypass(const Uuid& id, bool bypass)
{
    if (const auto chain = EffectChain::withBypass(effects(), id, bypass))
        setEffects(*chain);
    else
        sync(); // the switch shows the row's copy again
}

void AudioEffectsPanel::setParameters(const Uuid& id, const AudioEffect::Parameters& parameters)
{
    if (const auto chain = EffectChain::withParameters(effects(), id, parameters))
        setEffects(*chain);
}

void AudioEffectsPanel::copyChain(const QString& track)
{
    EffectChainTarget{false, track}.setEffects(editor(), EffectChain::copies(effects()));
}

void AudioEffectsPanel::copyChainToMaster() { EffectChainTarget{true, {}}.setEffects(editor(), EffectChain::copies(effects())); }

QList<AudioEffectPreset> AudioEffectsPanel::userPresets() const { return AudioEffectPresets::read(store_).presets; }

void AudioEffectsPanel::applyPreset(const AudioEffectPreset& preset)
{
    if (!master_ && !track())
        return;
    setEffects(preset.freshEffects());
}

EffectPresetNameSheet* AudioEffectsPanel::openNameSheet(const std::optional<AudioEffectPreset>& preset)
{
    delete sheet_;
    auto* sheet = new EffectPresetNameSheet(preset ? preset->name : QString(), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    const std::optional<Uuid> renamed = preset ? std::optional(preset->id) : std::nullopt;
    connect(sheet, &QDialog::accepted, this, [this, sheet, renamed] {
        EffectPresetList::save(store_, renamed, sheet->name(), effects());
    });
    sheet_ = sheet;
    sheet->open();
    return sheet;
}

void AudioEffectsPanel::deletePreset(const AudioEffectPreset& preset) { EffectPresetList::remove(store_, preset.id); }

QList<QAction*> AudioEffectsPanel::addMenuActions(QObject* parent)
{
    QList<QAction*> actions;
    for (int kind = 0; kind < int(AudioEffect::kindCount); ++kind) {
        auto* action = new QAction(kindName(AudioEffect::Kind(kind)), parent);
        connect(action, &QAction::triggered, this, [this, kind] { addEffect(AudioEffect::Kind(kind)); });
        actions.push_back(action);
    }
    return actions;
}

QList<QAction*> AudioEffectsPanel::presetMenuActions(QMenu* menu)
{
    for (const AudioEffectPreset& preset : AudioEffectPresets::builtIn())
        menu->addAction(menuTitle(preset.name), this, [this, preset] { applyPreset(preset); });
    menu->addSeparator();
    for (const AudioEffectPreset& preset : userPresets()) {
        QMenu* own = menu->addMenu(menuTitle(preset.name));
        own->addAction(tr("Anwenden"), this, [this, preset] { applyPreset(preset); });
        own->addAction(tr("Umbenennen …"), this, [this, preset] { openNameSheet(preset); });
        own->addAction(tr("Löschen"), this, [this, preset] { deletePreset(preset); });
    }
    QAction* save = menu->addAction(tr("Effektkette als Vorgabe sichern …"), this, [this] { openNameSheet(std::nullopt); });
    save->setEnabled(!effects().isEmpty());
    return menu->actions();
}

QList<QAction*> AudioEffectsPanel::copyMenuActions(QObject* parent)
{
    QList<QAction*> actions;
    const std::optional<WorkshopTrack> shown = track();
    for (const WorkshopTrack& other : model_.tracks()) {
        if (!master_ && shown && other.id == shown->id)
            continue;
        auto* action = new QAction(menuTitle(other.title), parent);
        connect(action, &QAction::triggered, this, [this, id = other.id] { copyChain(id); });
        actions.push_back(action);
    }
    if (!master_) {
        auto* action = new QAction(tr("Master"), parent);
        connect(action, &QAction::triggered, this, &AudioEffectsPanel::copyChainToMaster);
        actions.push_back(action);
    }
    return actions;
}

QList<AudioEffectRow*> AudioEffectsPanel::rows() const
{
    QList<AudioEffectRow*> list;
    for (const AudioEffect& effect : effects()) {
        if (const auto found = rows_.find(effect.id); found != rows_.end() && !list.contains(found->second))
            list.push_back(found->second);
    }
    return list;
}

void AudioEffectsPanel::sync()
{
    const std::optional<WorkshopTrack> shown = track();
    const QList<AudioEffect> chain = effects();
    picker_->setTitles({shown ? shown->title : tr("Spur"), tr("Master")});
    picker_->setSelectedIndex(master_ ? 1 : 0);
    add_->setEnabled(master_ || shown.has_value());
    copy_->setEnabled(!chain.isEmpty());
    lease_->setSource(EffectAnalysisSource::make(master_, chain, editor().url(), shown, editor().project()));

    syncSection(shown);

    EffectChartInputs inputs;
    inputs.editor = editor();
    if (master_) {
        inputs.time = model_.playheadOutput();
        inputs.noiseRange = model_.selection();
    } else if (shown) {
        inputs.track = shown->id;
        inputs.lease = lease_->lease();
        inputs.time = model_.laneTiming(*shown).materialTime(model_.playheadOutput());
        inputs.noiseTrack = shown;
        inputs.noiseRange = model_.materialSelection(*shown);
    }
    // Rows by identifier: a moved effect keeps its row and its editor's state.
    std::map<Uuid, AudioEffectRow*> kept;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const AudioEffect& effect = chain[i];
        if (kept.count(effect.id))
            continue; // a doubled identifier shows once
        AudioEffectRow* row = nullptr;
        if (const auto found = rows_.find(effect.id); found != rows_.end()) {
            row = found->second;
            rows_.erase(found);
        } else {
            row = new AudioEffectRow(*this, effect, scroll_->widget());
        }
        // Moved only when out of place: re-inserting relays out the whole list.
        if (const int wanted = int(kept.size()) + 1; list_->indexOf(row) != wanted)
            list_->insertWidget(wanted, row);
        kept.emplace(effect.id, row);
        inputs.prefix = chain.mid(0, i + 1);
        row->sync(effect, i, chain.size(), inputs);
    }
    for (const auto& [id, row] : rows_)
        row->deleteLater();
    for (const auto& [id, row] : rows_)
        row->hide();
    rows_ = std::move(kept);
    makeEditorsInView();
}

void AudioEffectsPanel::syncSection(const std::optional<WorkshopTrack>& shown)
{
    const std::optional<QString> key = master_ ? std::optional(QStringLiteral("master"))
                                               : shown ? std::optional(QStringLiteral("track:") + shown->id) : std::nullopt;
    if (key != sectionKey_ || !section_) {
        sectionKey_ = key;
        // Later: the change may come from a control inside the old section.
        if (section_) {
            list_->removeWidget(section_);
            section_->hide();
            section_->deleteLater();
        }
        normalization_ = nullptr;
        legacyFlow_ = nullptr;
        roomAndSync_ = nullptr;
        material_ = nullptr;
        section_ = new QWidget(scroll_->widget());
        auto* column = new QVBoxLayout(section_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(int(Theme::Space::six));
        list_->insertWidget(0, section_);
        if (master_) {
            normalization_ = new AudioNormalizationControls(editor(), section_);
            column->addWidget(normalization_);
        } else if (shown) {
            legacyFlow_ = new AudioLegacyFlowControl(editor(), shown->id, section_);
            column->addWidget(legacyFlow_);
            roomAndSync_ = new QToolButton(section_);
            roomAndSync_->setText(tr("Raumton und Sync"));
            roomAndSync_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            roomAndSync_->setArrowType(Qt::RightArrow);
            roomAndSync_->setCheckable(true);
            roomAndSync_->setAutoRaise(true);
            column->addWidget(roomAndSync_);
            // Made afresh for every track: its reference and running work start empty.
            material_ = new AudioMaterialControls(editor(), *shown, model_.tracks(), model_.materialSelection(*shown), section_);
            material_->hide();
            column->addWidget(material_);
            connect(roomAndSync_, &QToolButton::toggled, material_, [button = roomAndSync_, material = material_](bool open) {
                button->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
                material->setVisible(open);
            });
        }
        section_->setVisible(key.has_value());
    }
    if (material_ && shown)
        material_->setInputs(model_.tracks(), model_.materialSelection(*shown));
}

bool AudioEffectsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        makeEditorsInView();
    return QWidget::eventFilter(watched, event);
}

void AudioEffectsPanel::makeEditorsInView()
{
    // Rows laid out by their wanted heights: an editor made above grows its
    // row and may push later rows out of view.
    const int top = scroll_->verticalScrollBar()->value();
    const int bottom = top + scroll_->viewport()->height();
    const int spacing = list_->spacing();
    int y = section_ && section_->isVisibleTo(scroll_->widget()) ? section_->sizeHint().height() + spacing : 0;
    for (AudioEffectRow* row : rows()) {
        if (y >= bottom)
            break;
        if (y + row->sizeHint().height() > top)
            row->makeEditor();
        y += row->sizeHint().height() + spacing;
    }
}

} // namespace vido

#include "moc_AudioEffectsPanel.cpp"
