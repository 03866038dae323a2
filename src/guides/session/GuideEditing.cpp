#include "guides/session/GuideEditing.h"

#include "base/Background.h"
#include "base/Error.h"
#include "base/Uuid.h"
#include "model/ProjectPackage.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QThreadPool>

namespace vido {

const QString GuideEditing::invalidLinkMessage = QStringLiteral("Gib einen vollständigen Link mit https:// oder http:// ein.");
const QString GuideEditing::workingMessage = QStringLiteral("Schrittbilder und Datei werden erstellt …");

namespace {

// Exports run one at a time beside the pools of pictures and analyses.
QThreadPool& exportThread()
{
    static QThreadPool& pool = makeThreadPool(1);
    return pool;
}

} // namespace

GuideEditing::GuideEditing(SessionFacet session, Services services, QObject* parent)
    : QObject(parent)
    , session_(session)
    , services_(std::move(services))
{
    session_.onProjectChanged(this, [this] { changed(); });
    session_.onUrlChanged(this, [this] { changed(); });
    session_.onDurationChanged(this, [this] { changed(); });
}

GuideEditing::~GuideEditing() { *alive_ = false; }

QString GuideEditing::documentTitle() const
{
    const std::optional<QString> url = session_.url();
    if (!url)
        return tr("Anleitung");
    return QFileInfo(ProjectPackage::documentURL(*url)).completeBaseName();
}

QList<GuideRow> GuideEditing::currentRows() const
{
    const EditingProject& project = session_.project();
    if (project.guide)
        return project.guide->rows;
    return project.steps ? GuideDocument::rowsFrom(project.steps->steps) : QList<GuideRow>();
}

GuideContent GuideEditing::content() const
{
    return GuideContent(session_.project(), documentTitle(), session_.duration());
}

qsizetype GuideEditing::indexOf(const Uuid& row) const
{
    const QList<GuideRow> rows = currentRows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].id == row)
            return i;
    return -1;
}

void GuideEditing::storeRows(const QList<GuideRow>& rows)
{
    if (rows == currentRows())
        return;
    EditingProject copy = session_.project();
    copy.guide = GuideDocument{.rows = rows};
    session_.setProject(copy);
}

void GuideEditing::editDocument(const std::function<void(GuideDocument&)>& change)
{
    GuideDocument document{.rows = currentRows()};
    change(document);
    storeRows(document.rows);
}

void GuideEditing::edit(const Uuid& row, const std::function<void(GuideRow&)>& change)
{
    editDocument([&](GuideDocument& document) {
        for (GuideRow& each : document.rows)
            if (each.id == row) {
                change(each);
                return;
            }
    });
}

void GuideEditing::applyText(const QString& text, const Uuid& row)
{
    edit(row, [&](GuideRow& r) { r.text = text; });
}

void GuideEditing::move(const Uuid& row, qsizetype offset)
{
    editDocument([&](GuideDocument& d) { d.move(row, offset); });
}

void GuideEditing::merge(const Uuid& row)
{
    editDocument([&](GuideDocument& d) { d.merge(row); });
}

void GuideEditing::remove(const Uuid& row)
{
    editDocument([&](GuideDocument& d) { d.rows.removeIf([&](const GuideRow& r) { return r.id == row; }); });
}

void GuideEditing::split(const Uuid& row, const QString& first, const QString& second)
{
    textDrafts_.remove(row);
    editDocument([&](GuideDocument& d) { d.split(row, first, second); });
    emit changed();
}

void GuideEditing::setMarker(const Uuid& row, GuideRow::Marker marker)
{
    edit(row, [&](GuideRow& r) { r.marker = marker; });
}

void GuideEditing::setDetail(const Uuid& row, bool detail)
{
    edit(row, [&](GuideRow& r) { r.detail = detail; });
}

void GuideEditing::resetImageTime(const Uuid& row)
{
    edit(row, [&](GuideRow& r) { r.imageTime.reset(); });
}

bool GuideEditing::canMoveDown(const QList<GuideRow>& rows, qsizetype index)
{
    return index >= 0 && index + 1 < rows.size();
}

bool GuideEditing::canMerge(const QList<GuideRow>& rows, qsizetype index)
{
    return index >= 0 && index + 1 < rows.size() && rows[index].heading == rows[index + 1].heading;
}

std::pair<QString, QString> GuideEditing::splitTexts(const Uuid& row) const
{
    for (const GuideRow& r : currentRows()) {
        if (r.id != row)
            continue;
        const QString text = shownText(r);
        const qsizetype feed = text.indexOf(QLatin1Char('\n'));
        if (feed < 0)
            return {text, QString()};
        return {text.left(feed), text.mid(feed + 1)};
    }
    return {};
}

QString GuideEditing::shownText(const GuideRow& row) const { return textDrafts_.value(row.id, row.text); }

