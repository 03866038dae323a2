#include "guides/StepBuilder.h"

#include "base/TimeTolerance.h"
#include "guides/StepWording.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vido::StepBuilder {

namespace {

using Kind = RecordedInputEvent::Kind;
using Language = StepDocument::Language;

// A further click joins a click step within this time after its first click (inclusive).
constexpr double clickJoinSeconds = 1.5;
// Largest distance of a double click's second click, in normalised canvas units (inclusive).
constexpr double doubleClickDistance = 0.015;
// A typing run breaks at this gap between two events.
constexpr double typingGapSeconds = 1.2;
// Frames of one control differ by less than this in centre, width and height.
constexpr double sameFramePoints = 4;
constexpr qsizetype typedTextLimit = 360;
constexpr int64_t deleteKey = 51;
constexpr int64_t forwardDeleteKey = 117;

struct Item {
    const RecordedInputEvent* event;
    Uuid id;
};

bool isSpecialKey(int64_t code) { return KeyboardPolicy::specialKeyLabels().contains(code); }

// A character key, Delete or Forward Delete, or the typing activity of a field.
bool continuesTyping(const RecordedInputEvent& event)
{
    if (event.kind == Kind::typingActivity)
        return true;
    return event.kind == Kind::keyDown && event.code && !KeyboardPolicy::hasCommandModifier(event.modifiers)
        && (!isSpecialKey(*event.code) || *event.code == deleteKey || *event.code == forwardDeleteKey);
}

bool opensNewContext(const StepTarget& context, const StepTarget& target)
{
    if (context.bundle != target.bundle)
        return true;
    if (context.windowID && target.windowID)
        return *context.windowID != *target.windowID;
    return context.window && target.window && *context.window != *target.window;
}

// Targets that may belong to the two clicks of one double click.
bool sameWindow(const std::optional<StepTarget>& a, const std::optional<StepTarget>& b)
{
    if (!a || !b)
        return true;
    if (a->bundle != b->bundle)
        return false;
    if (a->windowID && b->windowID)
        return *a->windowID == *b->windowID;
    return !a->window || !b->window || *a->window == *b->window;
}

bool completesDoubleClick(const RecordedInputEvent& first, const RecordedInputEvent& next)
{
    if (next.clickCount != 2 || !first.x || !first.y || !next.x || !next.y)
        return false;
    return sameWindow(first.stepTarget, next.stepTarget)
        && std::hypot(*next.x - *first.x, *next.y - *first.y) <= doubleClickDistance;
}

// Typing goes on in the field of the run's first event.
bool sameFocus(const std::optional<StepTarget>& first, const std::optional<StepTarget>& next)
{
    if (!first)
        return !next;
    if (!next || next->bundle != first->bundle)
        return false;
    if (first->windowID && next->windowID) {
        if (*first->windowID != *next->windowID)
            return false;
    } else if (first->window && next->window && *first->window != *next->window) {
        return false;
    }
    return first->role == next->role && first->controlName() == next->controlName()
        && (first->frame == next->frame || sameTarget(*next, *first));
}

qsizetype characterCount(const QString& text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); });
}

void removeLastCharacter(QString& text)
{
    if (text.isEmpty())
        return;
    const qsizetype size = text.size();
    text.chop(size > 1 && text.at(size - 1).isLowSurrogate() && text.at(size - 2).isHighSurrogate() ? 2 : 1);
}

QString withoutControlCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            kept.append(c);
    return kept;
}

// The first `count` characters of `text`, a surrogate pair never split.
QString leftCharacters(const QString& text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype seen = 0; end < text.size() && seen < count; ++seen)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

class Walk {
public:
    Walk(const InputRecording& input, Language language, const Layouts& layouts)
        : input_(input)
        , language_(language)
        , layouts_(layouts)
    {
    }

