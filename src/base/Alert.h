#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace vido {

// A question with buttons; the first button is the default.
struct Alert {
    QString message;
    QString informativeText;
    QStringList buttons;
};

inline constexpr int firstButtonResponse = 1000;
inline constexpr int secondButtonResponse = 1001;

// Shows an alert and answers firstButtonResponse + the index of the button pressed.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual QCoro::Task<int> ask(Alert alert) = 0;
};

} // namespace vido
