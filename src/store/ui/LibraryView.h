#pragma once

#include "base/WindowId.h"
#include "platform/settings/SettingsStore.h"
#include "store/LibraryEditor.h"
#include "store/LibraryOpening.h"
#include "store/LibraryRecorder.h"
#include "store/LibraryTakeRecovery.h"
#include "store/RecordingLibrary.h"
#include "store/RecordingThumbnail.h"
#include "ui/kit/SyncScheduler.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace vido {

class BriskButton;
class LibraryFilterRow;
class RecordingGrid;
class RecordingTile;
class RecoverySheet;

// What the library window reaches beyond its own model.
struct LibraryServices {
    LibraryRecorder& recorder;
    // None until the editor session is wired in: opening only shows the editor window.
    LibraryEditor* editor = nullptr;
    // None until take recovery is wired in: no interrupted takes are looked for.
    LibraryTakeRecovery* recovery = nullptr;
    SettingsStore& settings = SettingsStore::shared();
    OpenWindow openWindow;
    // The preset library's start; empty until look presets exist.
    std::function<void()> startPresetLibrary = {};
    // X11 asks no permission for screen capture.
    std::function<bool()> screenCaptureAllowed = [] { return true; };
    std::function<void(const QString& path)> reveal = {};
    const RecordingThumbnail::Media& media = RecordingThumbnail::Media::real();
    bool underTestHarness = false;
};

// The content of the window "library": the sidebar with the filters and the
// folder buttons, the search field and record button, the recovery banner,
// and the grid of recordings or an empty state. Kept fresh on the
// recorder's changes, renames and the application becoming active.
class LibraryView : public QWidget {
    Q_OBJECT
public:
    struct EmptyState {
        QString title;
        QString symbol;
        std::optional<QString> description;
        bool operator==(const EmptyState&) const = default;
    };
    static EmptyState emptyState(const QString& query, RecordingLibrary::Filter filter,
                                 const std::optional<QString>& loadError);

    // `fixtureFolder` replaces the recorder's folder and skips the look for interrupted takes.
    explicit LibraryView(LibraryServices services, std::optional<QString> fixtureFolder = std::nullopt,
                         QWidget* parent = nullptr);
    ~LibraryView() override;

    RecordingLibrary& library() { return library_; }
    void reload();
    void prepare();
    void checkFirstRun();
    void recover(const QString& take);
    // A file or brisktallow: URL handed to the application.
    void openProject(const QUrl& url) { opening_.openProject(url); }
    // Runs the pending view update now.
    void sync();

    RecordingGrid* grid() const { return grid_; }
    RecoverySheet* recoverySheet() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scheduleSync();
    void setupTile(const RecordingLibrary::Recording& recording, RecordingTile& tile);
    QWidget* makeSidebar();
    QWidget* makeMain();

    LibraryServices services_;
    std::optional<QString> fixtureFolder_;
    RecordingLibrary library_;
    LibraryOpening opening_;
    bool checkedWelcome_ = false;
    SyncScheduler syncScheduler_{this, [this] { sync(); }};

    QList<LibraryFilterRow*> filterRows_;
    QToolButton* folderButton_ = nullptr;
    QLabel* title_ = nullptr;
    QLineEdit* search_ = nullptr;
    BriskButton* recordButton_ = nullptr;
    QLabel* recordLabel_ = nullptr;
    BriskButton* banner_ = nullptr;
    QLabel* message_ = nullptr;
    QStackedWidget* content_ = nullptr;
    RecordingGrid* grid_ = nullptr;
    QLabel* emptySymbol_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyDescription_ = nullptr;
    QPointer<RecoverySheet> sheet_;
};

} // namespace vido
