#include "speech/captions/ui/CaptionTranslationController.h"

#include "base/Background.h"
#include "base/Cancelled.h"
#include "base/Error.h"
#include "export/session/ExportFacet.h"
#include "export/session/ExportPart.h"
#include "platform/translate/TranslationBackend.h"
#include "speech/captions/CaptionTranslating.h"
#include "speech/captions/CaptionTranslator.h"
#include "speech/captions/ProjectCaptions.h"

#include <QPointer>

namespace vido {

namespace {

const QString changedOriginal = QStringLiteral("Das Original wurde geändert. Starte die Übersetzung erneut.");

} // namespace

CaptionTranslationController::CaptionTranslationController(CaptionFacet session,
                                                           std::shared_ptr<const TranslationBackend> backend,
                                                           QObject* parent)
    : QObject(parent)
    , session_(session)
    , backend_(std::move(backend))
{
    session_.onCaptionRevisionChanged(this, [this] { refreshStaleCounts(); });
    session_.onProjectChanged(this, [this] {
        if (captionSourceLanguage(session_.project()) != availableSource_)
            loadLanguages();
    });
    loadLanguages();
    refreshStaleCounts();
}

CaptionTranslationController::~CaptionTranslationController() { stop_.request_stop(); }

void CaptionTranslationController::setTarget(const QString& target)
{
    target_ = target;
    emit changed();
}

void CaptionTranslationController::loadLanguages()
{
    const EditingProject project = session_.project();
    availableSource_ = captionSourceLanguage(project);
    QStringList languages = backend_->supportedLanguages();
    languages.removeDuplicates();
    languages.removeAll(availableSource_);
    std::stable_sort(languages.begin(), languages.end(), [&](const QString& a, const QString& b) {
        return captionLanguageTitle(a, project) < captionLanguageTitle(b, project);
    });
    available_ = languages;
    if (!available_.contains(target_))
        target_ = available_.value(0);
    emit changed();
}

bool CaptionTranslationController::matches(const Pair& pair) const
{
    return session_.url() == pair.url && captionSourceLanguage(session_.project()) == pair.source;
}

void CaptionTranslationController::translate()
{
    if (busy_)
        return;
    busy_ = true;
    message_.clear();
    const Pair pair{captionSourceLanguage(session_.project()), target_, session_.url()};
    switch (backend_->status(pair.source, pair.target)) {
    case TranslationBackend::Status::installed:
        run(pair, false);
        return;
    case TranslationBackend::Status::supported:
        confirmedPair_ = pair;
        confirmingDownload_ = true;
        emit changed();
        emit confirmationNeeded();
        return;
    case TranslationBackend::Status::unsupported:
        finish(QStringLiteral("Für dieses Sprachpaar ist auf diesem Computer kein Übersetzungspaket installiert."));
        return;
    }
}

void CaptionTranslationController::confirmDownload(bool load)
{
    confirmingDownload_ = false;
    const std::optional<Pair> pair = std::exchange(confirmedPair_, std::nullopt);
    if (load && pair) {
        run(*pair, true);
        return;
    }
    busy_ = false;
    emit changed();
}

void CaptionTranslationController::cancel()
{
    stop_.request_stop();
}

QCoro::Task<> CaptionTranslationController::run(Pair pair, bool download)
{
    if (!matches(pair)) {
        finish(changedOriginal);
        co_return;
    }
    confirmedPair_ = pair;
    downloading_ = download;
    stop_ = std::stop_source();
    emit changed();

    const EditingProject project = session_.project();
    const QList<CaptionSentence> sentences = captionSentences(project);
    CaptionTranslation base{pair.source, pair.target, {}, {}};
    for (const CaptionTranslation& stored : project.captionTranslations.value_or(QList<CaptionTranslation>())) {
        if (stored.language == pair.target) {
            base = stored;
            break;
        }
    }
    const QList<CaptionSentence> requested = captionTranslation::staleSentences(base, sentences, pair.source);
    const QPointer<CaptionTranslationController> self(this);
    std::shared_ptr<const TranslationBackend> backend = backend_;
    try {
        // Named, as GCC destroys a co_awaited temporary task too early.
        auto translating = inBackground(
            [backend, pair, download, sentences, requested, stop = stop_.get_token()] {
                const std::unique_ptr<TranslationSession> session = backend->session(pair.source, pair.target);
                if (download)
                    session->prepareTranslation(stop);
                QHash<Uuid, QString> texts = CaptionTranslator::translate(sentences, requested, *session, stop);
                throwIfStopped(stop);
                return texts;
            },
            BackgroundPriority::utility);
        const QHash<Uuid, QString> translated = co_await std::move(translating);
        if (!self)
            co_return;
        apply(base, sentences, translated, pair);
    } catch (const Cancelled&) {
        if (self)
            finish(QString());
    } catch (const Error& error) {
        if (self)
            finish(error.message());
    }
}

void CaptionTranslationController::apply(const CaptionTranslation& base, const QList<CaptionSentence>& sentences,
                                         const QHash<Uuid, QString>& translated, const Pair& pair)
{
    EditingProject project = session_.project();
    if (session_.url() != pair.url || captionSentences(project) != sentences
        || captionSourceLanguage(project) != pair.source) {
        finish(changedOriginal);
        return;
    }
    QList<CaptionTranslation> list = project.captionTranslations.value_or(QList<CaptionTranslation>());
    // Corrections made while the run was under way are kept too.
    QList<CaptionOverride> kept;
    for (const CaptionTranslation& stored : list) {
        if (stored.language == base.language) {
            kept = stored.overrides;
            break;
        }
    }
    CaptionTranslation merged = base;
    merged.overrides = kept;
    captionTranslation::merge(merged, sentences, translated, pair.source);
    list.removeIf([&](const CaptionTranslation& t) { return t.language == merged.language; });
    list.append(merged);
    std::stable_sort(list.begin(), list.end(),
                     [](const CaptionTranslation& a, const CaptionTranslation& b) { return a.language < b.language; });
    project.captionTranslations = list;
    session_.setProject(std::move(project));
    ExportFacet(session_).exports().modifyExportSettings(
        [&](VideoExportSettings& settings) { settings.captionLanguage = merged.language; });
    finish(kept.isEmpty() ? QStringLiteral("Übersetzung aktualisiert.")
                          : QStringLiteral("Übersetzung aktualisiert. Manuelle Korrekturen wurden beibehalten."));
}

void CaptionTranslationController::finish(const QString& message)
{
    message_ = message;
    busy_ = false;
    downloading_ = false;
    confirmingDownload_ = false;
    confirmedPair_.reset();
    emit changed();
}

QMap<QString, int> CaptionTranslationController::countStaleSentences(const EditingProject& project)
{
    QMap<QString, int> counts;
    if (!project.captionTranslations)
        return counts;
    const QList<CaptionSentence> sentences = captionSentences(project);
    const QString source = captionSourceLanguage(project);
    for (const CaptionTranslation& translation : *project.captionTranslations) {
        const int count = captionTranslation::staleCount(translation, sentences, source);
        counts[translation.language] = std::max(counts.value(translation.language), count);
    }
    return counts;
}

QCoro::Task<> CaptionTranslationController::refreshStaleCounts()
{
    const int revision = session_.captionRevision();
    countedRevision_ = revision;
    const QPointer<CaptionTranslationController> self(this);
    const EditingProject project = session_.project();
    auto counting = inBackground([project] { return countStaleSentences(project); }, BackgroundPriority::utility);
    const QMap<QString, int> counts = co_await std::move(counting);
    // A newer revision's count replaces this one.
    if (!self || countedRevision_ != revision)
        co_return;
    staleCounts_ = counts;
    emit changed();
}

} // namespace vido

#include "moc_CaptionTranslationController.cpp"
