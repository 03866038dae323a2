#pragma once

#include "annotations/session/AnnotationFacet.h"
#include "annotations/types/Annotation.h"
#include "ui/kit/SyncScheduler.h"

#include <QScrollArea>
#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QHBoxLayout;

namespace vido {

class ColourWell;
class InspectorForm;

// The panel that edits the selected annotations: the first one's values are
// shown, a change is written to all of them. Fixed at 320 × 515, scrolling.
class AnnotationInspector : public QScrollArea {
    Q_OBJECT
public:
    explicit AnnotationInspector(AnnotationFacet session, QWidget* parent = nullptr);
    ~AnnotationInspector() override;

    // Runs the pending update now.
    void sync();
    QLabel* title() const { return title_; }
    QList<QAbstractButton*> swatches() const { return swatches_; }
    ColourWell* customColour() const { return well_; }
    QLineEdit* textField() const { return text_; }
    QLineEdit* fontField() const { return font_; }
    QList<InspectorForm*> forms() const { return forms_; }

private:
    QLineEdit* field(const QString& label, QWidget* page, QWidget*& row);
    void typed(const std::function<void(Annotation&)>& change);
    void endTyping();
    void syncSwatches();

    AnnotationFacet session_;
    SyncScheduler scheduler_;
    QWidget* page_ = nullptr;
    QLabel* title_ = nullptr;
    QList<InspectorForm*> forms_;
    QHBoxLayout* colourRow_ = nullptr;
    QList<QAbstractButton*> swatches_;
    QList<quint32> swatchColours_;
    ColourWell* well_ = nullptr;
    QWidget* textRow_ = nullptr;
    QWidget* fontRow_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLineEdit* font_ = nullptr;
    bool typing_ = false;
};

} // namespace vido
