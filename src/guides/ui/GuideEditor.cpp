#include "guides/ui/GuideEditor.h"

#include "editor/session/ui/EditorFilePanels.h"
#include "guides/export/GuideExportRun.h"
#include "guides/session/GuideFacet.h"
#include "guides/ui/GuideCard.h"
#include "guides/ui/GuideCardList.h"
#include "guides/ui/GuideSplitDialog.h"
#include "platform/desktop/FileReveal.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/FrameGrabber.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DividerLine.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace vido {

namespace {

const QList<GuideFormat> formats{GuideFormat::pdf, GuideFormat::docx, GuideFormat::html,
                                 GuideFormat::md,  GuideFormat::demo, GuideFormat::embed};

} // namespace

GuideEditor::Services GuideEditor::installed(GuideFacet guides)
{
    Services services;
    services.editing.confirmPrivacy = [guides] { return guides.confirmPrivacyBeforeSharing(); };
    services.editing.savePanel = [guides](QString folder, QString name) {
        return guides.chooseSaveFile(folder, name);
    };
    services.editing.folderPanel = [](QString folder) {
        auto panel = EditorFilePanels::makeExportFolderPanel(folder, QFileDialog::tr("Demo-Ordner erstellen"));
        panel->setLabelText(QFileDialog::Accept, QFileDialog::tr("Demo-Ordner erstellen"));
        return EditorFilePanels::choose(std::move(panel));
    };
    services.editing.reveal = &revealInFileManager;
    services.editing.write = [](GuideFormat format, const GuideContent& content, const EditingProject& project,
                                const QString& movie, const QString& destination, const std::optional<DemoLink>& link) {
        const media::FFmpegFrameGrabber grabber;
        GuideExport::run(format, content, project, movie, destination, FileSystem::real(), grabber, link);
    };
    return services;
}

GuideEditor::GuideEditor(GuideFacet session, Services services, QWidget* parent)
    : QDialog(parent)
    , editing_(session, services.editing)
    , services_(std::move(services))
    , scheduler_(this, [this] { sync(); })
    , subtitle_(new QLabel(this))
    , undo_(new QPushButton(symbolIcon(QStringLiteral("arrow.uturn.backward"), Theme::textPrimary), tr("Rückgängig"), this))
    , redo_(new QPushButton(symbolIcon(QStringLiteral("arrow.uturn.forward"), Theme::textPrimary), tr("Wiederholen"), this))
    , close_(new QPushButton(tr("Schließen"), this))
    , empty_(new QWidget(this))
    , list_(new GuideCardList(
          [this](QWidget* parent) {
              auto* card = new GuideCard(editing_, services_.renderer, services_.timer, parent);
              connect(card, &GuideCard::splitRequested, this, &GuideEditor::openSplitDialog);
              return card;
          },
          this))
    , linkRow_(new QWidget(this))
    , linkAddress_(new QLineEdit(linkRow_))
    , linkLabel_(new QLineEdit(linkRow_))
    , busy_(busyIndicator(QSize(16, 16), this))
    , message_(new QLabel(this))
    , format_(new QComboBox(this))
    , export_(new BriskButton(tr("Anleitung exportieren …"), BriskButton::Kind::Primary, this))
{
    setWindowTitle(tr("Anleitung"));
    setMinimumSize(800, 620);
    resize(920, 720);

    auto* heading = new QLabel(tr("Anleitung"), this);
    heading->setFont(Theme::TypeScale::title.font());
    subtitle_->setPalette([&] {
        QPalette palette = subtitle_->palette();
        palette.setColor(QPalette::WindowText, Theme::textSecondary);
        return palette;
    }());
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(heading);
    titles->addWidget(subtitle_);
    auto* header = new QHBoxLayout;
    header->addLayout(titles);
    header->addStretch(1);
    header->addWidget(undo_);
    header->addWidget(redo_);
    header->addWidget(close_);
    close_->setAutoDefault(false);
    undo_->setAutoDefault(false);
    redo_->setAutoDefault(false);

    // The empty state.
    auto* emptyIcon = new QLabel(empty_);
    emptyIcon->setPixmap(symbolIcon(QStringLiteral("list.number"), Theme::textSecondary).pixmap(40, 40));
    auto* emptyText = new QLabel(tr("Keine Schritte vorhanden"), empty_);
    emptyText->setFont(Theme::TypeScale::headline.font());
    auto* emptyLayout = new QVBoxLayout(empty_);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);

    linkAddress_->setPlaceholderText(tr("Optionaler Link für die Endfolie"));
    linkAddress_->setAccessibleName(tr("Optionaler Link für die Endfolie"));
    linkLabel_->setPlaceholderText(tr("Beschriftung des Links"));
    linkLabel_->setAccessibleName(tr("Beschriftung des Links"));
    auto* linkLayout = new QHBoxLayout(linkRow_);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    linkLayout->addWidget(linkAddress_, 1);
    linkLayout->addWidget(linkLabel_, 1);
    const auto linkEdited = [this] { editing_.setLink(linkAddress_->text(), linkLabel_->text()); };
    connect(linkAddress_, &QLineEdit::textEdited, this, linkEdited);
    connect(linkLabel_, &QLineEdit::textEdited, this, linkEdited);

    for (const GuideFormat format : formats)
        format_->addItem(GuideExport::title(format));
    namePicker(format_, tr("Format"));
    connect(format_, &QComboBox::activated, this, [this](int index) { editing_.setOutput(formats.value(index)); });
    export_->setSymbol(QStringLiteral("square.and.arrow.up"));
    connect(export_, &QAbstractButton::clicked, this, [this] { editing_.exportGuide(); });
    message_->setFont(Theme::TypeScale::caption.font());
    // A failure names a path and then its reason: the whole of it wraps,
    // on the full width of the sheet.
    message_->setWordWrap(true);
    auto* footer = new QHBoxLayout;
    footer->addWidget(busy_);
    footer->addStretch(1);
    footer->addWidget(new QLabel(tr("Format"), this));
    footer->addWidget(format_);
    footer->addWidget(export_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(12);
    layout->addLayout(header);
    layout->addWidget(dividerLine(Qt::Horizontal, this));
    layout->addWidget(empty_, 1);
    layout->addWidget(list_, 1);
    layout->addWidget(dividerLine(Qt::Horizontal, this));
    layout->addWidget(linkRow_);
    layout->addWidget(message_);
    layout->addLayout(footer);

    const SessionFacet editor = editing_.session();
    connect(undo_, &QAbstractButton::clicked, this, [editor] { editor.undo(); });
    connect(redo_, &QAbstractButton::clicked, this, [editor] { editor.redo(); });
    connect(close_, &QAbstractButton::clicked, this, [this] { done(QDialog::Accepted); });
    // A focused text field keeps these keys for its own undo.
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, undo_, &QAbstractButton::click);
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    connect(redoKey, &QShortcut::activated, redo_, &QAbstractButton::click);
    connect(&editing_, &GuideEditing::changed, this, [this] { scheduler_.schedule(); });
    editor.onCanUndoChanged(this, [this] { scheduler_.schedule(); });
    editor.onCanRedoChanged(this, [this] { scheduler_.schedule(); });
    sync();
}

