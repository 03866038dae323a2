#pragma once

#include "camera/session/FramingFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace vido {

class BackdropTile;
class CropInspector;
class InspectorForm;

class InspectorTabs;

// Registers the image tab and its settings; the tab lives here, beside the
// framing's part.
void registerFramingTab(InspectorTabs& tabs);

// The image tab: backdrop, padding, corners and shadow of the output
// framing, look presets, the previewed variant, and in "Mehr Optionen" the
// crop, aspect, device frame and logo. While the crop placement runs it
// shows only the crop inspector.
class ImageInspector final : public QWidget {
    Q_OBJECT
public:
    explicit ImageInspector(FramingFacet editor, QWidget* parent = nullptr);

    void sync();

    QWidget* framingBlock() const { return framing_; }
    CropInspector* placingCrop() const { return placingCrop_; }
    CropInspector* idleCrop() const { return idleCrop_; }
    QList<BackdropTile*> tiles() const { return tiles_; }
    QLabel* backdropTitle() const { return backdropTitle_; }
    QList<InspectorForm*> forms() const { return forms_; }
    QAbstractButton* projectFormatButton() const { return projectFormat_; }
    QAbstractButton* resetVariantButton() const { return resetVariant_; }
    QAbstractButton* removeLogoButton() const { return removeLogo_; }

private:
    FramingFacet editor_;
    SyncScheduler scheduler_;
    CropInspector* placingCrop_;
    QWidget* framing_;
    QLabel* backdropTitle_;
    QList<BackdropTile*> tiles_;
    QList<InspectorForm*> forms_;
    QAbstractButton* projectFormat_;
    QAbstractButton* resetVariant_;
    CropInspector* idleCrop_;
    QAbstractButton* removeLogo_;
};

} // namespace vido
