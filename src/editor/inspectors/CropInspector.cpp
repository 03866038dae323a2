#include "editor/inspectors/CropInspector.h"

#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/core/CropResolutionNote.h"
#include "export/session/ExportFacet.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

bool cropPlacing(const CropFacet& editor)
{
    return editor.placement() && editor.placement()->kind == Placement::Kind::crop;
}

} // namespace

CropInspector::CropInspector(CropFacet editor, QWidget* parent, bool anchored)
    : QWidget(parent)
    , editor_(editor)
    , scheduler_(this, [this] { sync(); })
{
    const auto anchor = [this, anchored](const QString& identifier, QWidget* control, QWidget* owner) -> QWidget* {
        return anchored ? new CommandAnchor(editor_, identifier, control, owner) : control;
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(7);

    placing_ = new QWidget(this);
    auto* placingLayout = new QVBoxLayout(placing_);
    placingLayout->setContentsMargins(0, 0, 0, 0);
    placingLayout->setSpacing(7);
    format_ = new QComboBox(placing_);
    namePicker(format_, tr("Zuschnittformat"));
    for (const CropPreset preset : allCropPresets())
        format_->addItem(cropPresetTitle(preset), int(preset));
    connect(format_, &QComboBox::activated, this,
            [this](int index) { chooseCropPreset(editor_, CropPreset(format_->itemData(index).toInt())); });
    placingLayout->addWidget(anchor(QStringLiteral("framing.crop.format"), format_, placing_));

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    const std::array<std::pair<QString, QString>, 4> labels{{
        {tr("X"), QStringLiteral("framing.crop.x")},
        {tr("Y"), QStringLiteral("framing.crop.y")},
        {tr("Breite"), QStringLiteral("framing.crop.width")},
        {tr("Höhe"), QStringLiteral("framing.crop.height")},
    }};
    const QFont digits = Theme::TypeScale::mono.font();
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(placing_);
        edit->setPlaceholderText(labels[size_t(i)].first);
        edit->setAccessibleName(labels[size_t(i)].first);
        edit->setFont(digits);
        edit->setMinimumWidth(45);
        fields_[size_t(i)] = edit;
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { commitField(CropField(i)); });
        // Return commits the typed value first, then applies the draft.
        connect(edit, &QLineEdit::returnPressed, this, [this, i] {
            commitField(CropField(i));
            applyCropDraft(editor_);
        });
        edit->installEventFilter(this);
        auto* cell = new QWidget(placing_);
        auto* cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(4);
        cellLayout->addWidget(new QLabel(labels[size_t(i)].first, cell));
        cellLayout->addWidget(anchor(labels[size_t(i)].second, edit, cell), 1);
        grid->addWidget(cell, i / 2, i % 2);
    }
    placingLayout->addLayout(grid);
    auto* apply = new BriskButton(tr("Zuschnitt übernehmen"), BriskButton::Kind::Secondary, placing_);
    connect(apply, &QAbstractButton::clicked, this, [this] { applyCropDraft(editor_); });
    placingLayout->addWidget(apply, 0, Qt::AlignLeft);
    layout->addWidget(placing_);

    begin_ = new BriskButton(tr("Zuschneiden …"), BriskButton::Kind::Secondary, this);
    connect(begin_, &QAbstractButton::clicked, this, [this] { editor_.beginPlacement(Placement::crop()); });
    layout->addWidget(begin_, 0, Qt::AlignLeft);

    reset_ = new BriskButton(tr("Zurücksetzen"), BriskButton::Kind::Secondary, this);
    connect(reset_, &QAbstractButton::clicked, this, [this] { resetCrop(editor_); });
    layout->addWidget(reset_, 0, Qt::AlignLeft);

    auto* notes = new QVBoxLayout;
    notes->setSpacing(2);
    note_ = new QLabel(this);
    note_->setFont(digits);
    note_->setWordWrap(true);
    warning_ = wrappedLabel(CropResolutionNote::upscaleWarning(), Theme::TypeScale::caption, Theme::warning, this);
    notes->addWidget(note_);
    notes->addWidget(warning_);
    layout->addLayout(notes);

    const auto schedule = [this] { scheduler_.schedule(); };
    SessionFacet::onAnyChanged(editor_, this, schedule, &CropFacet::onPlacementChanged, &CropFacet::onCropDraftChanged,
                               &CropFacet::onCropPresetChanged, &CropFacet::onProjectChanged,
                               &CropFacet::onVideoSizeChanged);
    ExportFacet(editor_).onActiveExportAspectChanged(this, schedule);
    ExportFacet(editor_).onExportSettingsChanged(this, schedule);
    ExportFacet(editor_).onVariantConfigurationsChanged(this, schedule);
    sync();
}

// The placement bar's window-wide Return would apply the draft before the
// field commits: in a field, Return is the field's own.
bool CropInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && std::find(fields_.cbegin(), fields_.cend(), watched) != fields_.cend()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CropInspector::commitField(CropField field)
{
    QLineEdit* edit = fields_[size_t(field)];
    if (!edit->isModified())
        return;
    edit->setModified(false);
    bool ok = false;
    const double value = QLocale().toDouble(edit->text(), &ok);
    if (ok)
        commitCropField(editor_, field, std::round(value));
    sync();
}

void CropInspector::sync()
{
    scheduler_.clear();
    const QSignalBlocker blockFormat(format_);
    const bool placing = cropPlacing(editor_);
    placing_->setVisible(placing);
    begin_->setVisible(!placing);
    if (placing) {
        format_->setCurrentIndex(format_->findData(int(editor_.cropPreset())));
        const QRectF pixels = cropDraftPixels(editor_);
        for (int i = 0; i < 4; ++i) {
            QLineEdit* edit = fields_[size_t(i)];
            // A value being typed stays until it is committed.
            if (edit->hasFocus() && edit->isModified())
                continue;
            const QSignalBlocker blockField(edit);
            edit->setText(QLocale().toString(qlonglong(std::round(cropFieldValue(pixels, CropField(i))))));
        }
    }
    const bool cropped = placing || editor_.project().sourceCrop.has_value();
    reset_->setVisible(cropped);
    note_->setVisible(cropped);
    const CropResolutionNote note = cropped ? cropResolutionNote(editor_) : CropResolutionNote();
    note_->setText(note.text());
    warning_->setVisible(cropped && note.upscaled);
}

} // namespace vido

#include "moc_CropInspector.cpp"
