#pragma once

#include "chapters/ScriptedChapterModel.h"
#include "chapters/session/ChapterFacet.h"
#include "editor/session/SessionEditFixture.h"

#include <QAbstractButton>
#include <QLabel>

namespace vido::test {

// What the save panel answers; none cancels.
inline std::optional<QString>& savePanelAnswer()
{
    static std::optional<QString> answer;
    return answer;
}

inline EditorSessionServices chapterServices()
{
    EditorSessionServices services;
    services.savePanel = [](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return savePanelAnswer(); };
    return services;
}

// A two-minute take whose sixty words start every two seconds (word i at 2i s).
struct ChapterViews : SessionEdits {
    ChapterFacet chapters{session};
    QList<TranscriptWord> words;
    std::shared_ptr<ScriptedChapterModel> model = std::make_shared<ScriptedChapterModel>();

    ChapterViews()
        : SessionEdits(chapterServices())
    {
        savePanelAnswer().reset();
        session.setDuration(120);
        for (int i = 0; i < 60; ++i)
            words.append(TranscriptWord::recognized(QStringLiteral("w%1").arg(i), {2.0 * i, 2.0 * i + 0.5}));
        installChanged([&](EditingProject& p) {
            p.outPoint = 120;
            p.transcript = words;
            p.transcriptLanguage = QStringLiteral("de");
        });
    }

    ChapterMarker marker(int word, const QString& title)
    {
        ChapterMarker m;
        m.wordID = words[word].id;
        m.title = title;
        return m;
    }

    void storeDocument(const ChapterDocument& document)
    {
        installChanged([&](EditingProject& p) { p.chapters = document; });
    }

    int wordOf(const ChapterMarker& m) const
    {
        for (int i = 0; i < words.size(); ++i)
            if (words[i].id == m.wordID)
                return i;
        return -1;
    }
};

// The texts of the labels and text buttons `root` shows, top to bottom.
inline QStringList shownTexts(QWidget* root)
{
    // Layouts show new children and place them from the event queue.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    QList<std::pair<int, QString>> found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root))
            continue;
        const int y = w->mapTo(root, QPoint()).y();
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
            found.append({y, label->text()});
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
            found.append({y, button->text()});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& [y, text] : found)
        texts.append(text);
    return texts;
}

} // namespace vido::test
