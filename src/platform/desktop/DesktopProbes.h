#pragma once

#include <QString>
#include <chrono>

// What this Linux machine provides for recording. X11, PulseAudio and the
// accessibility bus ask no per-program permission: a service that answers
// is as good as granted. Each probe is bounded in time and shows nothing.
namespace vido::DesktopProbes {

// The X display of $DISPLAY accepts a connection.
bool displayAnswers();
// ... and offers the RECORD extension that the input tap uses.
bool displayOffersRecord();
// The sound server answers within `timeout` and names a default source.
bool soundServerHasDefaultSource(std::chrono::milliseconds timeout = std::chrono::milliseconds(250));
// A video device under `devices` opens and reports video capture.
bool cameraAvailable(const QString& devices = QStringLiteral("/dev"));
// The AT-SPI bus launcher on the session bus gives the bus's address.
bool accessibilityBusAnswers(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

enum class Panel { Sound, Accessibility };
// Starts GNOME's or KDE's settings panel where installed; false otherwise.
bool openSettingsPanel(Panel panel);

} // namespace vido::DesktopProbes
