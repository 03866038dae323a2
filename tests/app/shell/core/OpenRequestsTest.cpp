#include "app/shell/core/OpenRequests.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(OpenRequests, FilesAndBrisktallowUrlsBecomeUrlsAndOptionsAreLeftOut)
{
    const QList<QUrl> urls = urlsFromArguments(
        {QStringLiteral("--test"), QStringLiteral("Demo Projekt.btlive"), QStringLiteral("../Film.mp4"),
         QStringLiteral("/abs/a.btlive"), QStringLiteral("brisktallow://open?x=1"), QStringLiteral("file:///f%20g.mp4")},
        QStringLiteral("/home/anna/Videos"));
    EXPECT_EQ(urls, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/anna/Videos/Demo Projekt.btlive")),
                                 QUrl::fromLocalFile(QStringLiteral("/home/anna/Film.mp4")),
                                 QUrl::fromLocalFile(QStringLiteral("/abs/a.btlive")),
                                 QUrl(QStringLiteral("brisktallow://open?x=1")),
                                 QUrl::fromLocalFile(QStringLiteral("/f g.mp4"))}));
}
