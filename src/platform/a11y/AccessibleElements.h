#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vido {

// One element of a program's accessibility tree. Only valid inside the
// visit that hands it out, on the reader's thread.
class AccessibleNode {
public:
    virtual ~AccessibleNode() = default;

    // The role by the names step targets store ("AXButton", "AXTextField" …);
    // nothing when it cannot be read.
    virtual std::optional<QString> role() const = 0;
    // "AXSecureTextField" for a password field.
    virtual std::optional<QString> subrole() const = 0;
    virtual std::optional<QString> title() const = 0;
    virtual std::optional<QString> description() const = 0;
    virtual std::optional<QString> placeholder() const = 0;
    // Root coordinates.
    virtual std::optional<QRectF> frame() const = 0;
    virtual std::unique_ptr<AccessibleNode> parent() const = 0;
    // The element naming this one.
    virtual std::unique_ptr<AccessibleNode> titleElement() const = 0;
    // The top-level window holding the element.
    virtual std::unique_ptr<AccessibleNode> window() const = 0;
    virtual bool isSame(const AccessibleNode& other) const = 0;
};

// Reads elements under the pointer from the accessibility bus.
class AccessibleElements {
public:
    using Visit = std::function<void(const AccessibleNode* element, const QString& application)>;

    virtual ~AccessibleElements() = default;

    // Runs `visit` on the reader's thread with the deepest element of the
    // process at the root point and the name the program gives itself; with
    // no element when there is none or the program does not answer in time.
    // With `popup`, the root frame of a menu or pop-up window under the
    // point, the element is the one shown in that window.
    virtual void atPoint(int32_t pid, QPointF point, const std::optional<QRectF>& popup, const Visit& visit) = 0;
    // The same for the element of the process that has the keyboard focus.
    virtual void focused(int32_t pid, const Visit& visit) = 0;

    // On the thread the focus reader already runs.
    static AccessibleElements& real();
};

} // namespace vido
