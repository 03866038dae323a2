#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <stop_token>

namespace vido {

// Learns the 128 noise band powers that a denoise effect subtracts: from a
// span marked as pure noise, or automatically from the quietest tenth of the
// file (or of the given ranges).
namespace AudioNoiseProfile {

constexpr int bands = 128;

struct Range {
    double lower = 0;
    double upper = 0;
};

QList<float> learnNow(const QString& path, double start, double end, bool automatic, const QList<Range>& ranges, std::stop_token stop = {});
// On the low-priority pool; stopping `stop` ends the analysis.
QCoro::Task<QList<float>> learn(QString path, double start, double end, bool automatic, QList<Range> ranges, std::stop_token stop = {});

} // namespace AudioNoiseProfile

} // namespace vido
