#include "looks/ui/PresetPanel.h"

#include "base/Background.h"
#include "base/Graphemes.h"
#include "editor/session/ProjectEdit.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/DividerLine.h"
#include "ui/kit/ScrollingColumn.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/ThemeSwitch.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cerrno>

namespace vido {

namespace {

constexpr QSize sheetSize{600, 470};
constexpr int inset = 16;
constexpr int rowSpacing = 12;
constexpr int columnSpacing = 14;
constexpr int detailWidth = 225;
constexpr int detailSpacing = 10;
constexpr int progressWidth = 44;
// The next version must stay below the largest 64-bit integer.
constexpr int64_t lastVersionWithSuccessor = 9223372036854775805;
const QString fileFilter = QStringLiteral("Design-Vorlagen (*.btpreset)");
const int locationRole = Qt::UserRole + 1;

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    setTextColor(label, Theme::textSecondary);
    return label;
}

QWidget* entryRow(const PresetEntry& entry, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* name = new QLabel(entry.displayName(), row);
    name->setTextFormat(Qt::PlainText);
    if (!entry.preset)
        setTextColor(name, Theme::textSecondary);
    layout->addWidget(name, 1);
    if (entry.team) {
        auto* badge = new QLabel(PresetPanel::tr("Team"), row);
        badge->setFont(Theme::TypeScale::micro.font());
        badge->setContentsMargins(4, 4, 4, 4);
        badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(Theme::elevated.name()));
        layout->addWidget(badge);
    }
    if (entry.loading) {
        auto* progress = new QProgressBar(row);
        progress->setTextVisible(false);
        progress->setFixedWidth(progressWidth);
        if (entry.progress) {
            progress->setRange(0, 1000);
            progress->setValue(int(*entry.progress * 1000));
        } else {
            progress->setRange(0, 0);
        }
        layout->addWidget(progress);
    }
    if (entry.problem) {
        auto* symbol = new QLabel(row);
        symbol->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle"), 12, Theme::warning,
                                       row->devicePixelRatioF()));
        symbol->setAccessibleName(*entry.problem);
        layout->addWidget(symbol);
    }
    row->setAccessibleName(entry.displayName());
    row->setAccessibleDescription(entry.loading ? PresetPanel::tr("Wird geladen")
                                  : entry.team  ? PresetPanel::tr("Schreibgeschützte Team-Vorlage")
                                                : QString());
    return row;
}

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& suggested,
                const PresetPanelFiles::Chosen& done)
{
    auto* panel = new QFileDialog(parent);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setWindowModality(Qt::WindowModal);
    panel->setAcceptMode(mode);
    panel->setNameFilter(fileFilter);
    panel->setDefaultSuffix(QStringLiteral("btpreset"));
    if (mode == QFileDialog::AcceptOpen)
        panel->setFileMode(QFileDialog::ExistingFile);
    else
        panel->selectFile(suggested);
    QObject::connect(panel, &QFileDialog::finished, panel, [panel, done](int result) {
        const QStringList chosen = panel->selectedFiles();
        done(result == QDialog::Accepted && !chosen.isEmpty() ? std::optional(chosen.first()) : std::nullopt);
    });
    panel->open();
}

// True when `target` lies in `folder` or below it, links resolved.
bool liesIn(const QString& target, const QString& folder)
{
    const auto components = [](const QString& path) {
        QFileInfo info(path);
        // A target that does not exist yet is judged by its existing folder.
        const QString resolved = info.exists() ? info.canonicalFilePath()
                                               : QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/')
                + info.fileName();
        return resolved.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    };
    const QStringList base = components(folder);
    const QStringList inside = components(target);
    return inside.size() >= base.size() && inside.mid(0, base.size()) == base;
}

} // namespace

void chooseTeamFolder(PresetLibrary& library, QWidget* parent)
{
    auto* panel = new QFileDialog(parent);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setWindowModality(Qt::WindowModal);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setLabelText(QFileDialog::Accept, PresetPanel::tr("Ordner auswählen"));
    if (library.teamFolder())
        panel->setDirectory(*library.teamFolder());
    QObject::connect(panel, &QFileDialog::finished, &library, [panel, library = QPointer(&library)](int result) {
        const QStringList chosen = panel->selectedFiles();
        if (library && result == QDialog::Accepted && !chosen.isEmpty())
            library->connectTeamFolder(chosen.first());
    });
    panel->open();
}

PresetPanelFiles PresetPanelFiles::dialogs()
{
    return {
        .chooseImport = [](QWidget* parent,
                           Chosen done) { chooseFile(parent, QFileDialog::AcceptOpen, {}, done); },
        .chooseExport = [](QWidget* parent, const QString& suggested,
                           Chosen done) { chooseFile(parent, QFileDialog::AcceptSave, suggested, done); },
    };
}

