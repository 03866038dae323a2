#pragma once

#include <functional>

namespace vido {

// Splits the rows [0, rows) into bands and runs body(begin, end) for each band
// on the one shared pool of image threads; the calling thread works too and
// returns when every band is done. Calls from inside a band run serially.
// The first exception thrown by a band is rethrown to the caller.
void parallelRows(int rows, const std::function<void(int begin, int end)>& body, int minRowsPerBand = 16);

// While one lives, row work called on this thread runs on it alone: for work
// that is already parallel by whole frames, where fanning each frame's rows
// out only adds hand-offs and moves its pixels between cores' caches.
class SerialRows {
public:
    SerialRows();
    ~SerialRows();
    SerialRows(const SerialRows&) = delete;
    SerialRows& operator=(const SerialRows&) = delete;

private:
    bool outer_;
};

// Threads that work on one call, the caller included (all cores by default).
int parallelThreadCount();
// Benchmarks compare thread counts; the renderer keeps the default.
void setParallelThreadCount(int threads);

} // namespace vido
