#include "annotations/ui/StepMarkerRangeDialog.h"

#include "annotations/session/AnnotationSession.h"
#include "editor/inspectors/types/EditorTime.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

StepMarkerRangeDialog::StepMarkerRangeDialog(AnnotationFacet session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(int(Theme::Annotation::inspectorWidth));
    setWindowTitle(tr("Schritt-Marker aus einem Bereich …"));

    const CursorTiming timing = annotationTiming(session_);
    range_ = initialStepMarkerRange(timing, session_.position());
    const double length = std::max(timing.duration(), 0.001);

    auto* column = new QVBoxLayout(this);
    const int padding = int(Theme::Space::sixteen);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(int(Theme::Space::ten));
    auto* heading = new QLabel(tr("Schritt-Marker aus einem Bereich …"), this);
    heading->setFont(Theme::TypeScale::headline.font());
    column->addWidget(heading);

    const auto slider = [&](QLabel*& label, DoubleSlider*& control, double OutputRange::*end, const QString& name) {
        label = new QLabel(this);
        control = new DoubleSlider(this);
        control->setRange(0, length);
        control->setAccessibleName(name);
        control->setValueText(formatEditorTime);
        connect(control, &DoubleSlider::valueEdited, this, [this, end](double value) {
            range_.*end = value;
            sync();
        });
        column->addWidget(label);
        column->addWidget(control);
    };
    slider(startLabel_, start_, &OutputRange::lower, tr("Anfang"));
    slider(endLabel_, end_, &OutputRange::upper, tr("Ende"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("Abbrechen"), this);
    create_ = new QPushButton(tr("Erzeugen"), this);
    create_->setDefault(true);
    create_->setAutoDefault(true);
    // Its range is of the movie it was opened on.
    session_.onUrlChanged(this, [this] { reject(); });
    buttons->addWidget(cancel);
    buttons->addWidget(create_);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(create_, &QPushButton::clicked, this, &StepMarkerRangeDialog::create);
    sync();
}

void StepMarkerRangeDialog::sync()
{
    start_->setValue(range_.lower);
    end_->setValue(range_.upper);
    startLabel_->setText(tr("Anfang ") + formatEditorTime(range_.lower));
    endLabel_->setText(tr("Ende ") + formatEditorTime(range_.upper));
    create_->setEnabled(canCreateStepMarkers(range_));
}

void StepMarkerRangeDialog::create()
{
    if (canCreateStepMarkers(range_))
        addStepMarkers(session_, range_);
    accept();
}

} // namespace vido

#include "moc_StepMarkerRangeDialog.cpp"
