#include "recording/CustomWindowSize.h"
#include "recording/Recorder.h"

#include <QCoreApplication>

#include <cmath>

namespace vido {

CaptureWindow Recorder::findWindow(uint32_t id)
{
    const ShareableContent content = services_.capture.shareableContent(false, true);
    for (const CaptureWindow& window : content.windows)
        if (window.id == id)
            return window;
    throw WindowSizer::Error(WindowSizer::Failure::unavailable);
}

QCoro::Task<> Recorder::resizeSelectedWindow(double width, double height, bool custom)
{
    if (phase_ != RecorderPhase::ready || !selectedWindow_ || !services_.windowSizer)
        co_return;
    if (custom) {
        const std::optional<CustomWindowSizeTexts> texts =
            services_.windowSizeDialog ? services_.windowSizeDialog->askCustomWindowSize() : std::nullopt;
        if (!texts)
            co_return;
        const std::optional<QSizeF> size = parseCustomWindowSize(*texts);
        if (!size) {
            setStatus(QCoreApplication::translate(
                "Recorder", "Gib für Breite und Höhe je eine ganze Zahl zwischen 100 und 16.384 ein."));
            co_return;
        }
        width = size->width();
        height = size->height();
    }

    setPhase(RecorderPhase::loading);
    const uint32_t id = selectedWindow_->id;
    std::optional<QString> failure;
    try {
        services_.windowSizer->resize(findWindow(id), width, height);
    } catch (const Error& error) {
        failure = error.message();
    }
    if (!failure) {
        co_await services_.sleep(std::chrono::milliseconds(220));
        try {
            const CaptureWindow window = findWindow(id);
            useSource(CaptureFilter::ofWindow(window), std::nullopt, window, std::nullopt);
            QString status = QCoreApplication::translate("Recorder", "Fenstergröße: %1 × %2 pt.")
                                 .arg(window.frame.width())
                                 .arg(window.frame.height());
            if (std::abs(window.frame.width() - width) > 2 || std::abs(window.frame.height() - height) > 2)
                status += QCoreApplication::translate("Recorder", " Die App hat die Größe begrenzt.");
            setStatus(status);
        } catch (const Error& error) {
            failure = error.message();
        }
    }
    if (failure)
        setStatus(*failure);
    setPhase(RecorderPhase::ready);
}

} // namespace vido
