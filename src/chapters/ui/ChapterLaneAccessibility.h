#pragma once

namespace vido {

// What assistive technologies see of the chapters row: each painted flag is a
// child button named by its chapter's title; pressing it seeks to the
// chapter, its menu action opens the flag's menu. Installed once.
void installChapterLaneAccessibility();

} // namespace vido
