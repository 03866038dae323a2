#pragma once

#include "editor/session/SessionFacet.h"
#include "looks/PresetLibrary.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QVBoxLayout;

namespace vido {

class BriskButton;
class ThemeSwitch;

// The file choosers of the preset panel; each answers later with the chosen
// path, or none when cancelled.
struct PresetPanelFiles {
    using Chosen = std::function<void(std::optional<QString> path)>;
    std::function<void(QWidget* parent, Chosen done)> chooseImport;
    std::function<void(QWidget* parent, const QString& suggestedName, Chosen done)> chooseExport;
    // Window-modal, non-native dialogs limited to look files.
    static PresetPanelFiles dialogs();
};

// The sheet "Design-Vorlagen": the library's looks, the selected look's areas
// to apply or make the default, saving the current design, import, export
// and the team folder.
class PresetPanel : public QDialog {
    Q_OBJECT
public:
    PresetPanel(SessionFacet editor, PresetLibrary& library, PresetPanelFiles files,
                std::function<void()> chooseTeamFolder, QWidget* parent = nullptr);
    ~PresetPanel() override;

    std::optional<QString> selected() const { return selected_; }
    void select(std::optional<QString> location);
    const LookPreset::Areas& areas() const { return areas_; }
    // The panel's own failure, else the library's.
    std::optional<QString> shownProblem() const;
    bool importing() const { return working_; }

    // The flows, as the buttons run them.
    void applySelection();
    void makeDefault();
    void clearDefault();
    void saveCurrentDesign(const QString& name);
    void saveNewVersion();
    void saveOwnCopy();
    void importPreset();
    void exportPreset();
    // Writes the selected look to `target`; refused inside the team folder.
    void writeExport(const QString& target);
    // "Vorlage/Name: 2" → "Vorlage-Name- 2.btpreset"; "../x" → "x.btpreset".
    static QString suggestedFileName(const LookPreset& look);

signals:
    // After every redraw, for tests and the accessibility tree.
    void refreshed();

private:
    // What the detail column's widgets are made for: the same again only
    // updates them in place, keeping focus and scroll position.
    struct DetailKey {
        std::optional<PresetEntry> entry;
        bool noEntries = false;
        bool operator==(const DetailKey&) const = default;
    };

    const PresetEntry* selectedEntry() const;
    void refresh();
    void syncList();
    void syncDetail();
    void rebuildDetail();
    void resetAreas();
    void selectSaved(const LookPreset& look);
    void askName();
    void fail(const Error& error);
    void setAreaOn(LookPreset::Area area, bool on);

    SessionFacet editor_;
    PresetLibrary& library_;
    PresetPanelFiles files_;
    std::function<void()> chooseTeamFolder_;
    std::optional<QString> selected_;
    std::optional<Uuid> selectedId_;
    LookPreset::Areas areas_;
    std::optional<QString> problem_;
    bool working_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    QListWidget* list_ = nullptr;
    QWidget* detail_ = nullptr;
    QVBoxLayout* detailLayout_ = nullptr;
    BriskButton* import_ = nullptr;
    BriskButton* saveDesign_ = nullptr;
    QLabel* teamName_ = nullptr;
    BriskButton* disconnect_ = nullptr;
    QWidget* defaultRow_ = nullptr;
    QLabel* defaultName_ = nullptr;
    QLabel* problemLine_ = nullptr;
    QList<PresetEntry> listed_;
    std::optional<DetailKey> detailKey_;
    QList<std::pair<LookPreset::Area, ThemeSwitch*>> switches_;
    BriskButton* apply_ = nullptr;
    BriskButton* makeDefault_ = nullptr;
    BriskButton* saveNext_ = nullptr;
};

// The team folder chooser: a window-modal folder dialog, "Ordner auswählen",
// opening at the connected folder; a confirmed folder is connected.
void chooseTeamFolder(PresetLibrary& library, QWidget* parent);

} // namespace vido
