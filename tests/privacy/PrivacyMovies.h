#pragma once

#include <QString>

namespace vido::test {

// Screen-like movies made by ffmpeg for the privacy review, 640 × 360,
// H.264 at 30 fps, black text (DejaVu Sans, 22 px) on white.
namespace PrivacyMovies {

// Where the text lines of `secrets` start at time t (pixels).
constexpr int textLeft = 40;
inline double emailTop(double t) { return 60 + 20 * t; }
inline double ibanTop(double t) { return 160 + 20 * t; }
constexpr int plainTop = 280;
constexpr int fontSize = 22;

// 3 s: an e-mail address and an IBAN scrolling down at 20 px/s, and the
// plain word "Einstellungen" standing still.
QString secrets();
// 10 s of one unchanging grey picture.
QString still();
// 5 s black, white from 3.2 s on.
QString appearing();

} // namespace PrivacyMovies

} // namespace vido::test
