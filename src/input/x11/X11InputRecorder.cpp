#include "input/x11/X11InputRecorder.h"

#include "platform/input/X11InputTap.h"
#include "platform/input/X11SystemCursor.h"
#include "platform/input/X11WindowServer.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <unistd.h>

namespace vido {

X11InputRecorder::X11InputRecorder(InputRecorder::Config config, StepTargetSampler& steps)
    : tap_(makeX11InputTap(InputClock::hostTicks, QGuiApplication::styleHints()->mouseDoubleClickInterval(),
                           QGuiApplication::styleHints()->mouseDoubleClickDistance()))
    , geometryWindows_(makeX11WindowServer())
    , mainWindows_(makeX11WindowServer())
    , cursor_(makeX11SystemCursor())
{
    InputRecorderServices services;
    services.tap = tap_.get();
    services.pointerLocation = [this](uint64_t now, const InputRecorderServices::PointerReading& reading) {
        pointer_.poll(now, reading);
    };
    services.geometryWindows = geometryWindows_.get();
    services.mainWindows = mainWindows_.get();
    services.cursor = cursor_.get();
    services.focus = &AccessibilityFocus::real();
    services.steps = &steps;
    services.layouts = &KeyboardLayouts::real();
    services.timers = &timers_;
    services.ownPID = getpid();
    recorder_ = std::make_unique<InputRecorder>(std::move(config), std::move(services));
}

} // namespace vido
