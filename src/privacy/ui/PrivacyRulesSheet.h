#pragma once

#include <QDialog>

namespace vido {

class SettingsStore;

// "Suchregeln": the user's own terms and regular expressions, one a line,
// stored with every keystroke; they take effect at the next scan.
class PrivacyRulesSheet : public QDialog {
    Q_OBJECT
public:
    PrivacyRulesSheet(SettingsStore& settings, QWidget* parent = nullptr);
};

} // namespace vido
