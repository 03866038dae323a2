#pragma once

#include "editor/session/SessionFacet.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>
#include <memory>

class QAbstractButton;
class QLabel;

namespace vido {

class ClickAudition;

// The pointer tab: "Bewegung", then in "Mehr Optionen" the "Klicks" section
// with the click sound's preview and the "Loop" section. A project recorded
// without the editable pointer shows only a notice.
class PointerInspector final : public QWidget {
    Q_OBJECT
public:
    explicit PointerInspector(SessionFacet editor, QWidget* parent = nullptr);
    ~PointerInspector() override;

    void sync();

    QLabel* notice() const { return notice_; }
    QWidget* controls() const { return controls_; }
    InspectorForm* form() const { return controls_; }
    QAbstractButton* previewButton() const { return preview_; }
    QLabel* loopNote() const { return loopNote_; }

private:
    SessionFacet editor_;
    SyncScheduler scheduler_;
    // Ends with the inspector, and with it any preview still sounding.
    std::unique_ptr<ClickAudition> audition_;
    QLabel* notice_;
    InspectorForm* controls_;
    QAbstractButton* preview_;
    QLabel* loopNote_;
};

} // namespace vido
