#include "editor/inspectors/ZoomInspector.h"

#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/InspectorAccessibility.h"
#include "editor/inspectors/SessionForm.h"
#include "editor/inspectors/ZoomCard.h"
#include "editor/inspectors/ZoomList.h"
#include "editor/inspectors/settings/ZoomSettings.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vido {

ZoomInspector::ZoomInspector(ZoomFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    installInspectorAccessibility();
    setObjectName(QStringLiteral("zoomInspector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::eighteen));

    card_ = new ZoomCard(session_);
    column->addWidget(card_);

    auto* listBlock = new QVBoxLayout;
    listBlock->setSpacing(int(Theme::Space::eight));
    auto* header = new QLabel(tr("Alle Zooms"));
    header->setFont(Theme::TypeScale::bodyEmphasis.font());
    setTextColor(header, Theme::textPrimary);
    listBlock->addWidget(header);
    empty_ = new QLabel(tr("In diesem Projekt sind noch keine Zooms vorhanden."));
    empty_->setWordWrap(true);
    setTextColor(empty_, Theme::textTertiary);
    listBlock->addWidget(empty_);
    list_ = new ZoomList(session_);
    listBlock->addWidget(list_);
    column->addLayout(listBlock);

    auto* add = new BriskButton(tr("Manuellen Zoom hinzufügen"), BriskButton::Kind::Secondary);
    add->setSymbol(QStringLiteral("plus.magnifyingglass"));
    add_ = add;
    column->addWidget(add_, 0, Qt::AlignLeft);
    connect(add_, &QAbstractButton::clicked, this, [this] { session_.drawZoom(); });

    more_ = new EditorMoreOptions(session_, QStringLiteral("zoom."));
    defaults_ = sessionForm(session_, zoomDefaultsSettings());
    more_->contentLayout()->addWidget(defaults_);
    column->addWidget(more_);

    const auto schedule = [this] { scheduler_.schedule(); };
    session_.onProjectChanged(this, [this] {
        sortedStale_ = true;
        scheduler_.schedule();
    });
    session_.onSelectedZoomIDChanged(this, schedule);
    session_.onDurationChanged(this, schedule);
    sync();
}

void ZoomInspector::sync()
{
    scheduler_.clear();
    if (sortedStale_) {
        sorted_ = session_.sortedZooms();
        sortedStale_ = false;
    }
    card_->sync(sorted_);
    list_->sync(sorted_);
    empty_->setVisible(session_.project().zooms.isEmpty());
}

} // namespace vido

#include "moc_ZoomInspector.cpp"
