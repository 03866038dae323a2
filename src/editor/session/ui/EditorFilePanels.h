#pragma once

#include "editor/session/EditorSessionServices.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

// The editor's open and save panels. Packages are folders: entering a
// ".btlive" folder in a panel chooses it instead of showing its inside.
namespace vido::EditorFilePanels {

// A panel for a movie or a project package.
std::unique_ptr<QFileDialog> makeOpenPanel(QWidget* parent = nullptr);
// A panel for a new package, starting in `folder` with `name` proposed.
std::unique_ptr<QFileDialog> makeCopyPanel(const QString& folder, const QString& name, QWidget* parent = nullptr);
// A panel for a new file of the proposed name's type (a package's name gets the copy panel).
std::unique_ptr<QFileDialog> makeSavePanel(const QString& folder, const QString& name, QWidget* parent = nullptr);

// A panel for a folder, starting in `folder`, titled with `message`; it can
// make new folders and confirms with "Einreihen".
std::unique_ptr<QFileDialog> makeExportFolderPanel(const QString& folder, const QString& message,
                                                   QWidget* parent = nullptr);

// A panel for one existing sound file of any audio type the system knows.
std::unique_ptr<QFileDialog> makeAudioPanel(QWidget* parent = nullptr);

// A panel for one existing picture file of any type the image reader knows.
std::unique_ptr<QFileDialog> makeImagePanel(QWidget* parent = nullptr);

// Shows the panel and answers the chosen path; none when cancelled.
QCoro::Task<std::optional<QString>> choose(std::unique_ptr<QFileDialog> panel);

// Puts these panels into the session's services.
void install(EditorSessionServices& services);

} // namespace vido::EditorFilePanels
