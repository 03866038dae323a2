#include "camera/ui/CameraInspector.h"

#include "camera/session/CameraEdits.h"
#include "camera/ui/CameraAnchorGrid.h"
#include "camera/ui/CameraSceneRow.h"
#include "camera/ui/CameraSettings.h"
#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/inspectors/SessionForm.h"
#include "commands/palette/PaletteFacet.h"
#include "export/session/ExportFacet.h"
#include "export/session/VariantEditing.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/SliderRow.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int progressSteps = 1000;

QVBoxLayout* groupContent(EditorMoreOptions* group)
{
    QVBoxLayout* content = group->contentLayout();
    content->setSpacing(int(Theme::Space::eight));
    return content;
}

} // namespace

void registerCameraTab(InspectorTabs& tabs)
{
    tabs.add(Inspector::camera, [](SessionFacet session, const InspectorContext& context) -> QWidget* {
        return new CameraInspector(session, context.parent);
    }, cameraSettings());
}

CameraInspector::CameraInspector(CameraFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    setObjectName(QStringLiteral("cameraInspector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    message_ = new QLabel(tr("Für dieses Video ist keine separate Kameraspur verfügbar."), this);
    message_->setWordWrap(true);
    setTextColor(message_, Theme::textSecondary);
    column->addWidget(message_);

    content_ = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(content_);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    const QList<InspectorSetting> more = cameraMoreSettings();
    const FormLayout layout{
        formRow(QStringLiteral("camera.visible")),
        formRow(QStringLiteral("camera.background")),
        formRow(QStringLiteral("camera.virtual.style")),
        formRow(QStringLiteral("camera.virtual.color")),
        formSlot(QStringLiteral("backdrop")),
        formSlot(QStringLiteral("matte")),
        formDivider(),
        formRow(QStringLiteral("camera.shape")),
        formRow(QStringLiteral("camera.size")),
        formSlot(QStringLiteral("anchor")),
        formMoreOptions(QStringLiteral("camera."), formRows(more)),
        formDivider(),
        formRow(QStringLiteral("camera.layout")),
        formSlot(QStringLiteral("sceneMenu")),
        formSlot(QStringLiteral("cutout")),
        formSlot(QStringLiteral("scenes")),
    };
    form_ = sessionForm(session_, cameraBackgroundSettings() + cameraBubbleSettings() + more + QList{cameraLayoutSetting()},
                        layout, content_);
    form_->setSpacing(int(Theme::Space::twelve));
    contentLayout->addWidget(form_);
    if (auto* size = qobject_cast<SliderRow*>(form_->control(QStringLiteral("camera.size"))))
        size->slider()->setAccessibleName(tr("Kameragröße"));

    // The virtual backdrop's own picture.
    backdrop_ = new QWidget;
    auto* backdrop = new QVBoxLayout(backdrop_);
    backdrop->setContentsMargins(0, 0, 0, 0);
    backdrop->setSpacing(int(Theme::Space::eight));
    auto* image = new BriskButton(QString(), BriskButton::Kind::Secondary, backdrop_);
    image->setSymbol(QStringLiteral("photo"));
    image_ = image;
    connect(image_, &QAbstractButton::clicked, this, [this] { session_.chooseCameraBackdropImage(); });
    backdrop->addWidget(image_, 0, Qt::AlignLeft);
    imageName_ = new MiddleElidedLabel(QString(), backdrop_);
    imageName_->setFont(Theme::TypeScale::caption.font());
    setTextColor(imageName_, Theme::textSecondary);
    backdrop->addWidget(imageName_);
    form_->slot(QStringLiteral("backdrop"))->addWidget(backdrop_);

    matteGroup_ = new EditorMoreOptions(session_, QStringLiteral("camera.matte."), tr("Freistellung verfeinern"));
    matteForm_ = sessionForm(session_, cameraMatteSettings());
    matteForm_->setSpacing(int(Theme::Space::eight));
    groupContent(matteGroup_)->addWidget(matteForm_);
    resetMatte_ = new BriskButton(tr("Kanten zurücksetzen"), BriskButton::Kind::Secondary);
    connect(resetMatte_, &QAbstractButton::clicked, this, [this] { resetMatte(session_); });
    groupContent(matteGroup_)->addWidget(resetMatte_, 0, Qt::AlignLeft);
    form_->slot(QStringLiteral("matte"))->addWidget(matteGroup_);

    grid_ = new CameraAnchorGrid([this](CameraAnchor anchor) {
        if (session_.project().camera)
            VariantEditing::variantCameraAnchor(session_, anchor);
        sync();
    });
    form_->slot(QStringLiteral("anchor"))->addWidget(new CommandAnchor(session_, QStringLiteral("camera.anchor"), grid_));

    auto* addScene = new BriskButton(tr("Layoutwechsel am Abspielkopf"), BriskButton::Kind::Secondary);
    addScene->setSymbol(QStringLiteral("plus"));
    sceneButton_ = addScene;
    sceneMenu_ = new QMenu(sceneButton_);
    for (const CameraLayout choice : allCases<CameraLayout>())
        connect(sceneMenu_->addAction(title(choice)), &QAction::triggered, this,
                [this, choice] { addSceneAtPlayhead(session_, choice); });
    connect(sceneButton_, &QAbstractButton::clicked, this,
            [this] { sceneMenu_->popup(sceneButton_->mapToGlobal(QPoint(0, sceneButton_->height()))); });
    form_->slot(QStringLiteral("sceneMenu"))->addWidget(sceneButton_, 0, Qt::AlignLeft);

    cutoutGroup_ = new EditorMoreOptions(session_, QStringLiteral("camera.cutout."), tr("Freisteller"));
    cutoutForm_ = sessionForm(session_, cameraCutoutSettings());
    cutoutForm_->setSpacing(int(Theme::Space::eight));
    groupContent(cutoutGroup_)->addWidget(cutoutForm_);
    form_->slot(QStringLiteral("cutout"))->addWidget(cutoutGroup_);
    progress_ = new QProgressBar;
    progress_->setRange(0, progressSteps);
    progress_->setFormat(tr("Freisteller wird vorbereitet"));
    progress_->setAccessibleName(progress_->format());
    form_->slot(QStringLiteral("cutout"))->addWidget(progress_);
    sceneLayout_ = form_->slot(QStringLiteral("scenes"));

    // A click on a group's title is the user's own choice; the palette's
    // target keeps a group open while it points inside.
    connect(matteGroup_->disclosure(), &QAbstractButton::clicked, this, [this](bool open) {
        showsMatte_ = open;
        sync();
    });
    connect(cutoutGroup_->disclosure(), &QAbstractButton::clicked, this, [this](bool open) {
        showsCutout_ = open;
        sync();
    });

    column->addWidget(content_);
    column->addStretch(1);

    const auto schedule = [this] { scheduler_.schedule(); };
    SessionFacet::onAnyChanged(session_, this, schedule, &CameraFacet::onProjectChanged,
                               &CameraFacet::onCameraAvailableChanged, &CameraFacet::onCameraMaskProgressChanged);
    ExportFacet(session_).onActiveExportAspectChanged(this, schedule);
    SessionFacet::onAnyChanged(PaletteFacet(session_), this, schedule, &PaletteFacet::onCommandTargetChanged,
                               &PaletteFacet::onMoreOptionsPulseChanged);
    sync();
}

QLabel* CameraInspector::imageName() const { return imageName_; }

void CameraInspector::sync()
{
    scheduler_.clear();
    const std::optional<CameraPlacement> camera = shownCamera(session_);
    message_->setVisible(!camera);
    content_->setVisible(camera.has_value());
    if (!camera)
        return;
    const bool visible = camera->visible;
    const VirtualCameraBackdrop backdrop = camera->virtualBackdrop.value_or(VirtualCameraBackdrop());
    const bool virtualBackground = camera->background == CameraPlacement::Background::virtual_;
    const bool hasImage = backdrop.image.has_value();

    form_->sync();
    if (auto* styles = qobject_cast<QComboBox*>(form_->control(QStringLiteral("camera.virtual.style"))))
        if (auto* list = qobject_cast<QListView*>(styles->view()))
            list->setRowHidden(int(VirtualCameraBackdrop::Style::image), !hasImage);
    backdrop_->setVisible(virtualBackground);
    backdrop_->setEnabled(visible);
    image_->setText(hasImage ? tr("Bild ersetzen …") : tr("Eigenes Bild öffnen …"));
    imageName_->setFullText(backdrop.imageName.value_or(QString()));
    imageName_->setVisible(backdrop.style == VirtualCameraBackdrop::Style::image && backdrop.imageName);

    const std::optional<QString> target = PaletteFacet(session_).commandTarget();
    matteGroup_->setVisible(shownCameraUsesMatte(session_));
    matteGroup_->setEnabled(visible);
    matteGroup_->setExpanded(showsMatte_ || moreOptionsOpensFor(target, matteGroup_->prefix()));
    matteForm_->sync();

    grid_->setSelected(VariantEditing::variantCameraAnchor(session_));
    grid_->setEnabled(visible);

    const bool cutout = camera->usesCutout();
    cutoutGroup_->setVisible(cutout);
    cutoutGroup_->setExpanded(showsCutout_ || moreOptionsOpensFor(target, cutoutGroup_->prefix()));
    cutoutForm_->sync();
    const std::optional<double> progress = session_.cameraMaskProgress();
    progress_->setVisible(cutout && progress.has_value());
    progress_->setValue(int(std::lround(std::clamp(progress.value_or(0), 0.0, 1.0) * progressSteps)));

    syncScenes();
}

void CameraInspector::syncScenes()
{
    const QList<CameraScene> scenes = sortedScenes(session_.variantProject().camera);
    bool same = scenes.size() == rows_.size();
    for (qsizetype i = 0; same && i < scenes.size(); ++i)
        same = rows_[i]->scene() == scenes[i].id;
    if (!same) {
        for (CameraSceneRow* row : rows_)
            delete row;
        rows_.clear();
        for (const CameraScene& scene : scenes) {
            rows_.append(new CameraSceneRow(session_, scene.id, rows_.isEmpty()));
            sceneLayout_->addWidget(rows_.last());
        }
    }
    for (qsizetype i = 0; i < scenes.size(); ++i)
        rows_[i]->sync(scenes[i]);
}

} // namespace vido

#include "moc_CameraInspector.cpp"
