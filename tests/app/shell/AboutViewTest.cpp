#include "app/shell/AboutView.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vido;

namespace {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

TEST(AboutView, ShowsVersionBuildAndNoticeAsGiven)
{
    struct Case {
        AboutView::Info info;
        QString version;
    };
    for (const Case& c : {Case{{"2.3", "41", "© 2026 Maker", "h.example"}, QStringLiteral("Version 2.3 (Build 41)")},
                          Case{{"", "", "", "h.example"}, QStringLiteral("Version  (Build )")}}) {
        AboutView view(c.info);
        view.show();
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("version"))->text(), c.version);
        auto* notice = view.findChild<QLabel*>(QStringLiteral("notice"));
        EXPECT_EQ(notice->text(), c.info.notice);
        EXPECT_GT(notice->height(), 0) << "an empty notice keeps its line";
    }
}

TEST(AboutView, LinksOpenTheMakersPages)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    AboutView view({"1", "2", "", "vido.brisktallow.example"});
    for (const char* title : {"Website", "Datenschutz", "Impressum"})
        for (QPushButton* button : view.findChildren<QPushButton*>())
            if (button->text() == QLatin1String(title))
                button->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.urls, (QList<QUrl>{QUrl("https://vido.brisktallow.example/"),
                                         QUrl("https://vido.brisktallow.example/datenschutz"),
                                         QUrl("https://vido.brisktallow.example/impressum")}));
}

#include "AboutViewTest.moc"
