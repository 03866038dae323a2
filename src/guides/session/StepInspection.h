#pragma once

#include "chapters/ChapterModel.h"
#include "editor/session/SessionFacet.h"
#include "guides/StepLanguageModel.h"
#include "guides/types/StepDocument.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace vido {


// Rebuilds the project's steps in `language` as one edit; nothing when the
// document already has it or the project has no input recording. True when
// it wrote.
bool setStepLanguage(SessionFacet session, StepDocument::Language language);

// What the step tab shows and does, without widgets: the recorded steps with
// their times, the step language, rewording by the language model and the
// template put back. Every change of the project is one edit of the session.
class StepInspection : public QObject {
    Q_OBJECT
public:
    struct Models {
        // Whether a model is usable for a language.
        std::function<std::shared_ptr<const ChapterModel>()> availability;
        std::function<std::shared_ptr<const StepLanguageModel>()> wording;
    };

    // One step as its row shows it.
    struct Row {
        RecordedStep step;
        QString id;
        bool heading = false;
        std::optional<double> time;
        bool canImprove = false;
        bool canRestore = false;
    };

    StepInspection(SessionFacet session, Models models, QObject* parent = nullptr);
    ~StepInspection() override;

    const QHash<Uuid, double>& eventTimes() const { return eventTimes_; }
    const std::optional<QString>& working() const { return working_; }
    const std::optional<QString>& notice() const { return notice_; }

    // The steps of the project's document in order; none without one.
    QList<Row> rows() const;
    // One step's row with the event times read so far.
    static Row rowFor(const RecordedStep& step, const QHash<Uuid, double>& eventTimes);
    // The document's language, else the one shown last.
    StepDocument::Language language() const;

    // Reads the event times off the main thread; a newer load or another
    // project drops an older result.
    void loadEventTimes();
    // Rebuilds the steps in the language as one edit; the same language, or
    // a project without input, changes nothing.
    void setLanguage(StepDocument::Language language);
    void restoreTemplate(const QString& stepID);
    QCoro::Task<> improveWording(RecordedStep step, StepDocument::Language language, double time);

    static const QString rejectedNotice;

signals:
    void changed();

private:
    SessionFacet session_;
    Models models_;
    QHash<Uuid, double> eventTimes_;
    std::optional<QString> working_;
    std::optional<QString> notice_;
    StepDocument::Language shownLanguage_ = StepDocument::Language::de;
    quint64 loads_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vido
