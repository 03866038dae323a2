// The application wired as main.cpp wires it, for window_fit.sh: once the
// launch's project shows in the editor, it opens every window and sheet in
// turn through the application's own commands (menu actions, the command
// palette, buttons), as a user would, and checks each where the window
// manager put it: its frame inside the work area of its screen, and every
// visible control inside its parent and its window. Each one is reported on
// standard output ("fits <title>", "outside <title> …", "cut <title> …",
// "missing <title>") with a screenshot of the whole screen named by the first
// argument ("<first>-editor.png"); the exit status counts the faults.
// With "--read-controls <reader>" before them it reads each window over the
// accessibility bus instead, through that program, and finds the pickers,
// sliders and labels a screen reader would misread ("read <title> …",
// "misread <title>: …").
#include "app/shell/core/ApplicationFolders.h"
#include "app/shell/core/OpenRequests.h"
#include "app/wiring/AppShell.h"
#include "app/wiring/DesktopRecording.h"
#include "app/wiring/EditorSessionWiring.h"
#include "app/wiring/InspectorTabsWiring.h"
#include "app/wiring/MediaWiring.h"
#include "app/wiring/ProcessStart.h"
#include "editor/inspectors/InspectorTabs.h"
#include "export/ExportCapacity.h"
#include "export/MovieExportJobs.h"
#include "looks/PresetLibrary.h"
#include "platform/capture/X11Windows.h"
#include "platform/instance/SingleInstance.h"
#include "platform/settings/SettingsStore.h"
#include "recording/ui/CaptureCanvas.h"
#include "recording/ui/CaptureOverlayPanel.h"
#include "support/ui/MisreadControls.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

namespace {

using namespace vido;

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

bool waitFor(const std::function<bool()>& condition, int seconds)
{
    const QDeadlineTimer deadline(seconds * 1000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

QWidget* visibleWindow(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == title)
            return window;
    return nullptr;
}

// An enabled command of a visible window: its own actions and its menus'.
QAction* action(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QList<QAction*> actions = window->actions();
        for (const QMenu* menu : window->findChildren<QMenu*>())
            actions += menu->actions();
        for (QAction* candidate : actions)
            if (candidate->text().remove(QLatin1Char('&')) == text && candidate->isEnabled())
                return candidate;
    }
    return nullptr;
}

QAbstractButton* button(QWidget* window, const QString& text)
{
    for (QAbstractButton* candidate : window->findChildren<QAbstractButton*>())
        if (candidate->isVisible() && (candidate->text() == text || candidate->accessibleName() == text))
            return candidate;
    return nullptr;
}

// Content that scrolls inside a scroll area may reach past it.
bool scrolled(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* part = widget; part != window; part = part->parentWidget()) {
        const QWidget* viewport = part->parentWidget();
        const auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
        if (area && area->viewport() == viewport)
            return true;
    }
    return false;
}

QString described(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = widget->accessibleName();
    if (const auto* pressable = qobject_cast<const QAbstractButton*>(widget); name.isEmpty() && pressable)
        name = pressable->text();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), name);
}

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window manager's frame around `window` as the display has it, once it
// is framed. Qt learns of a frame from the events that follow it and, under
// load, may go on reporting none.
std::optional<QRect> frameOf(QWidget* window)
{
    static const x11::Connection display = x11::openConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display.get())).data->root;
    const auto client = xcb_window_t(window->winId());
    const xcb_window_t frame = x11::topLevelOf(display.get(), root, client);
    if (frame == XCB_WINDOW_NONE || frame == client)
        return std::nullopt;
    return x11::rootRect(display.get(), root, frame);
}

class Walk {
public:
    Walk(QString shots, QString reader)
        : shots_(std::move(shots))
        , reader_(std::move(reader))
    {
    }

    int faults() const { return faults_; }

    // The window titled `title`, once the window manager has framed it and
    // its layouts stand still, checked and photographed.
    QWidget* check(const QString& title, const QString& shot)
    {
        return check([title] { return visibleWindow(title); }, title, shot);
    }

