#pragma once

#include <QString>
#include <functional>

namespace vido {

// Opens a new, unsent e-mail with one attachment in the user's mail program
// (xdg-email); an empty recipient leaves the address for the user to fill in.
// False when the system has no way to do that. `finished`, when given, hears
// on this thread whether the mail program took the draft once it has ended.
bool openMailDraft(const QString& recipient, const QString& subject, const QString& attachment,
                   std::function<void(bool taken)> finished = {});

// Whether the system has a way to open such a draft.
bool canOpenMailDraft();

} // namespace vido
