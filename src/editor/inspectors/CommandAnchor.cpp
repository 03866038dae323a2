#include "editor/inspectors/CommandAnchor.h"

#include "ui/theme/Theme.h"

#include <QPainter>
#include <QVBoxLayout>
#include <vector>

namespace vido {

namespace {

// Live anchors in the order they were made; main thread only.
std::vector<CommandAnchor*>& anchors()
{
    static std::vector<CommandAnchor*> list;
    return list;
}

class CommandAnchorHighlight : public QWidget {
public:
    explicit CommandAnchorHighlight(CommandAnchor* anchor)
        : QWidget(anchor)
        , anchor_(anchor)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!anchor_->highlighted())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        constexpr double line = 2;
        QPen pen(Theme::accent, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF inside = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        painter.drawRoundedRect(inside, 6 - line / 2, 6 - line / 2);
    }

private:
    CommandAnchor* anchor_;
};

} // namespace

CommandAnchor::CommandAnchor(PaletteFacet session, const QString& identifier, QWidget* control, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , identifier_(identifier)
    , control_(control)
{
    setObjectName(identifier);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    highlight_ = new CommandAnchorHighlight(this);
    highlight_->raise();
    anchors().push_back(this);
    session_.onCommandTargetChanged(highlight_, [highlight = highlight_] { highlight->update(); });
}

CommandAnchor::~CommandAnchor() { std::erase(anchors(), this); }

bool CommandAnchor::highlighted() const
{
    return session_.commandTarget() == identifier_ && find(identifier_) == this;
}

CommandAnchor* CommandAnchor::find(const QString& identifier)
{
    for (CommandAnchor* anchor : anchors())
        if (anchor->identifier_ == identifier)
            return anchor;
    return nullptr;
}

void CommandAnchor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    highlight_->setGeometry(rect());
    highlight_->raise();
}

} // namespace vido

#include "moc_CommandAnchor.cpp"