void GuideEditing::setDraft(const Uuid& row, const QString& text)
{
    textDrafts_.insert(row, text);
    emit changed();
}

void GuideEditing::commitDraft(const Uuid& row)
{
    const auto found = textDrafts_.constFind(row);
    if (found == textDrafts_.constEnd())
        return;
    const QString text = *found;
    textDrafts_.erase(found);
    applyText(text, row);
    emit changed();
}

void GuideEditing::commitDrafts()
{
    for (const Uuid& row : textDrafts_.keys())
        commitDraft(row);
}

void GuideEditing::beginDrag(const Uuid& row) { dragging_.insert(row); }

void GuideEditing::setImageTime(const Uuid& row, double seconds)
{
    if (dragging_.contains(row)) {
        imageDrafts_.insert(row, seconds);
        emit changed();
        return;
    }
    edit(row, [&](GuideRow& r) { r.imageTime = seconds; });
}

void GuideEditing::endDrag(const Uuid& row)
{
    dragging_.remove(row);
    const auto found = imageDrafts_.constFind(row);
    if (found == imageDrafts_.constEnd())
        return;
    const double seconds = *found;
    imageDrafts_.erase(found);
    edit(row, [&](GuideRow& r) { r.imageTime = seconds; });
    emit changed();
}

std::optional<double> GuideEditing::imageDraft(const Uuid& row) const
{
    const auto found = imageDrafts_.constFind(row);
    return found == imageDrafts_.constEnd() ? std::nullopt : std::optional(*found);
}

double GuideEditing::imageTimeLimit() const { return std::max(session_.duration() - 0.001, 0.001); }

void GuideEditing::setOutput(GuideFormat format)
{
    output_ = format;
    emit changed();
}

void GuideEditing::setLink(const QString& address, const QString& label)
{
    linkAddress_ = address;
    linkLabel_ = label;
    emit changed();
}

bool GuideEditing::canExport(const GuideContent& guide) const
{
    if (exporting_)
        return false;
    return std::any_of(guide.parts.begin(), guide.parts.end(), [](const GuideContent::Part& p) { return p.image; });
}

QCoro::Task<> GuideEditing::exportGuide()
{
    if (exporting_)
        co_return;
    const std::optional<QString> movie = session_.url();
    if (!movie)
        co_return;
    const std::shared_ptr<bool> alive = alive_;
    auto asking = services_.confirmPrivacy();
    const bool confirmed = co_await asking;
    if (!*alive || !confirmed || session_.url() != movie)
        co_return;

    if (!textDrafts_.isEmpty()) {
        QList<GuideRow> rows = currentRows();
        for (GuideRow& row : rows)
            if (textDrafts_.contains(row.id))
                row.text = textDrafts_.value(row.id);
        textDrafts_.clear();
        storeRows(rows);
    }
    const GuideContent guide = content();
    const GuideFormat format = output_;
    const QString address = linkAddress_.trimmed();
    std::optional<DemoLink> link;
    if (GuideExport::isInteractive(format)) {
        link = DemoLink::from(address, linkLabel_);
        if (!address.isEmpty() && !link) {
            message_ = invalidLinkMessage;
            emit changed();
            co_return;
        }
    }

    const QString folder = QFileInfo(ProjectPackage::documentURL(*movie)).absolutePath();
    QString destination;
    if (format == GuideFormat::embed) {
        auto choosing = services_.folderPanel(folder);
        const std::optional<QString> chosen = co_await choosing;
        if (!*alive || !chosen || chosen->isEmpty())
            co_return;
        destination = *chosen + QLatin1Char('/') + documentTitle() + QStringLiteral("-Demo-")
            + Uuid::create().toString().left(6).toUpper();
    } else {
        const QString name = documentTitle() + (format == GuideFormat::demo ? QStringLiteral("-Demo") : QString())
            + QLatin1Char('.') + GuideExport::fileExtension(format);
        auto choosing = services_.savePanel(folder, name);
        const std::optional<QString> chosen = co_await choosing;
        if (!*alive || !chosen || chosen->isEmpty())
            co_return;
        destination = *chosen;
    }

    exporting_ = true;
    message_ = workingMessage;
    emit changed();
    const EditingProject project = session_.project();
    const auto write = services_.write;
    const auto writeGuide = [=]() -> std::optional<QString> {
        try {
            write(format, guide, project, *movie, destination, link);
            return std::nullopt;
        } catch (const Error& error) {
            return error.message();
        } catch (const std::exception& error) {
            return errorMessage(error);
        }
    };
    auto running = inBackground(writeGuide, exportThread());
    const std::optional<QString> failure = co_await running;
    if (!*alive)
        co_return;
    if (failure) {
        message_ = *failure;
    } else {
        message_ = GuideExport::title(format) + tr(" gespeichert.");
        services_.reveal(destination);
    }
    exporting_ = false;
    emit changed();
}

} // namespace vido

#include "moc_GuideEditing.cpp"
