#include "annotations/ui/AnnotationInspector.h"

#include "annotations/AnnotationEditing.h"
#include "annotations/session/AnnotationSession.h"
#include "annotations/settings/AnnotationInspectorSettings.h"
#include "annotations/ui/AnnotationInspectorRules.h"
#include "editor/inspectors/SessionForm.h"
#include "ui/kit/ColourWell.h"
#include "ui/kit/InspectorForm.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace vido {

namespace {

// A round colour button; its name says the colour.
class Swatch : public QAbstractButton {
public:
    Swatch(quint32 rgb, QWidget* parent)
        : QAbstractButton(parent)
        , colour_(QColor::fromRgb(rgb))
    {
        const int side = int(Theme::Annotation::handleSize);
        setFixedSize(side, side);
        setAccessibleName(swatchName(rgb));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor colour_;
};

} // namespace

AnnotationInspector::AnnotationInspector(AnnotationFacet session, QWidget* parent)
    : QScrollArea(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    setFixedSize(int(Theme::Annotation::inspectorWidth), int(Theme::Annotation::inspectorHeight));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);

    auto* holder = new QWidget;
    page_ = new QWidget(holder);
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page_);
    outer->addStretch();
    auto* column = new QVBoxLayout(page_);
    const int padding = int(Theme::Space::sixteen);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(int(Theme::Space::ten));

    title_ = new QLabel(page_);
    title_->setFont(Theme::TypeScale::headline.font());
    column->addWidget(title_);
    const auto addForm = [&](const QList<InspectorSetting>& settings) {
        InspectorForm* form = sessionForm(session_, settings, page_);
        form->setSpacing(int(Theme::Space::ten));
        forms_.append(form);
        column->addWidget(form);
    };
    addForm(annotationAnchorSettings());

    colourRow_ = new QHBoxLayout;
    well_ = new ColourWell(tr("Eigene Farbe"), page_);
    well_->setGestureHandler(sessionFormHooks(session_).gesture);
    connect(well_, &ColourWell::colourPicked, this, [this](const QColor& picked) {
        const std::optional<quint32> rgb = pickedRgb(picked);
        if (rgb)
            updateAnnotations(session_, session_.selectedAnnotationIDs(), [rgb](Annotation& a) { a.style.rgb = *rgb; });
    });
    colourRow_->addWidget(well_);
    colourRow_->addStretch();
    column->addLayout(colourRow_);

    addForm(annotationLineSettings());
    text_ = field(tr("Text"), page_, textRow_);
    connect(text_, &QLineEdit::textEdited, this,
            [this](const QString& text) { typed([text](Annotation& a) { a.text = text; }); });
    font_ = field(tr("Schrift"), page_, fontRow_);
    connect(font_, &QLineEdit::textEdited, this,
            [this](const QString& font) { typed([font](Annotation& a) { a.style.font = font; }); });
    column->addWidget(textRow_);
    column->addWidget(fontRow_);
    addForm(annotationStyleSettings());
    setWidget(holder);

    const auto schedule = [this] { scheduler_.schedule(); };
    session_.onProjectChanged(this, schedule);
    session_.onSelectedAnnotationIDsChanged(this, schedule);
    sync();
}

AnnotationInspector::~AnnotationInspector() { endTyping(); }

QLineEdit* AnnotationInspector::field(const QString& label, QWidget* page, QWidget*& row)
{
    row = new QWidget(page);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(label, row);
    caption->setFont(Theme::TypeScale::caption.font());
    auto* edit = new QLineEdit(row);
    edit->setAccessibleName(label);
    layout->addWidget(caption);
    layout->addWidget(edit);
    connect(edit, &QLineEdit::editingFinished, this, &AnnotationInspector::endTyping);
    return edit;
}

// A burst of typing is one undo entry: the gesture runs until the field is left.
void AnnotationInspector::typed(const std::function<void(Annotation&)>& change)
{
    if (!typing_) {
        typing_ = true;
        session_.setEffectGestureActive(true);
    }
    updateAnnotations(session_, session_.selectedAnnotationIDs(), change);
}

void AnnotationInspector::endTyping()
{
    if (!typing_)
        return;
    typing_ = false;
    session_.setEffectGestureActive(false);
}

void AnnotationInspector::sync()
{
    scheduler_.clear();
    const std::optional<Annotation> shown = selectedAnnotation(session_);
    page_->setVisible(shown.has_value());
    if (!shown) {
        endTyping();
        return;
    }
    title_->setText(vido::title(shown->kind));
    for (InspectorForm* form : forms_)
        form->sync();
    syncSwatches();
    {
        const QSignalBlocker blockWell(well_);
        well_->setColour(QColor::fromRgb(shown->style.rgb & 0xFFFFFF));
    }
    const bool callout = isCallout(shown->kind);
    textRow_->setVisible(callout);
    fontRow_->setVisible(callout);
    // Typing in a field is not overwritten by the echo of its own write.
    if (!text_->hasFocus() || !typing_) {
        const QSignalBlocker blockText(text_);
        text_->setText(shown->text);
    }
    if (!font_->hasFocus() || !typing_) {
        const QSignalBlocker blockFont(font_);
        font_->setText(shown->style.font);
    }
}

void AnnotationInspector::syncSwatches()
{
    const QList<quint32> colours = annotationSwatches(session_.project());
    if (colours == swatchColours_)
        return;
    swatchColours_ = colours;
    qDeleteAll(swatches_);
    swatches_.clear();
    for (qsizetype i = 0; i < colours.size(); ++i) {
        auto* swatch = new Swatch(colours[i], page_);
        connect(swatch, &QAbstractButton::clicked, this, [this, rgb = colours[i]] {
            updateAnnotations(session_, session_.selectedAnnotationIDs(), [rgb](Annotation& a) { a.style.rgb = rgb; });
        });
        colourRow_->insertWidget(int(i), swatch);
        swatches_.append(swatch);
    }
}

} // namespace vido

#include "moc_AnnotationInspector.cpp"
