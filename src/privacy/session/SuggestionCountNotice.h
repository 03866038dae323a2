#pragma once

#include <QObject>
#include <QString>

namespace vido {

class EditorSession;

// The scan's notice of how many suggestions are open. While it shows, it
// follows the review: an accept, a dismissal or an undo changes the count it
// reports, so it never names suggestions the list no longer holds. Any other
// notice replaces it for good.
class SuggestionCountNotice final : public QObject {
    Q_OBJECT
public:
    // Shows the count of the session's open suggestions as its notice.
    static void show(EditorSession& session);

private:
    explicit SuggestionCountNotice(EditorSession& session);
    void follow();

    EditorSession& session_;
    QString shown_;
};

} // namespace vido
