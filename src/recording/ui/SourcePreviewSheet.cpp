#include "recording/ui/SourcePreviewSheet.h"

#include "recording/Recorder.h"
#include "recording/ui/RegionSelectionView.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace vido {

namespace {

const QSize stillSize(680, 460);

} // namespace

SourcePreviewSheet::SourcePreviewSheet(Recorder& recorder, QWidget* parent)
    : QDialog(parent)
    , recorder_(recorder)
    , pages_(new QStackedWidget(this))
    , still_(new QWidget(pages_))
    , stillPicture_(new RegionPicture(recorder, false, still_))
    , region_(new RegionSelectionView(recorder, pages_))
{
    setWindowModality(Qt::WindowModal);
    filled(this, Theme::canvas);
    stillPicture_->setAccessibleName(tr("Vorschau der Aufnahmequelle"));

    auto* close = new BriskButton(tr("Schließen"), BriskButton::Kind::Primary, still_);
    still_->setFixedSize(stillSize);
    auto* stillLayout = new QVBoxLayout(still_);
    const int padding = qRound(Theme::Space::sixteen);
    stillLayout->setContentsMargins(padding, padding, padding, padding);
    stillLayout->setSpacing(qRound(Theme::Space::twelve));
    stillLayout->addWidget(stillPicture_, 1);
    stillLayout->addWidget(close, 0, Qt::AlignRight);

    pages_->addWidget(still_);
    pages_->addWidget(region_);
    region_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Escape rejects the dialog; every way out ends at the recorder.
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] { recorder_.endRegionSelection(); });
}

bool SourcePreviewSheet::showsRegionSelection() const { return pages_->currentWidget() == region_; }

void SourcePreviewSheet::sync()
{
    const bool selecting = recorder_.selectingRegion();
    QWidget* page = selecting ? static_cast<QWidget*>(region_) : still_;
    if (pages_->currentWidget() != page) {
        // The stack sizes to its current page only.
        pages_->currentWidget()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        pages_->setCurrentWidget(page);
        if (selecting)
            region_->setFocus();
    }
    if (recorder_.preview())
        stillPicture_->setImage(*recorder_.preview());
    region_->sync();
}

} // namespace vido

#include "moc_SourcePreviewSheet.cpp"
