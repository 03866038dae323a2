#pragma once

#include "editor/session/SessionFacet.h"
#include "editor/window/EditorViewParts.h"
#include "export/types/ExportVariant.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QBoxLayout;

namespace vido {

class BriskButton;
class CommandRegistry;
class EditorIconButton;
class EditorPreviewSettings;
class EditorSegments;
template <class Item> class EditorSegmentsOf;
class ExportQueueBadge;
class LibraryRecorder;
class ProjectTitleGroup;
class SettingsStore;
class ExportQueueStatus;

// The strip across the top of the editor: title group, format, commands,
// undo and redo, annotation actions, inspector toggle and export with the
// queue badge, in one row when it fits and in two otherwise.
class EditorToolbar : public QWidget {
    Q_OBJECT
public:
    struct Services {
        LibraryRecorder* recorder = nullptr;
        ExportQueueStatus* exports = nullptr;
        SettingsStore* settings = nullptr;
        EditorViewParts::View annotationActions = {};
        // What the palette, undo, redo, inspector, export and queue buttons
        // run, as their keys and menu items do; without it they do nothing.
        const CommandRegistry* commands = nullptr;
    };

    EditorToolbar(EditorSession& session, EditorPreviewSettings& preview, Services services,
                  QWidget* parent = nullptr);
    ~EditorToolbar() override;

    bool oneRow() const { return oneRow_; }
    // The width the one-row layout needs.
    int idealOneRowWidth() const;
    ProjectTitleGroup* titleGroup() const { return title_; }

    void sync();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange(bool oneRow);
    QWidget* buildCommandsButton();
    QWidget* buildExportCluster();
    void run(const QString& command) const;

    SessionFacet session_;
    EditorPreviewSettings& preview_;
    Services services_;
    SyncScheduler scheduler_;
    bool oneRow_ = true;
    bool arranged_ = false;

    ProjectTitleGroup* title_ = nullptr;
    EditorSegments* format_ = nullptr;
    std::unique_ptr<EditorSegmentsOf<ExportAspect>> formats_;
    QWidget* commands_ = nullptr;
    QWidget* undoRedo_ = nullptr;
    EditorIconButton* undo_ = nullptr;
    EditorIconButton* redo_ = nullptr;
    QWidget* annotations_ = nullptr;
    EditorIconButton* inspector_ = nullptr;
    QWidget* exportCluster_ = nullptr;
    BriskButton* export_ = nullptr;
    ExportQueueBadge* badge_ = nullptr;
    QBoxLayout* root_ = nullptr;
};

} // namespace vido
