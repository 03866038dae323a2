#pragma once

#include <QMap>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <xcb/xcb.h>

namespace vido::live {

// Runs a command to its end; its standard output.
QByteArray run(const QString& program, const QStringList& arguments);
inline QByteArray xdotool(const QStringList& arguments) { return run(QStringLiteral("xdotool"), arguments); }

// Lets the event loop run for a while (main-thread timers, hot keys).
void pump(std::chrono::milliseconds duration);
// Pumps until `done` holds or the time is up; whether it held.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// The test program with its windows and fields (root rectangles).
class TestProgram {
public:
    TestProgram();
    ~TestProgram();

    qint64 pid() const { return process_.processId(); }
    uint32_t window(const QString& name) const { return windows_.value(name); }
    QRect rect(const QString& name) const { return rects_.value(name); }
    QPoint centre(const QString& name) const { return rects_.value(name).center(); }
    // Gives the window of `field` the input focus and the field the keyboard focus.
    void focus(const QString& field);

private:
    QString readLine();

    QProcess process_;
    QMap<QString, uint32_t> windows_;
    QMap<QString, QRect> rects_;
    QString focusedWindow_;
};

// XTest on a connection of its own: fast pointer moves and key presses.
class FakeInput {
public:
    FakeInput();
    ~FakeInput();
    void move(int x, int y);
    void key(uint8_t keycode, bool press);
    // Presses and releases a key, with a modifier key held around it.
    void tap(uint8_t keycode, std::optional<uint8_t> modifier = std::nullopt);
    void button(uint8_t button, bool press);
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

} // namespace vido::live
