#pragma once

#include "speech/captions/CaptionSentence.h"
#include "speech/session/CaptionFacet.h"
#include "speech/types/CaptionTranslation.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <memory>
#include <optional>
#include <stop_token>

namespace vido {

class TranslationBackend;

// The run behind "Übersetzen oder aktualisieren": checks the language pair,
// asks before language data is loaded, translates the stale sentences off
// the main thread, and stores the merged translation in one write, keeping
// manual corrections. Holds the controls' state; the widget only shows it.
class CaptionTranslationController : public QObject {
    Q_OBJECT
public:
    CaptionTranslationController(CaptionFacet session, std::shared_ptr<const TranslationBackend> backend,
                                 QObject* parent = nullptr);
    ~CaptionTranslationController() override;

    // Target language codes on offer, by title.
    const QStringList& available() const { return available_; }
    const QString& target() const { return target_; }
    void setTarget(const QString& target);
    bool busy() const { return busy_; }
    bool downloading() const { return downloading_; }
    bool confirmingDownload() const { return confirmingDownload_; }
    const QString& message() const { return message_; }
    // Stale sentences per translation language, for the current caption revision.
    const QMap<QString, int>& staleCounts() const { return staleCounts_; }

    // Starts a run for the caption source language and the target.
    void translate();
    // The answer to "Sprachpakete laden?": load and run, or back to idle.
    void confirmDownload(bool load);
    // Ends a running run without a message (the controls closed).
    void cancel();

    // Language → stale count; of two translations of one language the larger.
    static QMap<QString, int> countStaleSentences(const EditingProject& project);

signals:
    void changed();
    // The pair needs language data first: ask, then `confirmDownload`.
    void confirmationNeeded();

private:
    struct Pair {
        QString source;
        QString target;
        std::optional<QString> url;
    };

    // Lists the backend's languages without the caption source language;
    // again whenever that language changes.
    void loadLanguages();
    bool matches(const Pair& pair) const;
    QCoro::Task<> run(Pair pair, bool download);
    void apply(const CaptionTranslation& base, const QList<CaptionSentence>& sentences,
               const QHash<Uuid, QString>& translated, const Pair& pair);
    void finish(const QString& message);
    QCoro::Task<> refreshStaleCounts();

    CaptionFacet session_;
    std::shared_ptr<const TranslationBackend> backend_;
    QStringList available_;
    // The caption source language `available_` leaves out.
    QString availableSource_;
    QString target_ = QStringLiteral("en");
    bool busy_ = false;
    bool downloading_ = false;
    bool confirmingDownload_ = false;
    QString message_;
    std::optional<Pair> confirmedPair_;
    std::stop_source stop_;
    QMap<QString, int> staleCounts_;
    int countedRevision_ = -1;
};

} // namespace vido
