#pragma once

#include <QString>

// The identifiers of commands that other folders run or place by id. A
// command the palette offers keeps its stored identifier ("action.…"): the
// list of recent commands names it.
namespace vido::CommandIds {

// The application's.
inline const QString welcome = QStringLiteral("welcome");
inline const QString about = QStringLiteral("about");
inline const QString checkForUpdates = QStringLiteral("checkForUpdates");
inline const QString newRecording = QStringLiteral("newRecording");
inline const QString recordings = QStringLiteral("recordings");
inline const QString exports = QStringLiteral("exports");
inline const QString editVideo = QStringLiteral("editVideo");
inline const QString scripts = QStringLiteral("scripts");
inline const QString commandPalette = QStringLiteral("commandPalette");
inline const QString quit = QStringLiteral("quit");

// The editor's menu items.
inline const QString audioWorkshop = QStringLiteral("audioWorkshop");
inline const QString fitPreview = QStringLiteral("fitPreview");
inline const QString zoomFit = QStringLiteral("zoomFit");
inline const QString zoomHalf = QStringLiteral("zoomHalf");
inline const QString zoomActual = QStringLiteral("zoomActual");
inline const QString zoomDouble = QStringLiteral("zoomDouble");
inline const QString zoomIn = QStringLiteral("zoomIn");
inline const QString zoomOut = QStringLiteral("zoomOut");
inline const QString fullScreen = QStringLiteral("fullScreen");
inline const QString inspector = QStringLiteral("inspector");
inline const QString saveNow = QStringLiteral("saveNow");
inline const QString revealInFileManager = QStringLiteral("action.reveal");
inline const QString projectCopy = QStringLiteral("action.share");
inline const QString newVoiceover = QStringLiteral("action.voiceover");
inline const QString transcript = QStringLiteral("action.transcript");
inline const QString undo = QStringLiteral("action.undo");
inline const QString redo = QStringLiteral("action.redo");

// The editor window's keys.
inline const QString playPause = QStringLiteral("action.play");
inline const QString shuttleBackward = QStringLiteral("shuttleBackward");
inline const QString pause = QStringLiteral("pause");
inline const QString shuttleForward = QStringLiteral("shuttleForward");
inline const QString stepBackward = QStringLiteral("stepBackward");
inline const QString stepForward = QStringLiteral("stepForward");
inline const QString split = QStringLiteral("action.split");
inline const QString addZoom = QStringLiteral("action.zoom");
inline const QString toggleSections = QStringLiteral("action.clips");
inline const QString coverArea = QStringLiteral("action.cover");
inline const QString drawAnnotation = QStringLiteral("drawAnnotation");
inline const QString exportVideo = QStringLiteral("action.export");
inline const QString timelineZoomOut = QStringLiteral("timelineZoomOut");
inline const QString timelineZoomIn = QStringLiteral("timelineZoomIn");
inline const QString cancel = QStringLiteral("cancel");
inline const QString applyCrop = QStringLiteral("action.cropApply");

// The transcript panel's cut of the chosen words, by Delete or by Backspace.
inline const QString cutWords = QStringLiteral("cutWords");
inline const QString cutWordsBackspace = QStringLiteral("cutWordsBackspace");
// A sheet's keys.
inline const QString confirmSheet = QStringLiteral("confirmSheet");

} // namespace vido::CommandIds
