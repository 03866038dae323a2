#pragma once

#include <QString>

// Every command's identifier, so menus, keys and the palette name them
// without string literals of their own.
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
inline const QString revealInFileManager = QStringLiteral("revealInFileManager");
inline const QString projectCopy = QStringLiteral("projectCopy");
inline const QString newVoiceover = QStringLiteral("newVoiceover");
inline const QString transcript = QStringLiteral("transcript");
inline const QString undo = QStringLiteral("undo");
inline const QString redo = QStringLiteral("redo");

// The editor window's keys.
inline const QString playPause = QStringLiteral("playPause");
inline const QString shuttleBackward = QStringLiteral("shuttleBackward");
inline const QString pause = QStringLiteral("pause");
inline const QString shuttleForward = QStringLiteral("shuttleForward");
inline const QString stepBackward = QStringLiteral("stepBackward");
inline const QString stepForward = QStringLiteral("stepForward");
inline const QString split = QStringLiteral("split");
inline const QString addZoom = QStringLiteral("addZoom");
inline const QString toggleSections = QStringLiteral("toggleSections");
inline const QString coverArea = QStringLiteral("coverArea");
inline const QString drawAnnotation = QStringLiteral("drawAnnotation");
inline const QString exportVideo = QStringLiteral("exportVideo");
inline const QString timelineZoomOut = QStringLiteral("timelineZoomOut");
inline const QString timelineZoomIn = QStringLiteral("timelineZoomIn");
inline const QString cancel = QStringLiteral("cancel");
inline const QString applyCrop = QStringLiteral("applyCrop");

// The transcript panel's cut of the chosen words, by Delete or by Backspace.
inline const QString cutWords = QStringLiteral("cutWords");
inline const QString cutWordsBackspace = QStringLiteral("cutWordsBackspace");
// A sheet's keys.
inline const QString confirmSheet = QStringLiteral("confirmSheet");

} // namespace vido::CommandIds
