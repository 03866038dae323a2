#pragma once

#include "editor/session/SessionFacet.h"
#include "guides/GuideContent.h"
#include "guides/export/GuideExport.h"
#include "guides/export/InteractiveGuide.h"
#include "guides/types/GuideDocument.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace vido {

struct EditingProject;

// The guide sheet without widgets: the rows of the open project, the text
// and image-time drafts, every row edit as one project edit, and the export.
class GuideEditing : public QObject {
    Q_OBJECT
public:
    // What the export asks of the desktop; tests script them.
    struct Services {
        std::function<QCoro::Task<bool>()> confirmPrivacy;
        // A file chosen in a save panel starting in `folder` with `name` proposed.
        std::function<QCoro::Task<std::optional<QString>>(QString folder, QString name)> savePanel;
        // A folder chosen in a panel starting in `folder`.
        std::function<QCoro::Task<std::optional<QString>>(QString folder)> folderPanel;
        std::function<void(const QString& path)> reveal;
        // Writes the guide; blocking, run on a thread of its own.
        std::function<void(GuideFormat format, const GuideContent& content, const EditingProject& project,
                           const QString& movie, const QString& destination, const std::optional<DemoLink>& link)>
            write;
    };

    GuideEditing(SessionFacet session, Services services, QObject* parent = nullptr);
    ~GuideEditing() override;

    SessionFacet session() const { return session_; }

    // --- Derived from the project on every call
    // The package's (or movie's) name without extension, "Anleitung" without a project.
    QString documentTitle() const;
    // The stored guide's rows, else those built from the steps.
    QList<GuideRow> currentRows() const;
    GuideContent content() const;
    qsizetype indexOf(const Uuid& row) const;

    // --- Row edits, each stored as one edit when it changes something
    void storeRows(const QList<GuideRow>& rows);
    void applyText(const QString& text, const Uuid& row);
    void move(const Uuid& row, qsizetype offset);
    void merge(const Uuid& row);
    void remove(const Uuid& row);
    // Drops the row's draft: the two texts come from the split dialog.
    void split(const Uuid& row, const QString& first, const QString& second);
    void setMarker(const Uuid& row, GuideRow::Marker marker);
    void setDetail(const Uuid& row, bool detail);
    void resetImageTime(const Uuid& row);

    bool canMoveUp(qsizetype index) const { return index > 0; }
    bool canMoveDown(qsizetype index) const { return canMoveDown(currentRows(), index); }
    // A next row with the same kind (step or heading).
    bool canMerge(qsizetype index) const { return canMerge(currentRows(), index); }
    // The same for rows already at hand.
    static bool canMoveDown(const QList<GuideRow>& rows, qsizetype index);
    static bool canMerge(const QList<GuideRow>& rows, qsizetype index);
    // The draft or stored text divided at its first line feed.
    std::pair<QString, QString> splitTexts(const Uuid& row) const;

    // --- Text drafts
    // The draft, else the stored text.
    QString shownText(const GuideRow& row) const;
    void setDraft(const Uuid& row, const QString& text);
    bool hasDraft(const Uuid& row) const { return textDrafts_.contains(row); }
    const QHash<Uuid, QString>& textDrafts() const { return textDrafts_; }
    void commitDraft(const Uuid& row);
    // Closing: every draft its own edit.
    void commitDrafts();

    // --- Image-time drafts
    void beginDrag(const Uuid& row);
    // While dragging only the draft moves; otherwise the time is stored.
    void setImageTime(const Uuid& row, double seconds);
    void endDrag(const Uuid& row);
    std::optional<double> imageDraft(const Uuid& row) const;
    // 0 … the movie's length less a millisecond.
    double imageTimeLimit() const;

    // --- Export
    GuideFormat output() const { return output_; }
    void setOutput(GuideFormat format);
    bool exporting() const { return exporting_; }
    const QString& message() const { return message_; }
    QString linkAddress() const { return linkAddress_; }
    QString linkLabel() const { return linkLabel_; }
    void setLink(const QString& address, const QString& label);
    bool linkLabelEnabled() const { return !linkAddress_.trimmed().isEmpty(); }
    bool canExport() const { return canExport(content()); }
    // The same for content already at hand.
    bool canExport(const GuideContent& content) const;
    QCoro::Task<> exportGuide();

    static const QString invalidLinkMessage;
    static const QString workingMessage;

signals:
    void changed();

private:
    void edit(const Uuid& row, const std::function<void(GuideRow&)>& change);
    void editDocument(const std::function<void(GuideDocument&)>& change);

    SessionFacet session_;
    Services services_;
    GuideFormat output_ = GuideFormat::pdf;
    bool exporting_ = false;
    QString linkAddress_;
    QString linkLabel_;
    QString message_;
    QHash<Uuid, QString> textDrafts_;
    QSet<Uuid> dragging_;
    QHash<Uuid, double> imageDrafts_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vido
