#include "store/ui/ConfirmOnWindow.h"

#include "ui/kit/MessageBoxPresenter.h"

namespace vido {

QCoro::Task<int> confirmOnWindow(Alert alert)
{
    QWidget* host = MessageBoxPresenter::sheetHost();
    if (!host)
        co_return abortModalResponse;
    co_return co_await MessageBoxPresenter::askOn(host, std::move(alert));
}

} // namespace vido
