#include "app/shell/AboutView.h"

#include "app/shell/core/BuildInfo.h"
#include "ui/theme/Theme.h"
#include "ui/kit/DividerLine.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

AboutView::Info AboutView::buildInfo()
{
    return {BuildInfo::version(), BuildInfo::build(), BuildInfo::notice(), BuildInfo::makerHost()};
}

QUrl AboutView::websiteURL(const QString& host) { return QUrl(QStringLiteral("https://%1/").arg(host)); }
QUrl AboutView::privacyURL(const QString& host) { return QUrl(QStringLiteral("https://%1/datenschutz").arg(host)); }
QUrl AboutView::legalURL(const QString& host) { return QUrl(QStringLiteral("https://%1/impressum").arg(host)); }

AboutView::AboutView(const Info& info, QWidget* parent)
    : QWidget(parent)
{
    const int spacing = int(Theme::Space::twelve);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(spacing);
    layout->setContentsMargins(spacing, spacing, spacing, spacing);

    auto* name = new QLabel(tr("BRISKTALLOW VIDO"), this);
    name->setFont(Theme::TypeScale::title.font());
    layout->addWidget(name);
    auto* version = new QLabel(tr("Version ") + info.version + tr(" (Build ") + info.build + u')', this);
    version->setObjectName(QStringLiteral("version"));
    layout->addWidget(version);
    auto* notice = new QLabel(info.notice, this);
    notice->setObjectName(QStringLiteral("notice"));
    // An empty notice keeps its line.
    notice->setMinimumHeight(notice->fontMetrics().height());
    layout->addWidget(notice);

    auto* links = new QHBoxLayout;
    links->setSpacing(spacing);
    for (const auto& [title, url] : {std::pair{tr("Website"), websiteURL(info.host)},
                                     std::pair{tr("Datenschutz"), privacyURL(info.host)},
                                     std::pair{tr("Impressum"), legalURL(info.host)}}) {
        auto* link = new QPushButton(title, this);
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::accent.name()));
        connect(link, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
        links->addWidget(link);
    }
    links->addStretch();
    layout->addLayout(links);

    layout->addWidget(dividerLine(Qt::Horizontal, this));
    layout->addWidget(new QLabel(tr("Klickgeräusche: eigene Aufnahmen des BRISKTALLOW-Vido-Projekts, "
                                    "unter der Lizenz der App."),
                                 this));
}

} // namespace vido

#include "moc_AboutView.cpp"
