#pragma once

#include "guides/session/GuideEditing.h"
#include "guides/session/GuideFacet.h"
#include "guides/ui/GuidePreview.h"
#include "ui/kit/SyncScheduler.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vido {

class BriskButton;
class GuideCard;
class GuideCardList;

// The guide sheet: a card per row (made for the rows near the view), undo and redo of the session, and the
// export in six formats. Every way of closing writes the drafts first; while
// an export runs it stays open.
class GuideEditor : public QDialog {
    Q_OBJECT
public:
    struct Services {
        GuideEditing::Services editing;
        GuidePreview::Renderer renderer = &GuidePreview::render;
        GuidePreview::Timer timer = GuidePreview::realTimer();
    };

    GuideEditor(GuideFacet session, Services services, QWidget* parent = nullptr);

    // The desktop's panels, privacy question, file manager and writer.
    static Services installed(GuideFacet session);

    GuideEditing& editing() { return editing_; }
    // The cards made for rows now, in the rows' order.
    QList<GuideCard*> cards() const;
    GuideCardList* cardList() const { return list_; }
    QPushButton* closeButton() const { return close_; }
    BriskButton* exportButton() const { return export_; }
    QComboBox* formatPicker() const { return format_; }
    void sync();

public slots:
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openSplitDialog(const Uuid& row);

    GuideEditing editing_;
    Services services_;
    SyncScheduler scheduler_;
    QLabel* subtitle_;
    QPushButton* undo_;
    QPushButton* redo_;
    QPushButton* close_;
    QWidget* empty_;
    GuideCardList* list_;
    QWidget* linkRow_;
    QLineEdit* linkAddress_;
    QLineEdit* linkLabel_;
    QWidget* busy_;
    QLabel* message_;
    QComboBox* format_;
    BriskButton* export_;
};

} // namespace vido
