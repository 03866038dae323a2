#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cmath>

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
// Where the lines of `screen2x` start (pixels), one a kind, and its text size.
constexpr int screenLineTop(int line) { return 200 + 240 * line; }
constexpr int screenFontSize = 30;
// 1 s of a 2880 × 1800 screen at twice the density (15 px text doubled): an
// e-mail address, an IBAN, a phone number and a card number on lines 0 … 3,
// "Einstellungen" on line 4.
QString screen2x();
// Where the lines of `largeScreen2x` start (pixels) and its text size.
constexpr int largeLineTop(int line) { return 240 + 360 * line; }
constexpr int largeFontSize = 64;
// 1 s of a 2880 × 1800 screen of large text (32 px doubled): "IBAN" and an
// IBAN, a key and "Settings" on lines 0 … 2.
QString largeScreen2x();
// 1 s of `secrets`' first picture, stored turned a quarter clockwise with a
// display rotation that turns it upright.
QString rotatedSecrets();
// 3 s at 15 fps of a page scrolled by the wheel, 40 px every half second:
// an e-mail address, an IBAN, a phone number, a card number and a link with
// a token (DejaVu Sans, 18 px), some entering and some leaving the picture,
// and the plain word "Einstellungen" below them.
QString scrollingPage();
// 1 s at 30 fps of a 1920 × 1080 page scrolling up 7 px a frame: the five
// secrets of `scrollingPage` with labels (DejaVu Sans, 28 px) between lines
// of plain text.
QString scrolledScreen1080();
// 3.6 s at 15 fps of a 640 × 480 page seen through 640 × 360, scrolled up
// 120 px from 0.4 s to 1.2 s (DejaVu Sans, 22 px, each secret behind its
// label from `edgeSecretLeft`): an e-mail address leaving the picture at the
// top, a card number left cut by the top edge, an IBAN coming in at the
// bottom; from 2.3 s a pop-up holds a second address.
QString edgeScroll();
// The page of `edgeScroll` unscrolled with the pop-up open where it stands
// on the screen, as 640 × 480 grey bytes.
QByteArray edgeScrollPage();
constexpr int edgeSecretLeft = 200;
constexpr int edgeEmailTop = 30;
constexpr int edgeCardTop = 108;
constexpr int edgeIbanTop = 400;
constexpr int edgePopupTop = 168;
constexpr int edgePopupLeft = 250;
constexpr double edgePopupFrom = 2.3;
// How far `edgeScroll` has scrolled at t (pixels).
inline int edgeScrolled(double t) { return int(std::floor(std::min(std::max(t - 0.4, 0.0) * 150, 120.0) + 0.001)); }
// 3 s at 15 fps of a 640 × 640 page seen through 640 × 360 under an 80 px
// header and over a 60 px status bar, scrolled up 200 px from 0.4 s to
// 2.4 s (DejaVu Sans, 22 px, each secret behind its label from
// `edgeSecretLeft`): an e-mail address sliding under the header, an IBAN
// rising over the status bar.
QString barsScroll();
// The page of `barsScroll` unscrolled, as 640 × 640 grey bytes.
QByteArray barsScrollPage();
constexpr int barsHeader = 80;
constexpr int barsStatusTop = 300;
constexpr int barsEmailTop = 120;
constexpr int barsIbanTop = 400;
inline int barsScrolled(double t) { return int(std::floor(std::min(std::max(t - 0.4, 0.0) * 100, 200.0) + 0.001)); }
// 3.8 s at 15 fps of the page of `barsScroll` scrolled up 160 px from 0.3 s
// to 1.1 s and back down from 1.8 s to 3.4 s: the e-mail address slides
// under the header, hidden whole there, and comes out again; the IBAN rises
// over the status bar and sinks under it again.
QString barsReturn();
inline int barsReturned(double t)
{
    return int(std::floor(std::min(std::max(t - 0.3, 0.0) * 200, 160.0) - std::min(std::max(t - 1.8, 0.0) * 100, 160.0)
                          + 0.001));
}
// 2.5 s at 15 fps of a 640 × 480 page jumped by the wheel 70 px every
// 0.2 s from 0.5 s to 1.3 s (5 jumps, each from one frame to the next): the
// user term "Tr0ub4dor&3" and an e-mail address, each behind its label.
QString wheelJumps();
// Pages numbered 0 … pages − 1, each shown 0.5 s, the series twice over
// (pages seconds), coded losslessly: a page shown again is the same picture.
QString numberedPages(int pages);

} // namespace PrivacyMovies

} // namespace vido::test
