#include "ui/kit/Symbols.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace vido {

namespace {

// 24 × 24 drawings; "C" stands for the colour.
const QHash<QString, QString>& symbols()
{
    static const QHash<QString, QString> table = {
        {"film", R"(<rect x="3" y="4" width="18" height="16" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M7 4v16M17 4v16M3 9h4M3 15h4M17 9h4M17 15h4" stroke="C" stroke-width="1.6"/>)"},
        {"film.stack", R"(<rect x="3" y="7" width="18" height="14" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M5 4.5h14M7 2h10M7 7v14M17 7v14" stroke="C" stroke-width="1.6"/>)"},
        {"star", R"(<path d="M12 3l2.7 5.6 6.1.8-4.5 4.2 1.1 6.1L12 16.8l-5.4 2.9 1.1-6.1-4.5-4.2 6.1-.8z"
fill="none" stroke="C" stroke-width="1.7" stroke-linejoin="round"/>)"},
        {"star.fill", R"(<path d="M12 3l2.7 5.6 6.1.8-4.5 4.2 1.1 6.1L12 16.8l-5.4 2.9 1.1-6.1-4.5-4.2 6.1-.8z"
fill="C" stroke="C" stroke-width="1.7" stroke-linejoin="round"/>)"},
        {"folder", R"(<path d="M3 6.5A1.5 1.5 0 0 1 4.5 5H9l2 2h8.5A1.5 1.5 0 0 1 21 8.5v9a1.5 1.5 0 0 1-1.5 1.5h-15A1.5 1.5 0 0 1 3 17.5z"
fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>)"},
        {"gearshape", R"(<circle cx="12" cy="12" r="3" fill="none" stroke="C" stroke-width="1.8"/>
<circle cx="12" cy="12" r="6.5" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1"
stroke="C" stroke-width="2.2" stroke-linecap="round"/>)"},
        {"magnifyingglass", R"(<circle cx="10.5" cy="10.5" r="6" fill="none" stroke="C" stroke-width="2"/>
<path d="M15 15l5.5 5.5" stroke="C" stroke-width="2.2" stroke-linecap="round"/>)"},
        {"record.circle", R"(<circle cx="12" cy="12" r="9" fill="none" stroke="C" stroke-width="1.8"/>
<circle cx="12" cy="12" r="5" fill="C"/>)"},
        {"arrow.counterclockwise", R"(<path d="M5.5 9.5A7.5 7.5 0 1 1 4.5 14" fill="none" stroke="C" stroke-width="2" stroke-linecap="round"/>
<path d="M3 4.5v5.5h5.5" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"play.fill", R"(<path d="M7 4.5v15a1 1 0 0 0 1.5.9l12-7.5a1 1 0 0 0 0-1.8l-12-7.5A1 1 0 0 0 7 4.5z" fill="C"/>)"},
        {"pause.fill", R"(<rect x="5.5" y="4" width="4.5" height="16" rx="1.2" fill="C"/><rect x="14" y="4" width="4.5" height="16" rx="1.2" fill="C"/>)"},
        {"eye.slash", R"(<path d="M2.5 12s3.5-6.5 9.5-6.5 9.5 6.5 9.5 6.5-3.5 6.5-9.5 6.5S2.5 12 2.5 12z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>
<circle cx="12" cy="12" r="3" fill="none" stroke="C" stroke-width="1.8"/><path d="M4 3.5l16 17" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"stop.fill", R"(<rect x="5" y="5" width="14" height="14" rx="2.5" fill="C"/>)"},
        {"checkmark", R"(<path d="M4.5 12.5l5 5 10-11" fill="none" stroke="C" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"macwindow", R"(<rect x="2.5" y="4" width="19" height="16" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M2.5 8.5h19" stroke="C" stroke-width="1.6"/><circle cx="5.5" cy="6.3" r=".8" fill="C"/><circle cx="8" cy="6.3" r=".8" fill="C"/>)"},
        {"rectangle.dashed", R"(<rect x="3" y="5" width="18" height="14" rx="1.5" fill="none" stroke="C" stroke-width="1.8" stroke-dasharray="3 2.5"/>)"},
        {"iphone", R"(<rect x="7" y="2.5" width="10" height="19" rx="2.2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M10.5 5h3" stroke="C" stroke-width="1.6" stroke-linecap="round"/>)"},
        {"ipad", R"(<rect x="4" y="3" width="16" height="18" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<circle cx="12" cy="18.3" r=".9" fill="C"/>)"},
        {"keyboard.badge.exclamationmark", R"(<rect x="2" y="7" width="15" height="11" rx="2" fill="none" stroke="C" stroke-width="1.7"/>
<path d="M5 10.5h.01M8 10.5h.01M11 10.5h.01M6.5 14.5h6M20.5 3v7M20.5 13v.01" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"exclamationmark.triangle", R"(<path d="M12 3.5L21.5 20h-19z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>
<path d="M12 9.5v5M12 17.3v.01" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"exclamationmark.triangle.fill", R"(<path d="M12 3.5L21.5 20h-19z" fill="C" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>
<path d="M12 9.5v5M12 17.3v.01" stroke="#000" stroke-width="2" stroke-linecap="round"/>)"},
        {"lock", R"(<rect x="5" y="10.5" width="14" height="10" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M8 10.5V7.5a4 4 0 0 1 8 0v3" fill="none" stroke="C" stroke-width="1.8"/>)"},
        {"arrow.uturn.backward", R"(<path d="M9 14L4 9l5-5" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M4 9h10.5a5.5 5.5 0 0 1 0 11H11" fill="none" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"arrow.uturn.forward", R"(<path d="M15 14l5-5-5-5" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M20 9H9.5a5.5 5.5 0 0 0 0 11H13" fill="none" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"sidebar.right", R"(<rect x="3" y="4.5" width="18" height="15" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M15 4.5v15M17 8h2M17 11h2" stroke="C" stroke-width="1.6" stroke-linecap="round"/>)"},
        {"arrow.down.to.line", R"(<path d="M12 3v12M7 10.5l5 5 5-5" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M5 20h14" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"pencil.and.outline", R"(<path d="M15.5 3.5l4 4L9.5 17.5 5 18.5l1-4.5z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>
<path d="M3 21.5h18" stroke="C" stroke-width="1.6" stroke-linecap="round"/>)"},
        {"line.3.horizontal", R"(<path d="M4 7h16M4 12h16M4 17h16" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"arrow.up.and.down.and.arrow.left.and.right", R"(<path d="M12 3v18M3 12h18M9 6l3-3 3 3M9 18l3 3 3-3M6 9l-3 3 3 3M18 9l3 3-3 3" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"circle.fill", R"(<circle cx="12" cy="12" r="7" fill="C"/>)"},
        {"circle", R"(<circle cx="12" cy="12" r="7" fill="none" stroke="C" stroke-width="1.8"/>)"},
        {"circle.inset.filled", R"(<circle cx="12" cy="12" r="7" fill="none" stroke="C" stroke-width="1.8"/><circle cx="12" cy="12" r="4" fill="C"/>)"},
        {"lock.fill", R"(<rect x="5" y="10.5" width="14" height="10" rx="2" fill="C"/>
<path d="M8 10.5V7.5a4 4 0 0 1 8 0v3" fill="none" stroke="C" stroke-width="1.8"/>)"},
        {"arrow.left.and.right", R"(<path d="M3 12h18M7 8l-4 4 4 4M17 8l4 4-4 4" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"rotate.right", R"(<path d="M18.5 12A6.5 6.5 0 1 1 12 5.5h3" fill="none" stroke="C" stroke-width="2" stroke-linecap="round"/>
<path d="M13 2.5l3 3-3 3" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"pencil", R"(<path d="M15.5 4.5l4 4L8.5 19.5 3.5 20.5l1-5z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>
<path d="M13 7l4 4" stroke="C" stroke-width="1.6"/>)"},
        {"scissors", R"(<circle cx="6" cy="6.5" r="2.8" fill="none" stroke="C" stroke-width="1.8"/>
<circle cx="6" cy="17.5" r="2.8" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M8.3 8.2L20 18M8.3 15.8L20 6" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"plus", R"(<path d="M12 5v14M5 12h14" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"minus", R"(<path d="M5 12h14" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"plus.magnifyingglass", R"(<circle cx="10.5" cy="10.5" r="6" fill="none" stroke="C" stroke-width="2"/>
<path d="M15 15l5.5 5.5" stroke="C" stroke-width="2.2" stroke-linecap="round"/>
<path d="M10.5 7.5v6M7.5 10.5h6" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"minus.magnifyingglass", R"(<circle cx="10.5" cy="10.5" r="6" fill="none" stroke="C" stroke-width="2"/>
<path d="M15 15l5.5 5.5" stroke="C" stroke-width="2.2" stroke-linecap="round"/>
<path d="M7.5 10.5h6" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"bolt", R"(<path d="M13.5 2.5L5 13.5h6l-1 8 8.5-11h-6z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>)"},
        {"captions.bubble", R"(<path d="M4.5 4h15A1.5 1.5 0 0 1 21 5.5v10a1.5 1.5 0 0 1-1.5 1.5H10l-4.5 3.5V17h-1A1.5 1.5 0 0 1 3 15.5v-10A1.5 1.5 0 0 1 4.5 4z"
fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>
<path d="M7 9h4M13 9h4M7 12.5h6" stroke="C" stroke-width="1.6" stroke-linecap="round"/>)"},
        {"waveform", R"(<path d="M3 12h1.5M6.5 9v6M10 5v14M13.5 8v8M17 10v4M20.5 12h.5" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"waveform.path", R"(<path d="M2.5 12h2l1.5-4 2 9 2.5-13 2.5 15 2.5-11 2 7 1.5-3h2.5" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"text.alignleft", R"(<path d="M4 6h16M4 10h10M4 14h16M4 18h10" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"video.fill", R"(<rect x="2" y="6" width="14" height="12" rx="2" fill="C"/><path d="M16 10l6-3v10l-6-3z" fill="C"/>)"},
        // The cover, pointer and image inspectors'.
        {"trash", R"(<path d="M4 6.5h16M9.5 6.5V4.5h5v2M6.5 6.5l1 13a1.5 1.5 0 0 0 1.5 1.4h6a1.5 1.5 0 0 0 1.5-1.4l1-13" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/><path d="M10 10.5v6M14 10.5v6" stroke="C" stroke-width="1.6" stroke-linecap="round"/>)"},
        {"speaker.wave.2", R"(<path d="M3.5 9.5h3.5l5-4v13l-5-4H3.5z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/><path d="M15.5 9a4 4 0 0 1 0 6M18 6.5a7.5 7.5 0 0 1 0 11" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        // The audio workshop's export, mute and solo.
        {"square.and.arrow.up", R"(<path d="M8 8l4-4 4 4M12 4v11" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/><path d="M8.5 10.5H6.5a1.5 1.5 0 0 0-1.5 1.5v7a1.5 1.5 0 0 0 1.5 1.5h11a1.5 1.5 0 0 0 1.5-1.5v-7a1.5 1.5 0 0 0-1.5-1.5h-2" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"speaker.slash.fill", R"(<path d="M3.5 9.5h3.5l5-4v13l-5-4H3.5z" fill="C"/><path d="M15 9l6 6M21 9l-6 6" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"headphones", R"(<path d="M4 15v-3a8 8 0 0 1 16 0v3" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round"/><rect x="3.5" y="14" width="4" height="6.5" rx="1.5" fill="none" stroke="C" stroke-width="1.8"/><rect x="16.5" y="14" width="4" height="6.5" rx="1.5" fill="none" stroke="C" stroke-width="1.8"/>)"},
        {"headphones.circle.fill", R"(<circle cx="12" cy="12" r="10" fill="C"/><path d="M7.5 14.5v-2a4.5 4.5 0 0 1 9 0v2" fill="none" stroke="white" stroke-width="1.6" stroke-linecap="round"/><rect x="7" y="13.5" width="2.5" height="4" rx="1" fill="white"/><rect x="14.5" y="13.5" width="2.5" height="4" rx="1" fill="white"/>)"},
        {"photo", R"(<rect x="3" y="4.5" width="18" height="15" rx="2" fill="none" stroke="C" stroke-width="1.8"/><circle cx="8.5" cy="9.5" r="1.8" fill="C"/><path d="M4 17.5l5-5 3.5 3.5 3-3 4.5 4.5" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>)"},
        {"checkmark.circle.fill", R"(<circle cx="12" cy="12" r="9.5" fill="C"/><path d="M7.5 12.5l3 3 6-6.5" fill="none" stroke="white" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        // The welcome view's permissions and samples.
        {"display", R"(<rect x="3" y="4" width="18" height="12" rx="2" fill="none" stroke="C" stroke-width="2"/>
<path d="M8 20h8M12 16v4" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"mic", R"(<rect x="9" y="3" width="6" height="11" rx="3" fill="none" stroke="C" stroke-width="2"/>
<path d="M5 11a7 7 0 0 0 14 0M12 18v3" fill="none" stroke="C" stroke-width="2" stroke-linecap="round"/>)"},
        {"accessibility", R"(<circle cx="12" cy="4.5" r="2" fill="C"/>
<path d="M5 8.5l7 1.5 7-1.5M12 10v5l-3 6M12 15l3 6" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"play", R"(<path d="M7 4l13 8-13 8z" fill="C"/>)"},
        // The transcript panel: collapsing it and hearing a filler.
        {"sidebar.left", R"(<rect x="3" y="4.5" width="18" height="15" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M9 4.5v15M5 8h2M5 11h2" stroke="C" stroke-width="1.6" stroke-linecap="round"/>)"},
        {"play.circle", R"(<circle cx="12" cy="12" r="9" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M10 8.5v7l6-3.5z" fill="C"/>)"},
        // The inspector's tabs and its zoom card.
        {"video", R"(<rect x="2.5" y="6.5" width="13" height="11" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M15.5 10.5l6-3v9l-6-3z" fill="none" stroke="C" stroke-width="1.7" stroke-linejoin="round"/>)"},
        {"cursorarrow", R"(<path d="M6 3l12 10.5-5.5.6 3.2 6.4-2.4 1.1-3.2-6.5L6 19z" fill="none" stroke="C" stroke-width="1.7" stroke-linejoin="round"/>)"},
        {"keyboard", R"(<rect x="2.5" y="6" width="19" height="12" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M6 10h1M9.5 10h1M13 10h1M16.5 10h1M6 13.5h1M17 13.5h1M9 14h6" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"bookmark", R"(<path d="M6.5 3.5h11v17l-5.5-4-5.5 4z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>)"},
        {"bookmark.fill", R"(<path d="M6.5 3.5h11v17l-5.5-4-5.5 4z" fill="C" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>)"},
        {"doc.on.doc", R"(<rect x="8" y="7" width="11" height="14" rx="2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M5 16.5V5a2 2 0 0 1 2-2h8" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"sparkles", R"(<path d="M10 3l1.6 5.4L17 10l-5.4 1.6L10 17l-1.6-5.4L3 10l5.4-1.6z" fill="C"/>
<path d="M18 14l.8 2.2L21 17l-2.2.8L18 20l-.8-2.2L15 17l2.2-.8zM17.5 2.5l.6 1.4 1.4.6-1.4.6-.6 1.4-.6-1.4-1.4-.6 1.4-.6z" fill="C"/>)"},
        {"list.number", R"(<path d="M10 6h10M10 12h10M10 18h10" stroke="C" stroke-width="1.8" stroke-linecap="round"/>
<path d="M4 4.5l1.5-1v5M3.5 14.5c.5-1.5 3-1.5 3 0 0 1.2-3 2.3-3 3.5h3" fill="none" stroke="C" stroke-width="1.4" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"checkmark.shield", R"(<path d="M12 3l7.5 3v5.5c0 4.5-3.2 8.2-7.5 9.5-4.3-1.3-7.5-5-7.5-9.5V6z" fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>
<path d="M8.5 12l2.5 2.5 4.5-5" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"chevron.left", R"(<path d="M15 5l-7 7 7 7" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"person.crop.circle", R"(<circle cx="12" cy="12" r="9.5" fill="none" stroke="C" stroke-width="1.8"/>
<circle cx="12" cy="9.5" r="3.2" fill="none" stroke="C" stroke-width="1.8"/>
<path d="M6 18.3c1.3-2.3 3.4-3.5 6-3.5s4.7 1.2 6 3.5" fill="none" stroke="C" stroke-width="1.8" stroke-linecap="round"/>)"},
        {"heart", R"(<path d="M12 20s-8-4.9-8-10.6A4.4 4.4 0 0 1 12 7a4.4 4.4 0 0 1 8 2.4C20 15.1 12 20 12 20z"
fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>)"},
        {"bubble", R"(<path d="M12 4c4.7 0 8.5 3.1 8.5 7s-3.8 7-8.5 7c-1 0-2-.1-2.9-.4L5 19.5l1.2-3.4C4.5 14.8 3.5 13 3.5 11c0-3.9 3.8-7 8.5-7z"
fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>)"},
        {"arrowshape.turn.up.right", R"(<path d="M14 4.5l7 6.5-7 6.5v-3.8c-4.8-.3-8 1.3-10.5 5 .4-5.6 3.6-9.3 10.5-10z"
fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>)"},
        {"chevron.right", R"(<path d="M9 5l7 7-7 7" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        // The guide's rows and its sheet.
        {"chevron.up", R"(<path d="M5 15l7-7 7 7" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        {"chevron.down", R"(<path d="M5 9l7 7 7-7" fill="none" stroke="C" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)"},
        // The teleprompter's reading marker, pointing up until turned.
        {"triangle.fill", R"(<path d="M12 4L21 20H3z" fill="C" stroke="C" stroke-width="1.5" stroke-linejoin="round"/>)"},
        {"ellipsis.circle", R"(<circle cx="12" cy="12" r="9.5" fill="none" stroke="C" stroke-width="1.8"/>
<circle cx="7.8" cy="12" r="1.3" fill="C"/><circle cx="12" cy="12" r="1.3" fill="C"/><circle cx="16.2" cy="12" r="1.3" fill="C"/>)"},
        {"book", R"(<path d="M12 6.5C10 5 7 4.5 3.5 5v13c3.5-.5 6.5 0 8.5 1.5 2-1.5 5-2 8.5-1.5V5C17 4.5 14 5 12 6.5zM12 6.5v13"
fill="none" stroke="C" stroke-width="1.8" stroke-linejoin="round"/>)"},
    };
    return table;
}

} // namespace

bool hasSymbol(const QString& name) { return symbols().contains(name); }

QPixmap symbolPixmap(const QString& name, int size, const QColor& color, qreal devicePixelRatio)
{
    const auto found = symbols().constFind(name);
    if (found == symbols().constEnd() || size <= 0)
        return {};
    // Views ask on every paint; parsing the drawing each time cost more than the rest of a paint.
    const QString key = QStringLiteral("vido-symbol/%1/%2/%3/%4").arg(name).arg(size).arg(color.rgba()).arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QString body = *found;
    body.replace(QStringLiteral("\"C\""), QLatin1Char('"') + color.name(QColor::HexRgb) + QLatin1Char('"'));
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" opacity=\"%1\">%2</svg>")
                            .arg(color.alphaF())
                            .arg(body);
    QSvgRenderer renderer(svg.toUtf8());
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon symbolIcon(const QString& name, const QColor& color)
{
    QIcon icon;
    for (const int size : {16, 24, 32})
        icon.addPixmap(symbolPixmap(name, size, color));
    return icon;
}

} // namespace vido
