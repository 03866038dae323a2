#pragma once

#include "speech/session/CaptionFacet.h"

#include <QWidget>
#include <memory>

class QToolButton;

namespace vido {

class CaptionFontNotice;
class CaptionTranslationControls;
class EditorMoreOptions;
class InspectorTabs;
class SettingsStore;
class TranslationBackend;

// Registers the "Untertitel" tab with its settings; without a backend the
// tab offers no translation. `settings` keeps the fonts whose licence the
// user acknowledged.
void registerCaptionsTab(InspectorTabs& tabs, std::shared_ptr<const TranslationBackend> backend,
                         SettingsStore& settings);
// The same over the desktop's translation engine and settings.
void registerDesktopCaptionsTab(InspectorTabs& tabs);

// The "Untertitel" tab: the translation controls, the caption look, the
// burn-in switch and the caption file export.
class CaptionsInspector : public QWidget {
    Q_OBJECT
public:
    CaptionsInspector(CaptionFacet session, std::shared_ptr<const TranslationBackend> backend,
                      SettingsStore& settings, QWidget* parent = nullptr);

    CaptionTranslationControls* translation() const { return translation_; }
    EditorMoreOptions* moreOptions() const { return more_; }
    CaptionFontNotice* fontNotice() const { return fontNotice_; }
    // "Untertitel exportieren …", one action per file kind.
    QToolButton* exportMenu() const { return export_; }

private:
    CaptionFacet session_;
    CaptionTranslationControls* translation_ = nullptr;
    EditorMoreOptions* more_;
    CaptionFontNotice* fontNotice_;
    QToolButton* export_;
};

} // namespace vido
