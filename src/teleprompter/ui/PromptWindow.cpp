#include "teleprompter/ui/PromptWindow.h"

#include "platform/capture/FloatingPanelStates.h"
#include "recording/ui/FloatingStatesOnScreen.h"
#include "teleprompter/ui/PromptPlacement.h"
#include "teleprompter/ui/PromptScreen.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace vido {

namespace {

constexpr QSize creationSize(500, 250);

// The panel is never closed: "Ausblenden" hides it. Window managers that
// offer closing anyway ask in vain.
class RefuseClose : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

PromptWindow::PromptWindow(Teleprompter& prompt)
    : prompt_(prompt)
    , window_(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint))
{
    window_->setWindowTitle(QStringLiteral("Teleprompter"));
    window_->setAccessibleName(QStringLiteral("Teleprompter"));
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    screen_ = new PromptScreen(prompt_, [this] { hide(); }, window_);
    layout->addWidget(screen_);
    window_->installEventFilter(new RefuseClose(window_));
    // Fixed from the start, so the decorations asked for before the first
    // showing are those of a window without a resize handle.
    window_->setFixedSize(creationSize);
    keepFloatingStatesOnScreen(*window_);
    offerMovingOnly();
}

PromptWindow::~PromptWindow()
{
    delete window_;
}

void PromptWindow::show(bool key)
{
    if (!window_)
        return;
    // Focus flags change only while the window is hidden.
    if (window_->isVisible() && window_->testAttribute(Qt::WA_ShowWithoutActivating) == key)
        hide();
    const bool appears = !window_->isVisible();
    window_->setAttribute(Qt::WA_ShowWithoutActivating, !key);
    window_->setWindowFlag(Qt::WindowDoesNotAcceptFocus, !key);
    if (appears) {
        // Changed flags rewrite the window's type and functions.
        offerMovingOnly();
        // At the top centre the first time; later where the user left it,
        // until the width changes.
        if (!shown_)
            place();
    }
    shown_ = true;
    window_->show();
    window_->raise();
    if (key) {
        window_->activateWindow();
        screen_->setFocus();
    }
    prompt_.relayout();
}

void PromptWindow::offerMovingOnly()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        keepPanelFunctionsToMoving(uint32_t(window_->winId()));
}

void PromptWindow::rememberDecorations()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QRect inner = window_->geometry();
    const QRect outer = window_->frameGeometry();
    decorations_ = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
}

void PromptWindow::hide()
{
    if (window_ && window_->isVisible()) {
        rememberDecorations();
        window_->hide();
    }
}

void PromptWindow::place()
{
    if (!window_)
        return;
    QList<PromptScreenInfo> screens;
    int primary = -1;
    const QList<QScreen*> all = QGuiApplication::screens();
    for (QScreen* screen : all) {
        if (screen == QGuiApplication::primaryScreen())
            primary = int(screens.size());
        screens.append({screen->name(), screen->availableGeometry()});
    }
    const auto frame = promptFrame(screens, primary, prompt_.width());
    if (!frame)
        return;
    // The rectangle is the frame, title bar included: the client area gets
    // what the decorations leave. The window manager is asked before the
    // window is first shown; later the ones it last had are kept, as openbox
    // clears its answer when it lets a hidden window go.
    const bool xcb = QGuiApplication::platformName() == QLatin1String("xcb");
    if (xcb && window_->isVisible())
        rememberDecorations();
    else if (xcb && !decorations_)
        decorations_ = frameExtents(uint32_t(window_->winId()));
    const QMargins decorations = decorations_.value_or(QMargins());
    window_->move(frame->topLeft());
    // A fixed size: the window manager offers no resizing, and no content can widen it.
    window_->setFixedSize(std::max(frame->width() - decorations.left() - decorations.right(), 1),
                          std::max(frame->height() - decorations.top() - decorations.bottom(), 1));
}

double PromptWindow::contentWidth() const
{
    return window_ ? window_->width() : 0;
}

std::optional<uint32_t> PromptWindow::windowNumber() const
{
    if (!window_ || !window_->internalWinId())
        return std::nullopt;
    return uint32_t(window_->internalWinId());
}

Teleprompter::Services PromptWindow::services(SettingsStore& settings, RecordingShortcut& shortcuts,
                                              std::function<RecorderPhase()> recorderPhase, PromptSpeech* speech,
                                              QString defaultLanguage)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return {
        .settings = settings,
        .shortcuts = shortcuts,
        .clock = [] { return double(clock.nsecsElapsed()) / 1e9; },
        .recorderPhase = std::move(recorderPhase),
        .makePanel = [](Teleprompter& prompt) -> std::unique_ptr<PromptPanel> { return std::make_unique<PromptWindow>(prompt); },
        .measure =
            [](const QString& text, double size) {
                // One metrics object per font size: a long script measures many words.
                static std::optional<std::pair<double, QFontMetricsF>> metrics;
                if (!metrics || metrics->first != size)
                    metrics.emplace(size, QFontMetricsF(promptFont(size)));
                return metrics->second.horizontalAdvance(text);
            },
        .speech = speech,
        .defaultLanguage = std::move(defaultLanguage),
    };
}

} // namespace vido
