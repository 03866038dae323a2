#pragma once

#include "editor/inspectors/InspectorTabs.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>
#include <chrono>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace vido {

class EditorSegments;
class EditorSession;
struct EditingProject;
class InspectorTabPicker;

// The editor's right column ("Inspector"): the group picker, the tab picker
// and below a hairline the scrolling content of the selected tab, made anew
// from the tab registry whenever the tab changes. After a palette run it
// scrolls the revealed control into the middle of the column.
class EditorInspector : public QWidget {
    Q_OBJECT
public:
    EditorInspector(EditorSession& session, const InspectorTabs& tabs = InspectorTabs::shared(),
                    QWidget* parent = nullptr);

    // What the column waits after a palette run before it scrolls (a turn, then this).
    void setScrollDelay(std::chrono::milliseconds delay) { scrollDelay_ = delay; }

    EditorSegments* groupPicker() const { return groups_; }
    InspectorTabPicker* tabPicker() const { return tabPicker_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The view of the shown tab; none for a tab without content.
    QWidget* tabContent() const { return content_; }
    std::optional<Inspector> shownTab() const { return shownTab_; }

    void sync();

signals:
    // The column began to scroll to the control with this identifier.
    void scrollingTo(const QString& identifier);

protected:
    void showEvent(QShowEvent* event) override;
    // A column leaving the screen drops its pending scroll.
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void rebuildContent(Inspector tab);
    QWidget* makeContent(Inspector tab);
    void scheduleScroll();
    void scrollTo(const QString& identifier);

    EditorSession& session_;
    const InspectorTabs& tabs_;
    SyncScheduler scheduler_;
    EditorSegments* groups_ = nullptr;
    InspectorTabPicker* tabPicker_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* stack_ = nullptr;
    QWidget* content_ = nullptr;
    std::optional<Inspector> shownTab_;
    bool shownCaptionWords_ = false;
    std::chrono::milliseconds scrollDelay_{80};
    quint64 scrollGeneration_ = 0;
    QVariantAnimation* scrollAnimation_ = nullptr;
};

// Whether the project has words to caption (the caption tab's condition).
bool projectHasCaptionWords(const EditingProject& project);

} // namespace vido
