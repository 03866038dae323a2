#pragma once

namespace vido {

// Qt's own texts (file and colour panels, standard buttons) in German, the
// application's language whatever the system's. False when the system has no
// German translation of them installed.
bool installGermanQtTexts();

} // namespace vido
