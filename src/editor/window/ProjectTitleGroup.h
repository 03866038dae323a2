#pragma once

#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;

namespace vido {

class EditorSession;
class LibraryRecorder;
class LiveBadge;
class MiddleElidedLabel;
class SettingsStore;

// The toolbar's leading group: the wordmark with the live badge, a divider,
// the project name that turns into a rename field, and the save status.
// Return renames; Escape, leaving the field or another project cancels.
class ProjectTitleGroup : public QWidget {
    Q_OBJECT
public:
    ProjectTitleGroup(EditorSession& session, LibraryRecorder* recorder, SettingsStore& settings,
                      QWidget* parent = nullptr);

    void beginRename();
    void commitRename();
    void cancelRename();
    bool renaming() const { return renaming_; }
    // The width with the whole name shown, at most 242 for the name; it
    // does not depend on how the name is elided now.
    int idealWidth() const;
    QSize sizeHint() const override;

    void sync();

    QPushButton* nameButton() const { return nameButton_; }
    QLineEdit* nameField() const { return field_; }
    LiveBadge* liveBadge() const { return badge_; }

private:
    // The name button's width: the whole name and the pencil, at most 242.
    int nameWidth() const;

    EditorSession& session_;
    LibraryRecorder* recorder_;
    SettingsStore& settings_;
    bool renaming_ = false;
    // The text the field was opened with: submitting it unchanged renames nothing.
    QString offered_;
    std::optional<QString> url_;

    QWidget* wordmark_ = nullptr;
    LiveBadge* badge_ = nullptr;
    QWidget* name_ = nullptr;
    QPushButton* nameButton_ = nullptr;
    MiddleElidedLabel* title_ = nullptr;
    QWidget* pencil_ = nullptr;
    QLineEdit* field_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* saveStatus_ = nullptr;
};

} // namespace vido
