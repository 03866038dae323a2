#pragma once

#include "platform/capture/X11Windows.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

// Helpers of the live suites on the private display: another program's
// windows, xdotool and the display connection.
namespace vido::test {

inline void xdotool(const QStringList& arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// Windows of another process, front one last.
class Client {
public:
    explicit Client(const QStringList& windows)
    {
        process_.start(QStringLiteral(VIDO_PICKER_TEST_CLIENT), windows);
        process_.waitForStarted();
        for (;;) {
            while (!process_.canReadLine())
                if (!process_.waitForReadyRead(10'000))
                    return;
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line == QLatin1String("ready"))
                return;
            ids.append(line.toUInt());
        }
    }
    ~Client()
    {
        process_.kill();
        process_.waitForFinished();
    }
    QList<uint32_t> ids;

    // The windows that got a button press so far, in order.
    QList<uint32_t> presses()
    {
        process_.waitForReadyRead(0);
        while (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line.startsWith(QLatin1String("press ")))
                pressed_.append(line.mid(6).toUInt());
        }
        return pressed_;
    }

private:
    QList<uint32_t> pressed_;
    QProcess process_;
};

inline xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

inline xcb_window_t focusedWindow()
{
    auto focus = x11::reply(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
    return focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace vido::test
