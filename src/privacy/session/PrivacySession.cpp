#include "privacy/session/PrivacySession.h"

#include "base/Background.h"
#include "base/Cancelled.h"
#include "editor/session/ProjectEdit.h"
#include "platform/media/FrameGrabber.h"
#include "platform/ocr/TesseractRecognizer.h"
#include "privacy/PrivacyScanner.h"
#include "privacy/SensitiveText.h"
#include "privacy/session/PrivacyPart.h"
#include "privacy/session/SuggestionCountNotice.h"
#include "render/effects/CoverDrawing.h"

#include <QCoreApplication>
#include <QPointer>

namespace vido::PrivacySession {

namespace {

const QSize previewBox(640, 420);
constexpr double previewToleranceAfter = 1.0 / 15;

QStringList ruleLines(const PrivacyFacet& session, const QString& key)
{
    return privacyRuleLines(session.settings().stringValue(key).value_or(QString()));
}

// Runs `update` on the main thread while the session's part lives.
template <class Update> void onMainThread(QPointer<PrivacyPart> part, Update update)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [part, update] {
            if (part)
                update(*part);
        },
        Qt::QueuedConnection);
}

void clearScan(PrivacyPart& part)
{
    part.setPrivacyScanID(std::nullopt);
    part.setPrivacyTask({});
    part.setPrivacyProgress(std::nullopt);
}

void clearTracking(PrivacyPart& part)
{
    part.setMaskTrackingTask({});
    part.setMaskTrackingID(std::nullopt);
    part.setMaskTrackingProgress(std::nullopt);
}

QCoro::Task<> runScan(PrivacyFacet session, QPointer<PrivacyPart> part, QString movie, QList<TypingFocus> focus, QStringList terms,
                      QStringList patterns, Workers workers, SessionTask task, Uuid scan)
{
    const std::stop_token stop = task.stop.get_token();
    const std::function<void(double)> progress = [part, scan](double fraction) {
        onMainThread(part, [scan, fraction](PrivacyPart& p) {
            if (p.privacyScanID() == scan)
                p.setPrivacyProgress(fraction);
        });
    };
    const auto work = [=] {
        return PrivacyScanner::scan(movie, focus, terms, patterns, *workers.recognizer, progress, stop);
    };
    std::optional<PrivacyScanner::Result> result;
    std::optional<QString> failure;
    try {
        result = co_await inBackground(work, BackgroundPriority::utility);
    } catch (const Cancelled&) {
    } catch (const SensitiveText::RuleError& error) {
        failure = error.message();
    } catch (...) {
        failure = QCoreApplication::translate("PrivacySession", "Der Datenschutz-Scan konnte nicht abgeschlossen werden.");
    }
    if (!part || !task.running() || part->privacyScanID() != scan)
        co_return;
    if (result && session.url() == movie) {
        EditingProject edited = session.project();
        PrivacyReview review = edited.privacyReview.value_or(PrivacyReview());
        review.merge(result->findings, edited.covers.value_or(QList<CoverRegion>()));
        edited.privacyReview = std::move(review);
        session.setProject(std::move(edited));
        SuggestionCountNotice::show(session);
    } else if (failure) {
        part->setPrivacyNotice(*failure);
    }
    if (part->privacyScanID() == scan)
        clearScan(*part);
}

QCoro::Task<> runTracking(PrivacyFacet session, QPointer<PrivacyPart> part, QSet<Uuid> ids, QList<PrivacyFinding> chosen, QString movie,
                          CoverRegion::Style style, QStringList terms, QStringList patterns, Workers workers,
                          SessionTask task, Uuid tracking)
{
    const std::stop_token stop = task.stop.get_token();
    const auto work = [=] {
        // Once for the run: a broken pattern ends it here, before any cover.
        const SensitiveText detector(terms, patterns);
        QList<CoverRegion> covers;
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            throwIfStopped(stop);
            try {
                covers.append(
                    MaskTracker::track(chosen[i], movie, style, detector, *workers.recognizer, workers.tracker, stop));
            } catch (const Cancelled&) {
                throw;
            } catch (const std::exception&) {
                covers.append(MaskTracker::placeholderCover(chosen[i], style));
            }
            const double fraction = double(i + 1) / double(chosen.size());
            onMainThread(part, [tracking, fraction](PrivacyPart& p) {
                if (p.maskTrackingID() == tracking)
                    p.setMaskTrackingProgress(fraction);
            });
        }
        return covers;
    };
    std::optional<QList<CoverRegion>> covers;
    std::optional<QString> failure;
    try {
        covers = co_await inBackground(work, BackgroundPriority::utility);
    } catch (const SensitiveText::RuleError& error) {
        failure = error.message();
    } catch (...) {
    }
    if (!part)
        co_return;
    const bool current = task.running() && part->maskTrackingID() == tracking && session.url() == movie;
    if (failure && current)
        part->setPrivacyNotice(*failure);
    if (covers && current && session.project().privacyReview) {
        EditingProject edited = session.project();
        PrivacyReview& review = *edited.privacyReview;
        QSet<Uuid> tracked;
        for (const PrivacyFinding& open : review.suggestions) {
            if (ids.contains(open.id))
                tracked.insert(open.id);
        }
        for (const PrivacyFinding& finding : chosen) {
            if (tracked.contains(finding.id))
                review.accepted.append(finding);
        }
        review.suggestions.removeIf([&](const PrivacyFinding& f) { return tracked.contains(f.id); });
        QList<CoverRegion> all = edited.covers.value_or(QList<CoverRegion>());
        for (const CoverRegion& cover : *covers) {
            if (tracked.contains(cover.id))
                all.append(cover);
        }
        edited.covers = all;
        editProject(session, [&](EditingProject& project) { project = std::move(edited); });
        const bool unsure = std::any_of(covers->begin(), covers->end(), [](const CoverRegion& cover) {
            const auto& keyframes = cover.keyframes;
            return keyframes && std::any_of(keyframes->begin(), keyframes->end(), [](const MaskKeyframe& k) {
                       return k.obscuresUncertainFrame == true;
                   });
        });
        if (unsure)
            part->setPrivacyNotice(QCoreApplication::translate(
                "PrivacySession",
                "Unsichere Frames sind flächig abgedeckt. Du kannst die Keyframes in der Maskenspur prüfen."));
    }
    if (part->maskTrackingID() == tracking)
        clearTracking(*part);
}

} // namespace