    QWidget* check(const std::function<QWidget*()>& find, const QString& title, const QString& shot)
    {
        QWidget* window = nullptr;
        const bool shown = waitFor(
            [&] {
                window = find();
                return window && window->windowHandle() && window->windowHandle()->isExposed() && frameOf(window);
            },
            30);
        if (!shown) {
            fault(QStringLiteral("missing %1").arg(title));
            return window;
        }
        settle(window);
        if (!reader_.isEmpty()) {
            readControls(window, title);
            return window;
        }
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = frameOf(window).value_or(QRect());
        if (!area.contains(frame))
            fault(QStringLiteral("outside %1: frame %2, work area %3").arg(title, text(frame), text(area)));
        const QRect inside = window->rect();
        for (const QWidget* part : window->findChildren<QWidget*>()) {
            if (part->isWindow() || !part->isVisibleTo(window) || part->size().isEmpty() || scrolled(part, window))
                continue;
            const QRect placed(part->mapTo(window, QPoint()), part->size());
            if (!part->parentWidget()->rect().contains(part->geometry()) || !inside.contains(placed))
                fault(QStringLiteral("cut %1: %2 at %3 in %4 at %5")
                          .arg(title, described(part), text(placed), described(part->parentWidget()),
                               text(part->parentWidget()->rect())));
        }
        say(QStringLiteral("fits %1: frame %2").arg(title, text(frame)));
        window->screen()->grabWindow(0).save(QStringLiteral("%1-%2.png").arg(shots_, shot));
        return window;
    }

    // Sheets open over their window: the newest visible dialog.
    QDialog* sheet() const
    {
        QDialog* found = nullptr;
        waitFor(
            [&] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                        found = dialog;
                return found != nullptr;
            },
            30);
        return found;
    }

    void checkSheet(const QString& what, const QString& shot)
    {
        QDialog* dialog = sheet();
        if (!dialog) {
            fault(QStringLiteral("missing %1").arg(what));
            return;
        }
        // A list shows its first entry's details, as when the user picks it.
        for (QListWidget* list : dialog->findChildren<QListWidget*>())
            if (list->isVisible() && list->count() > 0)
                list->setCurrentRow(0);
        check([dialog] { return dialog; }, what, shot);
        dialog->reject();
        waitFor([dialog] { return !dialog->isVisible(); }, 10);
    }

    void fault(const QString& line)
    {
        say(line);
        ++faults_;
    }

private:
    // The window read over the accessibility bus by the reader program while
    // this one answers it, each element paired with the object it stands for.
    void readControls(QWidget* window, const QString& title)
    {
        const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1")
                                 .arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(window)));
        QProcess reader;
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reader.start(reader_, {QString::number(QCoreApplication::applicationPid()), path});
        if (!waitFor([&] { return reader.state() == QProcess::NotRunning; }, 60)) {
            reader.kill();
            reader.waitForFinished();
        }
        if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
            fault(QStringLiteral("unread %1: %2").arg(title, path));
            return;
        }
        const QHash<QString, QAccessible::Role> roles{{QStringLiteral("combo box"), QAccessible::ComboBox},
                                                      {QStringLiteral("slider"), QAccessible::Slider},
                                                      {QStringLiteral("label"), QAccessible::StaticText}};
        MisreadingRules rules(window);
        int elements = 0;
        for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            const QJsonObject element = QJsonDocument::fromJson(line).object();
            const QAccessible::Role role = roles.value(element.value(QStringLiteral("role")).toString());
            const QString name = element.value(QStringLiteral("name")).toString();
            const QString at = element.value(QStringLiteral("path")).toString();
            QAccessibleInterface* node = QAccessible::accessibleInterface(at.section(QLatin1Char('/'), -1).toUInt());
            if (!node && role != QAccessible::NoRole)
                rules.fault(QStringLiteral("„%1“: kein Objekt zu %2").arg(name, at));
            const QJsonValue text = element.value(QStringLiteral("text"));
            rules.read({role, name, text.isString() ? std::optional(text.toString()) : std::nullopt,
                        node ? node->object() : nullptr});
            ++elements;
        }
        for (const QString& misread : rules.faults())
            fault(QStringLiteral("misread %1: %2").arg(title, misread));
        say(QStringLiteral("read %1: %2 elements").arg(title).arg(elements));
    }

    // Until no part of the window moves for three turns of the event loop.
    static void settle(QWidget* window)
    {
        QList<QRect> places;
        int still = 0;
        waitFor(
            [&] {
                QList<QRect> now;
                for (const QWidget* part : window->findChildren<QWidget*>())
                    now.append(part->isVisible() ? QRect(part->mapTo(window, QPoint()), part->size()) : QRect());
                now.append(frameOf(window).value_or(QRect()));
                still = now == places ? still + 1 : 0;
                places = now;
                return still >= 3;
            },
            20);
    }

    QString shots_;
    QString reader_;
    int faults_ = 0;
};

const QString editorTitle = QStringLiteral("BRISKTALLOW Vido – Editor");