    QList<RecordedStep> steps()
    {
        collectItems();
        for (qsizetype i = 0; i < qsizetype(items_.size());)
            i = stepAt(i);
        return std::move(steps_);
    }

private:
    void collectItems()
    {
        items_.reserve(input_.events.size());
        for (qsizetype k = 0; k < input_.events.size(); ++k) {
            const RecordedInputEvent& event = input_.events.at(k);
            if (!std::isfinite(event.seconds) || event.stepSuppressed == true)
                continue;
            if (event.kind != Kind::buttonDown && event.kind != Kind::keyDown && event.kind != Kind::typingActivity)
                continue;
            items_.push_back({&event, event.id ? *event.id : RecordedInputEvent::stableID(event, k)});
        }
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.event->seconds < b.event->seconds; });
    }

    // Emits the step starting at item `i`; returns the first item it leaves.
    qsizetype stepAt(qsizetype i)
    {
        const Item& item = items_[i];
        const RecordedInputEvent& event = *item.event;
        if (event.stepTarget)
            enterContext(item);
        switch (event.kind) {
        case Kind::buttonDown:
            return clickStep(i);
        case Kind::typingActivity:
            return typingStep(i);
        default:
            break;
        }
        if (!event.code)
            return i + 1;
        if (KeyboardPolicy::hasCommandModifier(event.modifiers)
            || (isSpecialKey(*event.code) && *event.code != deleteKey && *event.code != forwardDeleteKey))
            return shortcutStep(i);
        return typingStep(i);
    }

    // A heading where the work moves to another application or window.
    void enterContext(const Item& item)
    {
        const StepTarget& target = *item.event->stepTarget;
        if (!context_ || opensNewContext(*context_, target))
            steps_.append({.kind = RecordedStep::Kind::heading,
                           .events = {item.id},
                           .target = target,
                           .text = StepWording::heading(target),
                           .improved = std::nullopt});
        // A target without window number and title says nothing new about the window.
        const bool silent = context_ && context_->bundle == target.bundle && !target.windowID && !target.window;
        if (!silent)
            context_ = &target;
    }

    qsizetype clickStep(qsizetype first)
    {
        const RecordedInputEvent& head = *items_[first].event;
        bool doubleClick = head.clickCount && *head.clickCount > 1;
        QList<Uuid> events{items_[first].id};
        qsizetype j = first + 1;
        for (; j < qsizetype(items_.size()); ++j) {
            const RecordedInputEvent& next = *items_[j].event;
            if (next.kind != Kind::buttonDown || next.code != head.code
                || !within(next.seconds - head.seconds, clickJoinSeconds))
                break;
            if (completesDoubleClick(head, next))
                doubleClick = true;
            else if (!head.stepTarget || !next.stepTarget || !sameTarget(*head.stepTarget, *next.stepTarget))
                break;
            events.append(items_[j].id);
        }
        const StepWording::ClickVerb verb = doubleClick ? StepWording::ClickVerb::doubleClick
            : head.code == 1                            ? StepWording::ClickVerb::rightClick
                                                        : StepWording::ClickVerb::click;
        steps_.append({.kind = doubleClick ? RecordedStep::Kind::doubleClick : RecordedStep::Kind::click,
                       .events = std::move(events),
                       .target = head.stepTarget,
                       .text = StepWording::click(language_, verb, head.stepTarget),
                       .improved = std::nullopt});
        return j;
    }

    qsizetype typingStep(qsizetype first)
    {
        const RecordedInputEvent& head = *items_[first].event;
        qsizetype j = first + 1;
        for (; j < qsizetype(items_.size()); ++j) {
            const RecordedInputEvent& next = *items_[j].event;
            if (!continuesTyping(next) || reaches(next.seconds - items_[j - 1].event->seconds, typingGapSeconds)
                || !sameFocus(head.stepTarget, next.stepTarget))
                break;
        }
        QList<Uuid> events;
        events.reserve(j - first);
        for (qsizetype k = first; k < j; ++k)
            events.append(items_[k].id);
        steps_.append({.kind = RecordedStep::Kind::typing,
                       .events = std::move(events),
                       .target = head.stepTarget,
                       .text = StepWording::typing(language_, head.stepTarget, typedText(first, j)),
                       .improved = std::nullopt});
        return j;
    }

    // The characters typed by items [begin, end), when the take allows them in steps.
    std::optional<QString> typedText(qsizetype begin, qsizetype end) const
    {
        if (input_.keyboardMode != KeyboardRecordingMode::all || input_.stepTypedText != true)
            return std::nullopt;
        for (qsizetype k = begin; k < end; ++k)
            if (items_[k].event->stepMayDecodeText != true)
                return std::nullopt;
        QString text;
        qsizetype characters = 0;
        uint32_t deadKeyState = 0;
        const QString* previousLayout = nullptr;
        for (qsizetype k = begin; k < end; ++k) {
            const RecordedInputEvent& event = *items_[k].event;
            if (!event.code || !event.layoutID)
                continue;
            const auto layout = layouts_.constFind(*event.layoutID);
            if (layout == layouts_.cend())
                continue;
            if (previousLayout && *previousLayout != *event.layoutID)
                deadKeyState = 0;
            previousLayout = &*event.layoutID;
            if (*event.code == deleteKey) {
                removeLastCharacter(text);
                characters = characterCount(text);
                continue;
            }
            if (*event.code == forwardDeleteKey)
                continue;
            const std::optional<QString> typed = layout->translate(*event.code, event.modifiers, deadKeyState);
            if (!typed)
                continue;
            const QString kept = withoutControlCharacters(*typed);
            text += kept;
            characters += characterCount(kept);
            if (characters > typedTextLimit)
                return leftCharacters(text, typedTextLimit) + u'…';
        }
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }

    qsizetype shortcutStep(qsizetype i)
    {
        const Item& item = items_[i];
        const RecordedInputEvent& event = *item.event;
        const auto layout = event.layoutID ? layouts_.constFind(*event.layoutID) : layouts_.cend();
        steps_.append({.kind = RecordedStep::Kind::shortcut,
                       .events = {item.id},
                       .target = event.stepTarget,
                       .text = StepWording::shortcut(language_, *event.code, event.modifiers,
                                                     layout != layouts_.cend() ? &*layout : nullptr),
                       .improved = std::nullopt});
        return i + 1;
    }

    const InputRecording& input_;
    const Language language_;
    const Layouts& layouts_;
    std::vector<Item> items_;
    const StepTarget* context_ = nullptr;
    QList<RecordedStep> steps_;
};

} // namespace

