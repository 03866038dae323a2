#pragma once

#include <QList>
#include <QString>

namespace vido {

// What a lane shows of its track.
enum class WorkshopWaveMode { waveform, spectrum, both };

inline const QList<WorkshopWaveMode> allWaveModes{WorkshopWaveMode::waveform, WorkshopWaveMode::spectrum,
                                                  WorkshopWaveMode::both};

// The mode's name in the picker and for assistive technology.
QString waveModeTitle(WorkshopWaveMode mode);

} // namespace vido