// Runs an editor command through the command palette, as typed by the user.
bool runFromPalette(const QString& title)
{
    QWidget* editor = visibleWindow(editorTitle);
    QAction* palette = action(QStringLiteral("Befehlsmenü öffnen"));
    if (!editor || !palette)
        return false;
    editor->activateWindow();
    palette->trigger();
    QLineEdit* field = nullptr;
    waitFor(
        [&] {
            for (QLineEdit* candidate : editor->findChildren<QLineEdit*>())
                if (candidate->isVisible() && candidate->placeholderText() == QStringLiteral("Befehl suchen"))
                    field = candidate;
            return field != nullptr;
        },
        10);
    if (!field)
        return false;
    field->setText(title);
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

// The source picker's canvas once it shows in `mode`.
CaptureCanvas* sourceCanvas(CaptureOverlay::Mode mode)
{
    CaptureCanvas* found = nullptr;
    waitFor(
        [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* panel = qobject_cast<CaptureOverlayPanel*>(window);
                    panel && panel->isVisible() && panel->canvas()->model().mode() == mode)
                    found = panel->canvas();
            return found != nullptr;
        },
        30);
    return found;
}

// "Eigene Größe …" asks in a modal dialog of its own once another program's
// window is the recorder's source, picked in the source picker's window mode.
void checkCustomWindowSize(Walk& w)
{
    QWidget* recorder = visibleWindow(QStringLiteral("BRISKTALLOW Vido – Aufnahme"));
    QAbstractButton* choose = recorder ? button(recorder, QStringLiteral("Bildschirmquelle …")) : nullptr;
    if (!choose) {
        w.fault(QStringLiteral("missing button Bildschirmquelle …"));
        return;
    }
    choose->click();
    CaptureCanvas* canvas = nullptr;
    for (CaptureOverlay::Mode mode : {CaptureOverlay::Mode::display, CaptureOverlay::Mode::region})
        if (!canvas)
            canvas = sourceCanvas(mode);
    if (QAbstractButton* windows = canvas ? button(canvas, QStringLiteral("Fenster")) : nullptr)
        windows->click();
    canvas = sourceCanvas(CaptureOverlay::Mode::window);
    if (!canvas) {
        w.fault(QStringLiteral("missing source picker in window mode"));
        return;
    }
    // The first point on another program's window.
    std::optional<QPoint> onWindow;
    for (int y = 20; y < canvas->height() && !onWindow; y += 20)
        for (int x = 20; x < canvas->width() && !onWindow; x += 20)
            if (canvas->model().windowAt(QPointF(x, y)))
                onWindow = QPoint(x, y);
    QAbstractButton* confirm = button(canvas, QStringLiteral("Übernehmen"));
    if (!onWindow || !confirm) {
        w.fault(QStringLiteral("missing another program's window in the source picker"));
        return;
    }
    QTest::mouseClick(canvas, Qt::LeftButton, {}, *onWindow);
    confirm->click();
    QAction* custom = nullptr;
    waitFor([&] { return (custom = action(QStringLiteral("Eigene Größe …"))) && button(recorder, QStringLiteral("Fenstergröße setzen")); },
            30);
    if (!custom) {
        w.fault(QStringLiteral("missing command Eigene Größe …"));
        return;
    }
    // The dialog holds the command until it closes: checked from its own loop.
    QTimer::singleShot(0, recorder, [&w] {
        w.checkSheet(QStringLiteral("Eigene Fenstergröße"), QStringLiteral("custom-window-size-sheet"));
    });
    custom->trigger();
}

