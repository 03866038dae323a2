#include "editor/window/ProjectTitleGroup.h"

#include "editor/session/EditorSession.h"
#include "editor/window/EditorToolbarRules.h"
#include "store/EditorProjectName.h"
#include "store/LibraryRecorder.h"
#include "store/ProjectRename.h"
#include "store/ui/EditorSaveStatus.h"
#include "ui/kit/LiveBadge.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vido {

namespace {

// Escape and leaving the field cancel; Return is the field's own submit.
class RenameField : public QLineEdit {
public:
    explicit RenameField(ProjectTitleGroup& group)
        : group_(group)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            group_.cancelRename();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (group_.renaming())
            group_.cancelRename();
    }

private:
    ProjectTitleGroup& group_;
};

const int groupWidth = int(Theme::Editor::toolbarGroupWidth);

// The wordmark and its live badge are one element without children; the
// name button's value is the shown name.
class WordmarkAccessible : public QAccessibleWidget {
public:
    explicit WordmarkAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

class NameButtonAccessible : public QAccessibleWidget {
public:
    explicit NameButtonAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return widget()->property("shownName").toString();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<QAbstractButton*>(widget())->click();
    }
};

QAccessibleInterface* titleAccessible(const QString&, QObject* object)
{
    if (!object->isWidgetType())
        return nullptr;
    if (object->objectName() == QLatin1String("wordmark"))
        return new WordmarkAccessible(static_cast<QWidget*>(object));
    if (object->objectName() == QLatin1String("projectNameButton"))
        return new NameButtonAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

ProjectTitleGroup::ProjectTitleGroup(EditorSession& session, LibraryRecorder* recorder, SettingsStore& settings,
                                     QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , recorder_(recorder)
    , settings_(settings)
{
    static const bool installed = [] {
        QAccessible::installFactory(titleAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("projectTitleGroup"));
    // Never wider than the whole name needs: the row's spacers take the rest.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::eight));

    // One element for assistive technologies: its parts are not listed apart.
    wordmark_ = new QWidget;
    wordmark_->setObjectName(QStringLiteral("wordmark"));
    wordmark_->setAccessibleName(QStringLiteral("BRISKTALLOW"));
    auto* mark = new QHBoxLayout(wordmark_);
    mark->setContentsMargins(0, 0, 0, 0);
    mark->setSpacing(int(Theme::Space::eight));
    auto* word = new QLabel(tr("BRISKTALLOW"));
    word->setFont(Theme::Editor::strongFont.font());
    word->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->addWidget(word);
    badge_ = new LiveBadge;
    mark->addWidget(badge_);
    row->addWidget(wordmark_);
    if (recorder_)
        connect(recorder_, &LibraryRecorder::phaseChanged, this, &ProjectTitleGroup::sync);

    divider_ = filled(new QWidget, Theme::hairline);
    divider_->setFixedSize(int(Theme::Editor::hairlineWidth), int(Theme::Editor::focusInset));
    row->addWidget(divider_);

    // Button and field in turn; the hidden one takes no room.
    name_ = new QWidget;
    name_->setMaximumWidth(groupWidth);
    auto* nameRow = new QHBoxLayout(name_);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameButton_ = new QPushButton;
    nameButton_->setObjectName(QStringLiteral("projectNameButton"));
    nameButton_->setFlat(true);
    nameButton_->setToolTip(tr("Projekt umbenennen"));
    nameButton_->setAccessibleName(tr("Projekt umbenennen"));
    nameButton_->setMaximumWidth(groupWidth);
    auto* label = new QHBoxLayout(nameButton_);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(int(Theme::Space::eight));
    title_ = new MiddleElidedLabel;
    title_->setFont(Theme::Editor::titleFont.font());
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->addWidget(title_);
    auto* pencil = new QLabel;
    pencil->setPixmap(symbolPixmap(QStringLiteral("pencil"), 13, Theme::textTertiary, devicePixelRatioF()));
    pencil->setAttribute(Qt::WA_TransparentForMouseEvents);
    pencil->setFixedSize(pencil->sizeHint());
    pencil_ = pencil;
    label->addWidget(pencil_);
    connect(nameButton_, &QPushButton::clicked, this, &ProjectTitleGroup::beginRename);
    nameRow->addWidget(nameButton_);

    field_ = new RenameField(*this);
    field_->setObjectName(QStringLiteral("projectNameField"));
    field_->setPlaceholderText(tr("Projektname"));
    field_->setFixedWidth(groupWidth);
    // Only Return submits: Qt's editingFinished also fires on leaving the field.
    connect(field_, &QLineEdit::returnPressed, this, &ProjectTitleGroup::commitRename);
    field_->hide();
    nameRow->addWidget(field_);
    row->addWidget(name_, 1);

    saveStatus_ = new EditorSaveStatus(session_.autosave(), session_);
    row->addWidget(saveStatus_);

    // Acted on as they change, never for the value found at the start.
    connect(&session_, &EditorSessionState::renameRequestedChanged, this, &ProjectTitleGroup::beginRename);
    url_ = session_.url();
    connect(&session_, &EditorSessionState::urlChanged, this, [this] {
        if (session_.url() != url_)
            cancelRename();
        url_ = session_.url();
        sync();
    });
    for (const auto signal : {&EditorSessionState::busyChanged, &EditorSessionState::placementChanged})
        connect(&session_, signal, this, &ProjectTitleGroup::sync);
    sync();
}

int ProjectTitleGroup::nameWidth() const
{
    int name = title_->fontMetrics().horizontalAdvance(title_->fullText()) + 2;
    if (!pencil_->isHidden())
        name += int(Theme::Space::eight) + pencil_->sizeHint().width();
    return std::min(name, groupWidth);
}

int ProjectTitleGroup::idealWidth() const
{
    const int shown = renaming_ ? groupWidth : nameWidth();
    return wordmark_->sizeHint().width() + divider_->width() + shown + saveStatus_->sizeHint().width()
         + 3 * int(Theme::Space::eight);
}

QSize ProjectTitleGroup::sizeHint() const { return {idealWidth(), QWidget::sizeHint().height()}; }

void ProjectTitleGroup::beginRename()
{
    const std::optional<QString> package = ProjectRename::packageURL(session_);
    if (!ProjectRename::canRenameProject(session_) || !package)
        return;
    offered_ = EditorToolbarRules::renameDraft(EditorProjectName::displayName(*package));
    field_->setText(offered_);
    renaming_ = true;
    nameButton_->hide();
    field_->show();
    field_->setFocus(Qt::OtherFocusReason);
    field_->selectAll();
}

void ProjectTitleGroup::commitRename()
{
    if (!renaming_)
        return;
    const QString typed = field_->text();
    cancelRename();
    if (typed == offered_)
        return;
    ProjectRename::applyProjectName(session_, typed, {.recorder = recorder_, .settings = settings_});
}

void ProjectTitleGroup::cancelRename()
{
    renaming_ = false;
    field_->hide();
    nameButton_->show();
}

void ProjectTitleGroup::sync()
{
    badge_->setRecording(recorder_ && recorder_->phase() == RecorderPhase::recording);
    const QString shown = session_.projectDisplayName().value_or(tr("Videoeditor"));
    title_->setFullText(shown);
    updateGeometry();
    nameButton_->setProperty("shownName", shown);
    const bool package = ProjectRename::packageURL(session_).has_value();
    pencil_->setVisible(package);
    // The label keeps the whole name while it fits; longer ones are cut in the
    // middle. Its width is fixed, as the pencil's is, so the pencil follows it.
    const int pencilRoom = package ? int(Theme::Space::eight) + pencil_->sizeHint().width() : 0;
    title_->setFixedWidth(nameWidth() - pencilRoom);
    nameButton_->setFixedWidth(nameWidth());
    nameButton_->setEnabled(ProjectRename::canRenameProject(session_));
}

} // namespace vido

#include "moc_ProjectTitleGroup.cpp"
