#include "chapters/ui/ChapterInspector.h"

#include "base/Error.h"
#include "chapters/ChapterModel.h"
#include "chapters/ChapterStartsCache.h"
#include "chapters/ChapterTimeline.h"
#include "chapters/SystemChapterModel.h"
#include "chapters/session/ChapterEditing.h"
#include "editor/inspectors/InspectorTabs.h"
#include "platform/desktop/Clipboard.h"
#include "platform/fs/FileWriting.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/SelectableLabel.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace vido {

namespace {

constexpr qsizetype maximumMarkers = 12;

} // namespace

void registerChaptersTab(InspectorTabs& tabs)
{
    tabs.add(Inspector::chapters, [](SessionFacet session, const InspectorContext& context) {
        return static_cast<QWidget*>(new ChapterInspector(
            session, [] { return std::make_shared<const SystemChapterModel>(); }, context.parent));
    });
}

ChapterInspector::ChapterInspector(ChapterFacet session, ModelProvider model, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , model_(std::move(model))
    , scheduler_(this, [this] { sync(); })
    , starts_(std::make_unique<ChapterStartsCache>())
    , generate_(new QPushButton(symbolIcon(QStringLiteral("sparkles"), Theme::textPrimary),
                                tr("Kapitel, Titel und Beschreibung erstellen"), this))
    , progress_(new QWidget(this))
    , availability_(wrappedLabel({}, Theme::TypeScale::body, Theme::textSecondary, this))
    , settings_(new QPushButton(tr("Systemeinstellungen öffnen"), this))
    , noTranscript_(wrappedLabel(tr("Erstelle zuerst ein Transkript."), Theme::TypeScale::body, Theme::textSecondary, this))
    , notice_(wrappedLabel({}, Theme::TypeScale::body, Theme::warning, this))
    , add_(new QPushButton(symbolIcon(QStringLiteral("plus"), Theme::textPrimary), tr("Kapitel am Abspielkopf hinzufügen"),
                           this))
    , documentLayout_(new QVBoxLayout)
{
    auto* progressRow = new QHBoxLayout(progress_);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->addWidget(busyIndicator(QSize(16, 16), progress_));
    progressRow->addWidget(new QLabel(tr("Lokales Modell erstellt Vorschläge …"), progress_), 1);
    documentLayout_->setContentsMargins(0, 0, 0, 0);
    documentLayout_->setSpacing(12);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    for (QWidget* item : {static_cast<QWidget*>(generate_), progress_, static_cast<QWidget*>(availability_),
                          static_cast<QWidget*>(settings_), static_cast<QWidget*>(noTranscript_),
                          static_cast<QWidget*>(notice_), static_cast<QWidget*>(add_)})
        layout->addWidget(item, 0, Qt::AlignLeft);
    // The document's widgets are the tab's own children in nested layouts,
    // not widgets of their own: a changed text then asks one layout for room,
    // not one per level.
    layout->addLayout(documentLayout_);
    layout->addStretch(1);
    // No desktop offers a settings address for a local model: nothing to open.
    settings_->setEnabled(false);

    connect(generate_, &QPushButton::clicked, this, [this] { generateChapters(session_, model_()); });
    connect(add_, &QPushButton::clicked, this, [this] { addChapterAtPlayhead(session_); });
    const auto schedule = [this] { scheduler_.schedule(); };
    session_.onProjectChanged(this, schedule);
    session_.onChapterGeneratingChanged(this, schedule);
    session_.onChapterNoticeChanged(this, schedule);
    session_.onDurationChanged(this, schedule);
    sync();
}

ChapterInspector::~ChapterInspector() = default;

bool ChapterInspector::event(QEvent* event)
{
    // Back from the desktop's settings: ask the model again.
    if (event->type() == QEvent::WindowActivate)
        scheduler_.schedule();
    return QWidget::event(event);
}

void ChapterInspector::sync()
{
    scheduler_.clear();
    const EditingProject& project = session_.project();
    const ChapterAvailability availability = model_()->availability(chapterLanguage(session_));
    const bool hasWords = project.transcript && !project.transcript->isEmpty();
    const std::optional<ChapterDocument>& document = project.chapters;

    generate_->setEnabled(hasWords && availability == ChapterAvailability::ready && !session_.chapterGenerating());
    progress_->setVisible(session_.chapterGenerating());
    availability_->setVisible(availability != ChapterAvailability::ready);
    availability_->setText(chapterAvailabilityMessage(availability));
    settings_->setVisible(availability == ChapterAvailability::intelligenceOff
                          || availability == ChapterAvailability::downloading);
    noTranscript_->setVisible(!hasWords);
    notice_->setVisible(session_.chapterNotice().has_value());
    notice_->setText(session_.chapterNotice().value_or(QString()));
    add_->setEnabled(hasWords && (!document || document->markers.size() < maximumMarkers));

    if (!document) {
        clearDocument();
        return;
    }
    const QList<ResolvedChapter> chapters =
        starts_->starts(project, session_.keptRange()).resolve(document->markers);
    Shown shown;
    if (chapters.size() < document->markers.size())
        shown.warning = chapters.isEmpty() ? tr("Für den Kapitelexport sind mindestens drei Kapitel mit je zehn "
                                                "Sekunden Dauer erforderlich.")
                                           : tr("Kapitel in entfernten Abschnitten oder mit zu kleinem Abstand "
                                                "fehlen im Export.");
    if (!chapters.isEmpty())
        shown.sections.append({tr("Kapitel"), ChapterTimeline::listText(chapters)});
    shown.exportable = !chapters.isEmpty();
    for (qsizetype i = 0; i < document->titles.size(); ++i)
        if (!document->titles[i].isEmpty())
            shown.sections.append({tr("Titel %1").arg(i + 1), document->titles[i]});
    if (!document->shortDescription.isEmpty())
        shown.sections.append({tr("Kurzbeschreibung"), document->shortDescription});
    if (!document->longDescription.isEmpty())
        shown.sections.append({tr("Langbeschreibung"), document->longDescription});
    const QString tags = document->tags.join(QStringLiteral(", "));
    if (!tags.isEmpty())
        shown.sections.append({tr("Schlagwörter"), tags});
    showDocument(shown);
}

bool ChapterInspector::Shown::sameShape(const Shown& other) const
{
    if (warning.isEmpty() != other.warning.isEmpty() || exportable != other.exportable
        || sections.size() != other.sections.size())
        return false;
    for (qsizetype i = 0; i < sections.size(); ++i)
        if (sections[i].first != other.sections[i].first)
            return false;
    return true;
}

void ChapterInspector::showDocument(const Shown& shown)
{
    // Most syncs follow edits elsewhere in the project: the texts are
    // changed in place, and the widgets only made again when sections come or go.
    if (shown_ && shown_->sameShape(shown)) {
        if (warning_)
            warning_->setText(shown.warning);
        for (qsizetype i = 0; i < shown.sections.size(); ++i)
            if (bodies_[i]->text() != shown.sections[i].second)
                bodies_[i]->setText(shown.sections[i].second);
        shown_ = shown;
        return;
    }
    clearDocument();
    shown_ = shown;
    if (!shown.warning.isEmpty()) {
        warning_ = wrappedLabel(shown.warning, Theme::TypeScale::body, Theme::warning, this);
        documentWidgets_.append(warning_);
        documentLayout_->addWidget(warning_);
    }
    for (qsizetype i = 0; i < shown.sections.size(); ++i) {
        addSection(shown.sections[i].first, shown.sections[i].second);
        if (i == 0 && shown.exportable) {
            auto* exporting = new QPushButton(tr("Kapitel als TXT exportieren …"), this);
            connect(exporting, &QPushButton::clicked, this, [this, list = bodies_[0]] { exportChapterList(list->text()); });
            documentWidgets_.append(exporting);
            documentLayout_->addWidget(exporting, 0, Qt::AlignLeft);
        }
    }
}

void ChapterInspector::clearDocument()
{
    // A widget leaves its layout as it goes; the nested layouts go after.
    qDeleteAll(std::exchange(documentWidgets_, {}));
    while (QLayoutItem* item = documentLayout_->takeAt(0))
        delete item;
    warning_ = nullptr;
    bodies_.clear();
    shown_.reset();
}

void ChapterInspector::addSection(const QString& heading, const QString& text)
{
    auto* layout = new QVBoxLayout;
    layout->setSpacing(4);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(heading, this);
    title->setFont(Theme::TypeScale::bodyEmphasis.font());
    header->addWidget(title);
    header->addStretch(1);
    auto* copy = new EditorIconButton(tr("%1 kopieren").arg(heading), QStringLiteral("doc.on.doc"), std::nullopt,
                                      Theme::Size::controlHeight, this);
    auto* body = new SelectableLabel(text, this);
    connect(copy, &QAbstractButton::clicked, this,
            [body] { Clipboard::setData(QStringLiteral("text/plain"), body->text().toUtf8()); });
    header->addWidget(copy);
    layout->addLayout(header);
    layout->addWidget(body);
    documentLayout_->addLayout(layout);
    documentWidgets_.append({title, copy, body});
    bodies_.append(body);
}

QCoro::Task<> ChapterInspector::exportChapterList(QString text)
{
    const QPointer<ChapterInspector> self(this);
    const ChapterFacet session = session_;
    auto choosing = session_.chooseSaveFile(QDir::homePath(), QStringLiteral("Kapitel.txt"));
    const std::optional<QString> path = co_await std::move(choosing);
    if (!self || !path)
        co_return;
    try {
        ProjectMetadata::writeFileAtomically(*path, text.toUtf8());
    } catch (const Error& error) {
        session.setChapterNotice(error.message());
    }
}

} // namespace vido

#include "moc_ChapterInspector.cpp"
