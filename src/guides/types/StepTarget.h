#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
} // namespace json

// A rectangle stored as [[x, y], [width, height]]; compared exactly.
struct StepRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const StepRect&) const = default;

    static StepRect fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

// The user-interface element a step acts on, as read at the click or while
// typing. Its texts arrive normalised by the sampler.
struct StepTarget {
    QString app;
    // Lower case.
    QString bundle;
    // Absent for text inputs and mail applications.
    std::optional<QString> window;
    std::optional<uint32_t> windowID;
    std::optional<QString> role;
    std::optional<QString> title;
    std::optional<QString> label;
    std::optional<QString> description;
    // Global display points, y downwards.
    std::optional<StepRect> frame;
    // The visible part inside the recorded canvas, normalised, y downwards; clicks only.
    std::optional<StepRect> sourceFrame;

    bool operator==(const StepTarget&) const = default;

    // The name step sentences quote: label, else title, else description.
    const std::optional<QString>& controlName() const;

    static StepTarget fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