std::optional<StepDocument> document(const std::optional<InputRecording>& input, Language language,
                                     KeyboardLayouts& source)
{
    if (!input || input->recordsSteps != true)
        return std::nullopt;
    QSet<QString> ids;
    for (const RecordedInputEvent& event : input->events)
        if (event.layoutID)
            ids.insert(*event.layoutID);
    return build(*input, language, KeyboardPolicy::layouts(ids, source));
}

StepDocument build(const InputRecording& input, Language language, const Layouts& layouts)
{
    StepDocument document{.schemaVersion = StepDocument::currentSchemaVersion, .language = language, .steps = {}};
    if (input.recordsSteps != false)
        document.steps = Walk(input, language, layouts).steps();
    return document;
}

bool sameTarget(const StepTarget& a, const StepTarget& b)
{
    if (a.bundle != b.bundle || a.windowID != b.windowID || a.window != b.window || a.role != b.role
        || a.controlName() != b.controlName() || !a.frame || !b.frame)
        return false;
    const StepRect& r = *a.frame;
    const StepRect& s = *b.frame;
    if (s.width <= 0 || s.height <= 0)
        return false;
    const auto near = [](double p, double q) { return std::abs(p - q) < sameFramePoints; };
    return near(r.x + r.width / 2, s.x + s.width / 2) && near(r.y + r.height / 2, s.y + s.height / 2)
        && near(r.width, s.width) && near(r.height, s.height);
}

} // namespace vido::StepBuilder
