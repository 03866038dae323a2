#include "platform/desktop/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vido;

TEST(Clipboard, AFileGoesOnAsUrlGnomeCopyAndText)
{
    const QString path = QString::fromUtf8("/tmp/Übung 1/Demo (2).mp4");
    Clipboard::copyFile(path);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_EQ(data->data("x-special/gnome-copied-files"), "copy\nfile:///tmp/%C3%9Cbung%201/Demo%20(2).mp4");
    EXPECT_EQ(data->text(), path);
}
