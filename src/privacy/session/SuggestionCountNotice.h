#pragma once

#include "privacy/session/PrivacyFacet.h"

#include <QObject>
#include <QString>

namespace vido {

// The scan's notice of how many suggestions are open. While it shows, it
// follows the review: an accept, a dismissal or an undo changes the count it
// reports, so it never names suggestions the list no longer holds. Any other
// notice replaces it for good.
class SuggestionCountNotice final : public QObject {
    Q_OBJECT
public:
    // Shows the count of the session's open suggestions as its notice.
    static void show(PrivacyFacet session);

private:
    explicit SuggestionCountNotice(PrivacyFacet session);
    void follow();

    PrivacyFacet session_;
    QString shown_;
};

} // namespace vido
