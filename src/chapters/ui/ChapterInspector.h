#pragma once

#include "chapters/session/ChapterFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vido {

class ChapterModel;
class ChapterStartsCache;

// The "Kapitel" tab: generation and its outcome, adding a chapter at the
// playhead, and what an export will carry, each text with a copy button.
// It keeps no chapter state: every sync reads the session again, only the
// words' output times are kept until the transcript or the cuts change.
class InspectorTabs;

// The "Kapitel" tab, on the desktop's language model.
void registerChaptersTab(InspectorTabs& tabs);

class ChapterInspector : public QWidget {
    Q_OBJECT
public:
    using ModelProvider = std::function<std::shared_ptr<const ChapterModel>()>;

    ChapterInspector(ChapterFacet session, ModelProvider model, QWidget* parent = nullptr);
    ~ChapterInspector() override;

    // Runs the pending update now.
    void sync();

protected:
    bool event(QEvent* event) override;

private:
    // What the chapter document part shows: the export warning, and each
    // section's heading and text (the chapter list first, with the export
    // button under it when `exportable`).
    struct Shown {
        QString warning;
        QList<std::pair<QString, QString>> sections;
        bool exportable = false;

        bool sameShape(const Shown& other) const;
    };

    QCoro::Task<> exportChapterList(QString text);
    void showDocument(const Shown& shown);
    void addSection(const QString& heading, const QString& text);
    void clearDocument();

    ChapterFacet session_;
    ModelProvider model_;
    SyncScheduler scheduler_;
    std::unique_ptr<ChapterStartsCache> starts_;
    QPushButton* generate_;
    QWidget* progress_;
    QLabel* availability_;
    QPushButton* settings_;
    QLabel* noTranscript_;
    QLabel* notice_;
    QPushButton* add_;
    QVBoxLayout* documentLayout_;
    QList<QWidget*> documentWidgets_;
    std::optional<Shown> shown_;
    QLabel* warning_ = nullptr;
    QList<QLabel*> bodies_;
};

} // namespace vido
