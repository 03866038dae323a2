#pragma once

#include <QString>
#include <QStringList>

namespace vido {
struct EditingProject;
}

// The caption translations' rows: their language codes and help texts.
namespace vido::CaptionLanguages {

// The `language` of each stored translation, in stored order.
QStringList translations(const EditingProject& project);
// The language's display name in the current locale ("Englisch" for "en"
// in German); ICU answers the code itself for a language it does not know.
QString title(const QString& code);

} // namespace vido::CaptionLanguages
