#pragma once

#include <QString>

namespace vido {

// Opens a new, unsent e-mail with one attachment in the user's mail program
// (xdg-email). False when the system has no way to do that.
bool openMailDraft(const QString& recipient, const QString& subject, const QString& attachment);

// Whether the system has a way to open such a draft.
bool canOpenMailDraft();

} // namespace vido