PresetPanel::PresetPanel(SessionFacet editor, PresetLibrary& library, PresetPanelFiles files,
                         std::function<void()> chooseTeamFolder, QWidget* parent)
    : QDialog(parent)
    , editor_(editor)
    , library_(library)
    , files_(std::move(files))
    , chooseTeamFolder_(std::move(chooseTeamFolder))
{
    setWindowTitle(tr("Design-Vorlagen"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(sheetSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(rowSpacing);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(tr("Design-Vorlagen"), this);
    title->setFont(Theme::TypeScale::headline.font());
    header->addWidget(title);
    header->addStretch(1);
    auto* close = new BriskButton(tr("Schließen"), BriskButton::Kind::Secondary, this);
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    layout->addLayout(header);

    auto* fileRow = new QHBoxLayout;
    import_ = new BriskButton(tr("Importieren …"), BriskButton::Kind::Secondary, this);
    connect(import_, &QAbstractButton::clicked, this, &PresetPanel::importPreset);
    saveDesign_ = new BriskButton(tr("Aktuelles Design speichern …"), BriskButton::Kind::Secondary, this);
    connect(saveDesign_, &QAbstractButton::clicked, this, &PresetPanel::askName);
    fileRow->addWidget(import_);
    fileRow->addWidget(saveDesign_);
    fileRow->addStretch(1);
    layout->addLayout(fileRow);

    auto* main = new QHBoxLayout;
    main->setSpacing(columnSpacing);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("presetList"));
    list_->setAccessibleName(tr("Design-Vorlagen"));
    list_->setMinimumWidth(detailWidth);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row widget draws the name; the item's own text stays unseen, selected too.
    QPalette unseen = list_->palette();
    unseen.setColor(QPalette::HighlightedText, Qt::transparent);
    list_->setPalette(unseen);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        select(item ? std::optional(item->data(locationRole).toString()) : std::nullopt);
    });
    main->addWidget(list_, 1);
    // A look with all seven areas needs more height than the sheet has.
    detail_ = new QWidget(this);
    detailLayout_ = new QVBoxLayout(detail_);
    detailLayout_->setContentsMargins(0, 0, 0, 0);
    detailLayout_->setSpacing(detailSpacing);
    main->addWidget(scrollingColumn(detail_, detailWidth, this));
    layout->addLayout(main, 1);

    layout->addWidget(dividerLine(Qt::Horizontal, this));

    auto* teamRow = new QHBoxLayout;
    auto* chooseTeam = new BriskButton(tr("Team-Preset-Ordner …"), BriskButton::Kind::Secondary, this);
    chooseTeam->setEnabled(bool(chooseTeamFolder_));
    connect(chooseTeam, &QAbstractButton::clicked, this, [this] { chooseTeamFolder_(); });
    teamName_ = new QLabel(this);
    teamName_->setTextFormat(Qt::PlainText);
    disconnect_ = new BriskButton(tr("Trennen"), BriskButton::Kind::Secondary, this);
    connect(disconnect_, &QAbstractButton::clicked, this, [this] { library_.setTeamFolder(std::nullopt); });
    teamRow->addWidget(chooseTeam);
    teamRow->addWidget(teamName_);
    teamRow->addWidget(disconnect_);
    teamRow->addStretch(1);
    layout->addLayout(teamRow);

    defaultRow_ = new QWidget(this);
    auto* defaultLayout = new QHBoxLayout(defaultRow_);
    defaultLayout->setContentsMargins(0, 0, 0, 0);
    defaultName_ = new QLabel(defaultRow_);
    defaultName_->setTextFormat(Qt::PlainText);
    defaultName_->setFont(Theme::TypeScale::caption.font());
    // The kit's button: a plain push button in a dialog turns into its default
    // button, and Return anywhere in the sheet would remove the default look.
    auto* clear = new BriskButton(tr("Standard entfernen"), BriskButton::Kind::Secondary, defaultRow_);
    clear->setFont(Theme::TypeScale::caption.font());
    connect(clear, &QAbstractButton::clicked, this, &PresetPanel::clearDefault);
    defaultLayout->addWidget(defaultName_, 1);
    defaultLayout->addWidget(clear);
    layout->addWidget(defaultRow_);

    problemLine_ = secondaryLabel({}, this);
    problemLine_->setFont(Theme::TypeScale::caption.font());
    problemLine_->setObjectName(QStringLiteral("presetProblem"));
    layout->addWidget(problemLine_);

    for (const auto signal : {&PresetLibrary::entriesChanged, &PresetLibrary::teamFolderChanged,
                              &PresetLibrary::problemChanged, &PresetLibrary::defaultPresetChanged})
        connect(&library_, signal, this, &PresetPanel::refresh);
    editor_.onUrlChanged(this, [this] { refresh(); });
    editor_.onBusyChanged(this, [this] { refresh(); });
    editor_.onProjectChanged(this, [this] { refresh(); });

    library_.startIfNeeded();
    refresh();
}

