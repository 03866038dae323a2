#include "LiveDisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <xcb/xtest.h>

namespace vido::live {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10'000);
    return process.readAllStandardOutput();
}

void pump(std::chrono::milliseconds duration)
{
    pumpUntil([] { return false; }, duration);
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

TestProgram::TestProgram()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral(VIDO_INPUT_TEST_PROGRAM), {});
    process_.waitForStarted();
    for (QString line = readLine(); !line.isEmpty() && line != QLatin1String("ready"); line = readLine()) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 2)
            windows_.insert(parts[0], parts[1].toUInt());
        else if (parts.size() == 5)
            rects_.insert(parts[0], QRect(parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), parts[4].toInt()));
    }
}

TestProgram::~TestProgram()
{
    process_.kill();
    process_.waitForFinished();
}

QString TestProgram::readLine()
{
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(10'000))
            return {};
    }
    return QString::fromUtf8(process_.readLine()).trimmed();
}

void TestProgram::focus(const QString& field)
{
    const QString window = field == QLatin1String("other") || field == QLatin1String("second") ? "second" : "first";
    if (window != focusedWindow_)
        xdotool({ QStringLiteral("windowfocus"), QString::number(windows_.value(window)) });
    focusedWindow_ = window;
    process_.write(("focus " + field + "\n").toUtf8());
    for (QString line = readLine(); !line.isEmpty() && line != QLatin1String("done"); line = readLine()) { }
}

FakeInput::FakeInput()
{
    connection_ = xcb_connect(nullptr, nullptr);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

FakeInput::~FakeInput() { xcb_disconnect(connection_); }

void FakeInput::move(int x, int y)
{
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, int16_t(x), int16_t(y), 0);
    xcb_flush(connection_);
}

void FakeInput::key(uint8_t keycode, bool press)
{
    xcb_test_fake_input(connection_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(connection_);
}

void FakeInput::tap(uint8_t keycode, std::optional<uint8_t> modifier)
{
    if (modifier)
        key(*modifier, true);
    key(keycode, true);
    key(keycode, false);
    if (modifier)
        key(*modifier, false);
}

void FakeInput::button(uint8_t button, bool press)
{
    xcb_test_fake_input(connection_, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, root_, 0, 0,
                        0);
    xcb_flush(connection_);
}

} // namespace vido::live
