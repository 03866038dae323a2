#pragma once

#include <functional>

namespace vido {

// Splits the rows [0, rows) into bands and runs body(begin, end) for each band
// on the one shared pool of image threads; the calling thread works too and
// returns when every band is done. Calls from inside a band run serially.
// The first exception thrown by a band is rethrown to the caller.
void parallelRows(int rows, const std::function<void(int begin, int end)>& body, int minRowsPerBand = 16);

// Threads that work on one call, the caller included (all cores by default).
int parallelThreadCount();
// Benchmarks compare thread counts; the renderer keeps the default.
void setParallelThreadCount(int threads);

} // namespace vido