PresetPanel::~PresetPanel() { *alive_ = false; }

const PresetEntry* PresetPanel::selectedEntry() const
{
    if (!selected_)
        return nullptr;
    for (const PresetEntry& entry : library_.entries()) {
        if (entry.location == *selected_)
            return &entry;
    }
    return nullptr;
}

std::optional<QString> PresetPanel::shownProblem() const { return problem_ ? problem_ : library_.problem(); }

void PresetPanel::select(std::optional<QString> location)
{
    if (location == selected_)
        return;
    selected_ = std::move(location);
    resetAreas();
    refresh();
}

void PresetPanel::resetAreas()
{
    const PresetEntry* entry = selectedEntry();
    selectedId_ = entry && entry->preset ? std::optional(entry->preset->id) : std::nullopt;
    areas_ = entry && entry->preset ? entry->preset->includedAreas() : LookPreset::Areas{};
}

void PresetPanel::setAreaOn(LookPreset::Area area, bool on)
{
    if (on)
        areas_.insert(area);
    else
        areas_.erase(area);
    refresh();
}

void PresetPanel::refresh()
{
    const PresetEntry* entry = selectedEntry();
    const std::optional<Uuid> id = entry && entry->preset ? std::optional(entry->preset->id) : std::nullopt;
    if (id != selectedId_)
        resetAreas();
    syncList();
    syncDetail();

    import_->setEnabled(!working_);
    saveDesign_->setEnabled(editor_.url().has_value());
    const std::optional<QString>& team = library_.teamFolder();
    teamName_->setVisible(team.has_value());
    disconnect_->setVisible(team.has_value());
    if (team) {
        teamName_->setText(QFileInfo(*team).fileName());
        teamName_->setToolTip(*team);
    }
    defaultRow_->setVisible(library_.defaultPreset().has_value());
    if (library_.defaultPreset())
        defaultName_->setText(tr("Standard für neue Aufnahmen: ") + library_.defaultPreset()->name);
    const std::optional<QString> problem = shownProblem();
    problemLine_->setVisible(problem.has_value());
    problemLine_->setText(problem.value_or(QString()));
    emit refreshed();
}

void PresetPanel::syncList()
{
    const QSignalBlocker blocker(list_);
    if (listed_ != library_.entries()) {
        listed_ = library_.entries();
        list_->clear();
        for (const PresetEntry& entry : std::as_const(listed_)) {
            auto* item = new QListWidgetItem(list_);
            item->setData(locationRole, entry.location);
            item->setText(entry.displayName());
            item->setForeground(Qt::transparent); // the row widget draws the name
            QWidget* row = entryRow(entry, list_);
            item->setSizeHint(row->sizeHint());
            list_->setItemWidget(item, row);
        }
    }
    QListWidgetItem* current = nullptr;
    for (int row = 0; selected_ && row < list_->count(); ++row) {
        if (list_->item(row)->data(locationRole).toString() == *selected_)
            current = list_->item(row);
    }
    if (list_->currentItem() != current)
        list_->setCurrentItem(current);
}

void PresetPanel::syncDetail()
{
    const PresetEntry* entry = selectedEntry();
    const DetailKey key{entry ? std::optional(*entry) : std::nullopt, library_.entries().isEmpty()};
    if (!detailKey_ || *detailKey_ != key) {
        detailKey_ = key;
        rebuildDetail();
    }
    const bool editable = editor_.url().has_value() && !editor_.busy();
    for (const auto& [area, toggle] : std::as_const(switches_)) {
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(areas_.contains(area));
    }
    if (apply_)
        apply_->setEnabled(!areas_.empty() && editable);
    if (makeDefault_)
        makeDefault_->setEnabled(!areas_.empty());
    if (saveNext_)
        saveNext_->setEnabled(editable);
}

