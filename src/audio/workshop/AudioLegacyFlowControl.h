#pragma once

#include "audio/workshop/edits/AudioFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vido {

struct EditingProject;

// The notice of a track whose level edits still sit before its effect
// chain, with the one-way switch to the new signal flow; hidden for every
// other track.
class AudioLegacyFlowControl : public QWidget {
    Q_OBJECT
public:
    AudioLegacyFlowControl(AudioFacet editor, QString trackID, QWidget* parent = nullptr);

    static bool usesLegacyFlow(const EditingProject& project, const QString& trackID);

    QPushButton* switchButton() const { return switch_; }

private:
    void sync();
    void switchToNewFlow();

    AudioFacet editor_;
    QString trackID_;
    SyncScheduler scheduler_;
    QLabel* notice_;
    QPushButton* switch_;
};

} // namespace vido