Workers defaultWorkers()
{
    static const std::shared_ptr<ocr::TextRecognizer> recognizer = std::make_shared<ocr::TesseractRecognizer>();
    return {recognizer, &makeTemplateTracker};
}

void startScan(PrivacyFacet session, Workers workers)
{
    PrivacyPart& part = session.privacy();
    if (session.busy() || part.privacyTask().running() || part.maskTrackingTask().running())
        return;
    const std::optional<QString> movie = session.url();
    if (!movie)
        return;
    const QStringList terms = ruleLines(session, termsKey);
    const QStringList patterns = ruleLines(session, patternsKey);
    const EditingProject& project = session.project();
    const QList<TypingFocus> focus =
        project.input ? project.input->focusSamples.value_or(QList<TypingFocus>()) : QList<TypingFocus>();
    const Uuid scan = Uuid::create();
    part.setPrivacyScanID(scan);
    part.setPrivacyProgress(0.0);
    part.setPrivacyNotice(std::nullopt);
    const SessionTask task = SessionTask::start();
    part.setPrivacyTask(task);
    runScan(session, QPointer<PrivacyPart>(&part), *movie, focus, terms, patterns, std::move(workers), task, scan);
}

void cancelScan(PrivacyFacet session)
{
    PrivacyPart& part = session.privacy();
    part.setPrivacyScanID(std::nullopt);
    SessionTask running = part.privacyTask();
    running.cancel();
    part.setPrivacyTask({});
    part.setPrivacyProgress(std::nullopt);
}

void acceptFindings(PrivacyFacet session, const QSet<Uuid>& ids, CoverRegion::Style style, Workers workers)
{
    PrivacyPart& part = session.privacy();
    if (part.maskTrackingTask().running() || part.privacyTask().running())
        return;
    const std::optional<QString> movie = session.url();
    if (!movie)
        return;
    QList<PrivacyFinding> chosen;
    if (const auto& review = session.project().privacyReview) {
        for (const PrivacyFinding& open : review->suggestions) {
            if (ids.contains(open.id))
                chosen.append(open);
        }
    }
    if (chosen.isEmpty())
        return;
    const QStringList terms = ruleLines(session, termsKey);
    const QStringList patterns = ruleLines(session, patternsKey);
    const Uuid tracking = Uuid::create();
    part.setMaskTrackingID(tracking);
    part.setMaskTrackingProgress(0.0);
    const SessionTask task = SessionTask::start();
    part.setMaskTrackingTask(task);
    runTracking(session, QPointer<PrivacyPart>(&part), ids, chosen, *movie, style, terms, patterns, std::move(workers), task,
                tracking);
}

void cancelTracking(PrivacyFacet session)
{
    PrivacyPart& part = session.privacy();
    part.setMaskTrackingID(std::nullopt);
    SessionTask running = part.maskTrackingTask();
    running.cancel();
    part.setMaskTrackingTask({});
    part.setMaskTrackingProgress(std::nullopt);
}

void dismissSuggestion(PrivacyFacet session, const Uuid& id)
{
    EditingProject edited = session.project();
    if (!edited.privacyReview)
        return;
    PrivacyReview& review = *edited.privacyReview;
    const auto found = std::find_if(review.suggestions.begin(), review.suggestions.end(),
                                    [&](const PrivacyFinding& f) { return f.id == id; });
    if (found == review.suggestions.end())
        return;
    review.dismissed.append(*found);
    review.suggestions.erase(found);
    session.setProject(std::move(edited));
}

QCoro::Task<QImage> maskedFrame(QString movie, PrivacyFinding finding, QList<PrivacyFinding> findings,
                                std::stop_token stop)
{
    const auto work = [=]() -> QImage {
        const media::FFmpegFrameGrabber grabber;
        media::FrameGrabber::Request request;
        request.seconds = (finding.start + finding.end) * 0.5;
        request.maximumSize = previewBox;
        request.toleranceAfter = previewToleranceAfter;
        Image frame = grabber.image(movie, request, stop);
        throwIfStopped(stop);
        QList<MovingCover> covers;
        for (const PrivacyFinding& shown : findings) {
            CoverRegion cover = shown.coverRegion(CoverRegion::Style::solid);
            cover.start = 0;
            cover.end = 1;
            covers.append(MovingCover(cover));
        }
        const QSize size(frame.width(), frame.height());
        drawCovers(covers, frame.view(), QPoint(0, 0), size, 0);
        const ConstImageView pixels = std::as_const(frame).view();
        return QImage(pixels.data, pixels.width, pixels.height, pixels.stride, QImage::Format_RGBA8888_Premultiplied)
            .copy();
    };
    try {
        co_return co_await inBackground(work, BackgroundPriority::interactive);
    } catch (...) {
        co_return QImage();
    }
}

} // namespace vido::PrivacySession
