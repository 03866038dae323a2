#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <stop_token>

namespace vido {

// The stretch of a track best suited as room tone: the quietest 0.7 s window
// of channel 0 that is not digital silence. At most about 1200 windows are
// looked at, spread evenly over long files.
namespace AudioQuietRoom {

struct Range {
    double start = 0; // seconds
    double end = 0;
    bool operator==(const Range&) const = default;
};

// Throws the reader's error; no range when every window is silent or the
// file is shorter than one window.
std::optional<Range> quietestWindow(const QString& path, std::stop_token stop = {});
// The same on the low-priority pool.
QCoro::Task<std::optional<Range>> find(QString path, std::stop_token stop = {});

} // namespace AudioQuietRoom

} // namespace vido