void walk(Walk& w)
{
    // The launch's project: the editor shows once it is open.
    w.check(editorTitle, QStringLiteral("editor"));
    // A zoom added by hand and aimed on the stage: its card in the inspector.
    QWidget* editor = visibleWindow(editorTitle);
    QAbstractButton* addZoom = nullptr;
    // It shows once the take's media is read, which may end after the window settled.
    waitFor(
        [&] {
            addZoom = editor ? button(editor, QStringLiteral("Manuellen Zoom hinzufügen")) : nullptr;
            return addZoom && addZoom->isEnabled();
        },
        30);
    if (addZoom) {
        addZoom->click();
        QCoreApplication::processEvents();
        const QPoint target(editor->width() * 35 / 100, editor->height() * 35 / 100);
        QWidget* stage = editor->childAt(target);
        QTest::mouseClick(stage, Qt::LeftButton, {}, stage->mapFrom(editor, target));
        w.check(editorTitle, QStringLiteral("editor-zoom-card"));
    } else {
        w.fault(QStringLiteral("missing button Manuellen Zoom hinzufügen"));
    }
    // Open since the launch, under the editor: raised for its picture.
    if (QWidget* library = visibleWindow(QStringLiteral("BRISKTALLOW Vido")))
        library->raise();
    w.check(QStringLiteral("BRISKTALLOW Vido"), QStringLiteral("library"));

    // The windows, from the menus.
    const struct {
        const char* command;
        const char* title;
        const char* shot;
    } windows[] = {
        {"Willkommen", "Willkommen", "welcome"},
        {"Über BRISKTALLOW VIDO", "Über BRISKTALLOW VIDO", "about"},
        {"Neue Aufnahme", "BRISKTALLOW Vido – Aufnahme", "recorder"},
        {"Exporte", "Exporte", "exports"},
        {"Skripte und Teleprompter …", "Skripte und Teleprompter", "scripts"},
        {"Ton-Werkstatt öffnen", "Ton-Werkstatt", "audio"},
    };
    for (const auto& window : windows) {
        QAction* opens = action(QString::fromUtf8(window.command));
        if (!opens) {
            w.fault(QStringLiteral("missing command %1").arg(QString::fromUtf8(window.command)));
            continue;
        }
        opens->trigger();
        w.check(QString::fromUtf8(window.title), QString::fromUtf8(window.shot));
    }
    checkCustomWindowSize(w);
    if (QWidget* audio = visibleWindow(QStringLiteral("Ton-Werkstatt"))) {
        if (QAbstractButton* exportAudio = button(audio, QStringLiteral("Ton exportieren …"))) {
            exportAudio->click();
            w.checkSheet(QStringLiteral("Ton exportieren"), QStringLiteral("audio-export-sheet"));
        } else {
            w.fault(QStringLiteral("missing button Ton exportieren …"));
        }
        audio->close();
    }

    // The editor's sheets and the privacy window, from the command palette.
    const struct {
        const char* command;
        const char* shot;
    } sheets[] = {
        {"Exportieren", "export-sheet"},
        {"Design-Vorlagen öffnen", "look-sheet"},
        {"Sprachkommentar erstellen", "voiceover-sheet"},
        {"Anleitung bearbeiten …", "guide-sheet"},
    };
    for (const auto& sheet : sheets) {
        if (!runFromPalette(QString::fromUtf8(sheet.command))) {
            w.fault(QStringLiteral("missing palette for %1").arg(QString::fromUtf8(sheet.command)));
            continue;
        }
        w.checkSheet(QString::fromUtf8(sheet.command), QString::fromUtf8(sheet.shot));
    }
    if (runFromPalette(QStringLiteral("Datenschutz prüfen"))) {
        if (QWidget* privacy = w.check(QStringLiteral("Datenschutz prüfen"), QStringLiteral("privacy"))) {
            if (QAbstractButton* rules = button(privacy, QStringLiteral("Suchregeln …"))) {
                rules->click();
                w.checkSheet(QStringLiteral("Suchregeln"), QStringLiteral("privacy-rules-sheet"));
            } else {
                w.fault(QStringLiteral("missing button Suchregeln …"));
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vido;
    const QString pendingDiagnostics = installCrashReports();
    QApplication app(argc, argv);
    setUpApplication(app);
    QStringList arguments = QApplication::arguments();
    QString reader;
    if (arguments.size() > 2 && arguments.at(1) == QStringLiteral("--read-controls")) {
        reader = arguments.at(2);
        arguments.remove(1, 2);
    }
    if (arguments.size() < 3) {
        say(QStringLiteral("usage: window_fit_driver [--read-controls <reader>] <screenshot prefix> <project>"));
        return 2;
    }
    const QList<QUrl> launchUrls = urlsFromArguments(arguments.mid(2), QDir::currentPath());
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (handedToRunningInstance(instance, launchUrls))
        return 2;

    const MediaServices media = installMediaServices();
    PresetLibrary presets(SettingsStore::shared(), resourcesFolder() + QStringLiteral("/Nebula.btpreset"));
    DesktopRecording recording(presets);
    ExportQueue exportQueue(ExportCapacity::current(), MovieExportJobs::make(media));
    installEditorSession(media, exportQueue, presets);
    AppShell shell(recording, exportQueue, presets, pendingDiagnostics, true);
    registerEveryInspectorTab(InspectorTabs::shared());

    Walk w(arguments.at(1), reader);
    QTimer::singleShot(0, &app, [&w] {
        walk(w);
        QCoreApplication::exit(std::min(w.faults(), 100));
    });
    return shell.run(app, instance, launchUrls);
}
