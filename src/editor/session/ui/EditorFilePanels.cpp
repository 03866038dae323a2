#include "editor/session/ui/EditorFilePanels.h"

#include "model/ProjectPackage.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

namespace vido::EditorFilePanels {

namespace {

const char chosenPackage[] = "chosenPackage";

// A panel for one existing file whose name matches one of the globs, listed under `kind`.
std::unique_ptr<QFileDialog> makeFilePanel(const QString& kind, QStringList globs, QWidget* parent)
{
    globs.removeDuplicates();
    globs.sort();
    auto panel = std::make_unique<QFileDialog>(parent);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setNameFilter(kind + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) + QLatin1Char(')'));
    return panel;
}

// A file dialog shows packages as plain folders; this one takes a package
// as soon as the user steps into it or confirms its name.
class PackagePanel final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void choosePackagesOnEntry()
    {
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
            if (ProjectPackage::isPackage(folder))
                take(folder);
        });
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && ProjectPackage::isPackage(files.first()) && QFileInfo(files.first()).isDir())
            take(files.first());
        else
            QFileDialog::accept();
    }

private:
    void take(const QString& package)
    {
        setProperty(chosenPackage, package);
        QDialog::accept();
    }
};

} // namespace

std::unique_ptr<QFileDialog> makeOpenPanel(QWidget* parent)
{
    auto panel = std::make_unique<PackagePanel>(parent, QFileDialog::tr("Video oder Projekt öffnen"));
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setNameFilter(QFileDialog::tr("Videos und Projekte (*.mp4 *.mov *.m4v *.mkv *.webm *.btlive)"));
    panel->choosePackagesOnEntry();
    return panel;
}

std::unique_ptr<QFileDialog> makeCopyPanel(const QString& folder, const QString& name, QWidget* parent)
{
    auto panel = std::make_unique<QFileDialog>(parent, QFileDialog::tr("Projektkopie sichern"), folder);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilter(QFileDialog::tr("Projekte (*.btlive)"));
    panel->setDefaultSuffix(QString::fromLatin1(ProjectPackage::fileExtension));
    panel->selectFile(name);
    return panel;
}

std::unique_ptr<QFileDialog> makeSavePanel(const QString& folder, const QString& name, QWidget* parent)
{
    const QString suffix = QFileInfo(name).suffix();
    if (suffix == QLatin1String(ProjectPackage::fileExtension))
        return makeCopyPanel(folder, name, parent);
    auto panel = std::make_unique<QFileDialog>(parent, QFileDialog::tr("Sichern"), folder);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    if (!suffix.isEmpty()) {
        panel->setNameFilter(QFileDialog::tr("%1-Dateien (*.%2)").arg(suffix.toUpper(), suffix));
        panel->setDefaultSuffix(suffix);
    }
    panel->selectFile(name);
    return panel;
}

std::unique_ptr<QFileDialog> makeExportFolderPanel(const QString& folder, const QString& message, QWidget* parent)
{
    auto panel = std::make_unique<QFileDialog>(parent, message, folder);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::Directory);
    panel->setLabelText(QFileDialog::Accept, QFileDialog::tr("Einreihen"));
    return panel;
}

std::unique_ptr<QFileDialog> makeAudioPanel(QWidget* parent)
{
    QStringList globs;
    for (const QMimeType& type : QMimeDatabase().allMimeTypes())
        if (type.name().startsWith(QLatin1String("audio/")))
            globs += type.globPatterns();
    return makeFilePanel(QFileDialog::tr("Audiodateien"), globs, parent);
}

std::unique_ptr<QFileDialog> makeImagePanel(QWidget* parent)
{
    QStringList globs;
    const QMimeDatabase types;
    for (const QByteArray& name : QImageReader::supportedMimeTypes())
        globs += types.mimeTypeForName(QString::fromLatin1(name)).globPatterns();
    return makeFilePanel(QFileDialog::tr("Bilder"), globs, parent);
}

QCoro::Task<std::optional<QString>> choose(std::unique_ptr<QFileDialog> panel)
{
    // Shown, not open()ed: open() makes any dialog window-modal, which for a
    // panel without a parent blocks nothing, so the windows behind it could
    // close or start a second panel meanwhile.
    panel->setWindowModality(Qt::ApplicationModal);
    panel->show();
    const int result = co_await qCoro(panel.get(), &QDialog::finished);
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    const QVariant package = panel->property(chosenPackage);
    if (package.isValid())
        co_return package.toString();
    const QStringList files = panel->selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        co_return std::nullopt;
    co_return files.first();
}

void install(EditorSessionServices& services)
{
    services.openPanel = [] { return choose(makeOpenPanel()); };
    services.savePanel = [](QString folder, QString name) { return choose(makeSavePanel(folder, name)); };
    services.folderPanel = [](QString folder, QString message) {
        return choose(makeExportFolderPanel(folder, message));
    };
}

} // namespace vido::EditorFilePanels