QList<GuideCard*> GuideEditor::cards() const { return list_->cards(); }

void GuideEditor::sync()
{
    scheduler_.clear();
    const SessionFacet editor = editing_.session();
    const QList<GuideRow> rows = editing_.currentRows();
    const GuideContent content = editing_.content();
    subtitle_->setText(content.title);
    undo_->setEnabled(editor.canUndo());
    redo_->setEnabled(editor.canRedo());
    close_->setEnabled(!editing_.exporting());
    empty_->setVisible(rows.isEmpty());
    list_->setVisible(!rows.isEmpty());
    list_->setIntroduction(content.introduction);
    list_->setRows(rows, content.parts);

    const bool interactive = GuideExport::isInteractive(editing_.output());
    linkRow_->setVisible(interactive);
    linkLabel_->setEnabled(editing_.linkLabelEnabled());
    if (linkAddress_->text() != editing_.linkAddress())
        linkAddress_->setText(editing_.linkAddress());
    busy_->setVisible(editing_.exporting());
    message_->setText(editing_.message());
    message_->setVisible(!editing_.message().isEmpty());
    format_->setCurrentIndex(int(formats.indexOf(editing_.output())));
    export_->setEnabled(editing_.canExport(content));
}

void GuideEditor::openSplitDialog(const Uuid& row)
{
    const auto [first, second] = editing_.splitTexts(row);
    auto* dialog = new GuideSplitDialog(first, second, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The step is one of the movie it was opened on.
    editing_.session().onUrlChanged(dialog, [dialog] { dialog->reject(); });
    connect(dialog, &GuideSplitDialog::splitConfirmed, this,
            [this, row](const QString& a, const QString& b) { editing_.split(row, a, b); });
    dialog->open();
}

void GuideEditor::done(int result)
{
    // Escape, "Schließen" and the window's close all end here.
    if (editing_.exporting())
        return;
    editing_.commitDrafts();
    QDialog::done(result);
}

void GuideEditor::closeEvent(QCloseEvent* event)
{
    if (editing_.exporting()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void GuideEditor::keyPressEvent(QKeyEvent* event)
{
    // Return in a text field is a line break, never the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vido

#include "moc_GuideEditor.cpp"