void PresetPanel::rebuildDetail()
{
    clearLayout(detailLayout_);
    switches_.clear();
    apply_ = makeDefault_ = saveNext_ = nullptr;
    const PresetEntry* entry = selectedEntry();
    const auto button = [this](const QString& text, BriskButton::Kind kind, auto action) {
        auto* made = new BriskButton(text, kind, detail_);
        // The column is 225 wide: a longer label takes a second line.
        made->setWordWrap(true);
        made->setAccessibleName(text);
        connect(made, &QAbstractButton::clicked, this, action);
        detailLayout_->addWidget(made, 0, Qt::AlignLeft);
        return made;
    };
    if (entry && entry->preset) {
        const LookPreset& look = *entry->preset;
        auto* name = new QLabel(look.name, detail_);
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        name->setFont(Theme::TypeScale::headline.font());
        detailLayout_->addWidget(name);
        auto* version = secondaryLabel(tr("Version ") + QString::number(look.version), detail_);
        version->setFont(Theme::TypeScale::caption.font());
        detailLayout_->addWidget(version);
        const LookPreset::Areas included = look.includedAreas();
        for (const LookPreset::Area area : allAreas()) {
            if (!included.contains(area))
                continue;
            auto* toggle = new ThemeSwitch(title(area), detail_);
            toggle->setCheckable(true);
            connect(toggle, &QAbstractButton::toggled, this, [this, area](bool on) { setAreaOn(area, on); });
            detailLayout_->addWidget(toggle);
            switches_.append({area, toggle});
        }
        apply_ = button(tr("Anwenden"), BriskButton::Kind::Primary, &PresetPanel::applySelection);
        makeDefault_ =
            button(tr("Als Standard für neue Aufnahmen"), BriskButton::Kind::Secondary, &PresetPanel::makeDefault);
        button(tr("Preset-Datei exportieren …"), BriskButton::Kind::Secondary, &PresetPanel::exportPreset);
        if (entry->team) {
            button(tr("Als eigene Kopie speichern"), BriskButton::Kind::Secondary, &PresetPanel::saveOwnCopy);
        } else if (look.version <= lastVersionWithSuccessor) {
            saveNext_ = button(tr("Aktuelles Design als neue Version speichern"), BriskButton::Kind::Secondary,
                               &PresetPanel::saveNewVersion);
        }
    } else if (entry && entry->loading) {
        detailLayout_->addWidget(secondaryLabel(tr("Team-Preset wird geladen …"), detail_));
    } else if (entry && entry->problem) {
        detailLayout_->addWidget(secondaryLabel(*entry->problem, detail_));
        if (entry->team) {
            const QString location = entry->location;
            auto* retry = new BriskButton(tr("Erneut prüfen"), BriskButton::Kind::Secondary, detail_);
            connect(retry, &QAbstractButton::clicked, this, [this, location] { library_.retryTeamDownload(location); });
            detailLayout_->addWidget(retry, 0, Qt::AlignLeft);
        }
    } else if (!entry && library_.entries().isEmpty()) {
        detailLayout_->addWidget(secondaryLabel(tr("Keine Vorlagen vorhanden"), detail_));
    }
    detailLayout_->addStretch(1);
    for (int index = 0; index < detailLayout_->count(); ++index) {
        if (QWidget* widget = detailLayout_->itemAt(index)->widget())
            widget->show();
    }
}

void PresetPanel::fail(const Error& error)
{
    problem_ = error.message();
    refresh();
}

void PresetPanel::applySelection()
{
    const PresetEntry* entry = selectedEntry();
    if (!entry || !entry->preset)
        return;
    editProject(editor_, [&](EditingProject& project) { entry->preset->apply(project, areas_, false); });
    accept();
}

void PresetPanel::makeDefault()
{
    const PresetEntry* entry = selectedEntry();
    if (!entry || !entry->preset)
        return;
    problem_.reset();
    try {
        library_.setDefaultLook(*entry->preset, areas_);
        refresh();
    } catch (const Error& error) {
        fail(error);
    }
}

void PresetPanel::clearDefault()
{
    problem_.reset();
    try {
        library_.setDefaultLook(std::nullopt, {});
        refresh();
    } catch (const Error& error) {
        fail(error);
    }
}

void PresetPanel::selectSaved(const LookPreset& look)
{
    std::optional<QString> location;
    for (const PresetEntry& entry : library_.entries()) {
        if (entry.preset && entry.preset->id == look.id) {
            location = entry.location;
            break;
        }
    }
    selected_ = location;
    resetAreas();
    areas_ = look.includedAreas();
    refresh();
}

