#include "guides/StepTargetWalk.h"

#include "base/Graphemes.h"
#include "input/StepTargetSampler.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace vido::StepTargetWalk {

namespace {

constexpr int walkedElements = 7;
constexpr double clickSlack = 2;
constexpr double matchCentre = 10;
constexpr double matchSize = 20;
constexpr double recordedCentre = 16;
constexpr qsizetype longestText = 160;

const QSet<QString>& clickableRoles()
{
    static const QSet<QString> roles{
        QStringLiteral("AXButton"),   QStringLiteral("AXMenuButton"),  QStringLiteral("AXPopUpButton"),
        QStringLiteral("AXCheckBox"), QStringLiteral("AXRadioButton"), QStringLiteral("AXSwitch"),
        QStringLiteral("AXMenuItem"), QStringLiteral("AXMenuBarItem"), QStringLiteral("AXTab"),
        QStringLiteral("AXDisclosureTriangle"), QStringLiteral("AXToolbarItem"), QStringLiteral("AXLink")};
    return roles;
}

// Their window titles would tell a mail's subject.
bool isMailApplication(const QString& bundle)
{
    static const QSet<QString> mail{QStringLiteral("com.microsoft.outlook"), QStringLiteral("com.apple.mail"),
                                    QStringLiteral("thunderbird"),           QStringLiteral("org.mozilla.thunderbird"),
                                    QStringLiteral("evolution"),             QStringLiteral("org.gnome.evolution"),
                                    QStringLiteral("geary"),                 QStringLiteral("org.gnome.geary")};
    return mail.contains(bundle);
}

bool isMailField(const QString& name)
{
    static const QSet<QString> fields{QStringLiteral("an"),         QStringLiteral("to"),
                                      QStringLiteral("cc"),         QStringLiteral("bcc"),
                                      QStringLiteral("betreff"),    QStringLiteral("subject"),
                                      QStringLiteral("nachricht"),  QStringLiteral("message"),
                                      QStringLiteral("message body"), QStringLiteral("nachrichtentext")};
    return fields.contains(name.toLower());
}

bool isSecret(const std::optional<QString>& text)
{
    if (!text)
        return false;
    const QString lower = text->toLower();
    return lower.contains(QLatin1String("secure")) || lower.contains(QLatin1String("password"));
}

std::optional<QString> textLabel(const AccessibleNode& element, const QString& bundle)
{
    if (const std::unique_ptr<AccessibleNode> titled = element.titleElement();
        titled && !titled->isSame(element)) {
        if (titled->role() == QStringLiteral("AXStaticText")) {
            if (auto title = normalizedText(titled->title()))
                return title;
        }
        if (auto description = normalizedText(titled->description()))
            return description;
    }
    if (auto placeholder = normalizedText(element.placeholder()))
        return placeholder;
    if (bundle != QLatin1String("com.microsoft.outlook"))
        return std::nullopt;
    for (const std::optional<QString>& text : {element.description(), element.title()}) {
        if (!text)
            continue;
        const QString trimmed = text->trimmed().remove(QRegularExpression(QStringLiteral("^[\\s:]+|[\\s:]+$")));
        if (isMailField(trimmed))
            return normalizedText(trimmed);
    }
    return std::nullopt;
}

QPointF centre(const QRectF& r) { return r.center(); }

} // namespace

std::optional<QString> normalizedText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString joined = text->simplified();
    if (joined.isEmpty())
        return std::nullopt;
    return firstGraphemes(joined, longestText);
}

std::optional<uint32_t> windowNumber(const QList<ListedWindow>& windows, int32_t pid, const std::optional<QRectF>& frame,
                                     const std::optional<QPointF>& point)
{
    for (const ListedWindow& window : windows) {
        if (window.pid != pid)
            continue;
        if (frame) {
            if (std::abs(centre(window.bounds).x() - centre(*frame).x()) < matchCentre
                && std::abs(centre(window.bounds).y() - centre(*frame).y()) < matchCentre
                && std::abs(window.bounds.width() - frame->width()) < matchSize
                && std::abs(window.bounds.height() - frame->height()) < matchSize)
                return window.id;
        } else if (point && window.normalLayer && window.bounds.contains(*point)) {
            return window.id;
        }
    }
    return std::nullopt;
}

std::optional<StepTarget> resolve(const AccessibleNode& hit, const Context& context)
{
    const auto app = normalizedText(context.app);
    if (!app)
        return std::nullopt;

    // The walk keeps what it passes: the actionable element may be an ancestor.
    std::vector<std::unique_ptr<AccessibleNode>> ancestors;
    const AccessibleNode* element = &hit;
    const AccessibleNode* actionable = nullptr;
    std::optional<QString> actionableRole;
    std::optional<QString> hitRole;
    for (int depth = 0; depth < walkedElements && element; ++depth) {
        const std::optional<QString> role = element->role();
        if (!role)
            return std::nullopt;
        if (depth == 0)
            hitRole = role;
        if (isSecret(role) || isSecret(element->subrole()))
            return std::nullopt;
        if (!actionable
            && (clickableRoles().contains(*role) || StepTargetSampler::textEntryRoles().contains(*role))) {
            actionable = element;
            actionableRole = role;
        }
        if (*role == QLatin1String("AXWindow") || *role == QLatin1String("AXApplication"))
            break;
        ancestors.push_back(element->parent());
        element = ancestors.back().get();
    }

    const AccessibleNode& target = actionable ? *actionable : hit;
    StepTarget result;
    result.app = *app;
    result.bundle = context.bundle;
    result.role = actionable ? actionableRole : hitRole;
    if (const auto frame = target.frame())
        result.frame = StepRect{.x = frame->x(), .y = frame->y(), .width = frame->width(), .height = frame->height()};
    if (context.click && result.frame) {
        const QRectF grown = QRectF(result.frame->x, result.frame->y, result.frame->width, result.frame->height)
                                 .adjusted(-clickSlack, -clickSlack, clickSlack, clickSlack);
        if (!grown.contains(*context.click))
            return std::nullopt;
    }
    const bool text = StepTargetSampler::textEntryRoles().contains(*result.role);
    if (text) {
        result.label = textLabel(target, context.bundle);
    } else if (clickableRoles().contains(*result.role)) {
        result.title = normalizedText(target.title());
        result.description = normalizedText(target.description());
    }

    std::unique_ptr<AccessibleNode> window = target.window();
    if (!window)
        window = hit.window();
    const std::optional<QRectF> windowFrame = window ? window->frame() : std::nullopt;
    std::optional<uint32_t> number;
    if (windowFrame)
        number = windowNumber(context.windows, context.pid, windowFrame, std::nullopt);
    if (!number && context.click)
        number = windowNumber(context.windows, context.pid, std::nullopt, context.click);
    if (!context.recordedWindow) {
        result.windowID = number;
    } else if (number) {
        if (*number != *context.recordedWindow)
            return std::nullopt;
        result.windowID = number;
    } else {
        if (!windowFrame || std::abs(windowFrame->center().x() - context.bounds.center().x()) >= recordedCentre
            || std::abs(windowFrame->center().y() - context.bounds.center().y()) >= recordedCentre)
            return std::nullopt;
        result.windowID = context.recordedWindow;
    }
    if (window && !text && !isMailApplication(context.bundle))
        result.window = normalizedText(window->title());
    return result;
}

} // namespace vido::StepTargetWalk