void PresetPanel::askName()
{
    QDialog prompt(this);
    prompt.setWindowTitle(tr("Aktuelles Design speichern"));
    prompt.setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(&prompt);
    auto* title = new QLabel(tr("Aktuelles Design speichern"), &prompt);
    title->setFont(Theme::TypeScale::headline.font());
    layout->addWidget(title);
    auto* field = new QLineEdit(&prompt);
    field->setPlaceholderText(tr("Name"));
    field->setAccessibleName(tr("Name"));
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new BriskButton(tr("Abbrechen"), BriskButton::Kind::Secondary, &prompt);
    auto* save = new BriskButton(tr("Speichern"), BriskButton::Kind::Primary, &prompt);
    connect(cancel, &QAbstractButton::clicked, &prompt, &QDialog::reject);
    connect(save, &QAbstractButton::clicked, &prompt, &QDialog::accept);
    connect(field, &QLineEdit::returnPressed, &prompt, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    if (prompt.exec() == QDialog::Accepted)
        saveCurrentDesign(field->text());
}

void PresetPanel::saveCurrentDesign(const QString& name)
{
    problem_.reset();
    try {
        selectSaved(library_.save(LookPreset::capture(name.trimmed(), editor_.project())));
    } catch (const Error& error) {
        fail(error);
    }
}

void PresetPanel::saveNewVersion()
{
    const PresetEntry* entry = selectedEntry();
    if (!entry || !entry->preset)
        return;
    problem_.reset();
    LookPreset look = LookPreset::capture(entry->preset->name, editor_.project());
    look.id = entry->preset->id;
    look.version = entry->preset->version + 1;
    try {
        selectSaved(library_.save(look));
    } catch (const Error& error) {
        fail(error);
    }
}

void PresetPanel::saveOwnCopy()
{
    const PresetEntry* entry = selectedEntry();
    if (!entry || !entry->preset)
        return;
    problem_.reset();
    try {
        selectSaved(library_.duplicate(*entry->preset));
    } catch (const Error& error) {
        fail(error);
    }
}

void PresetPanel::importPreset()
{
    if (working_ || !files_.chooseImport)
        return;
    files_.chooseImport(this, [this, alive = std::weak_ptr<bool>(alive_)](std::optional<QString> path) {
        if (!path || alive.expired())
            return;
        working_ = true;
        problem_.reset();
        refresh();
        [](PresetPanel* panel, std::weak_ptr<bool> alive, QString file, PresetLibrary& library) -> QCoro::Task<> {
            std::optional<LookPreset> read;
            std::optional<QString> failure;
            const auto work = [file] { return LookPreset::read(file); };
            try {
                read = co_await inBackground(work);
            } catch (const Error& error) {
                failure = error.message();
            }
            // The look is stored even when the sheet has closed meanwhile.
            std::optional<LookPreset> stored;
            if (read) {
                try {
                    stored = library.save(*read);
                } catch (const Error& error) {
                    failure = error.message();
                }
            }
            if (alive.expired())
                co_return;
            panel->working_ = false;
            panel->problem_ = failure;
            if (stored)
                panel->selectSaved(*stored);
            else
                panel->refresh();
        }(this, alive, *path, library_);
    });
}

QString PresetPanel::suggestedFileName(const LookPreset& look)
{
    const QString ending = QStringLiteral(".btpreset");
    QString name = look.name;
    // A name is text: no folder, no control character, no hidden file, no
    // leading dash a command line takes for an option, and within the 255
    // bytes a file name may have.
    for (QChar& c : name)
        if (c == u'/' || c == u':' || c.category() == QChar::Other_Control)
            c = u'-';
    qsizetype start = 0;
    while (start < name.size() && (name[start] == u'.' || name[start] == u'-' || name[start].isSpace()))
        ++start;
    name = graphemesWithinUtf8(name.mid(start), 255 - ending.size()).trimmed();
    if (name.isEmpty())
        name = tr("Design-Vorlage");
    return name + ending;
}

void PresetPanel::exportPreset()
{
    const PresetEntry* entry = selectedEntry();
    if (!entry || !entry->preset || !files_.chooseExport)
        return;
    files_.chooseExport(this, suggestedFileName(*entry->preset),
                        [this, alive = std::weak_ptr<bool>(alive_)](std::optional<QString> target) {
                            if (target && !alive.expired())
                                writeExport(*target);
                        });
}

void PresetPanel::writeExport(const QString& target)
{
    const PresetEntry* entry = selectedEntry();
    if (!entry || !entry->preset)
        return;
    problem_.reset();
    try {
        // Team folders are read-only here: only a team member's own tools write there.
        if (library_.teamFolder() && liesIn(target, *library_.teamFolder()))
            throw FileSystemError(EACCES, QStringLiteral("open"), target);
        ProjectMetadata::writeFileAtomically(target, entry->preset->encoded());
        refresh();
    } catch (const Error& error) {
        fail(error);
    }
}

} // namespace vido

#include "moc_PresetPanel.cpp"
