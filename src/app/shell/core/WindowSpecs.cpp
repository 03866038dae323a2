#include "app/shell/core/WindowSpecs.h"

#include "ui/theme/Theme.h"

namespace vido {

const QList<WindowSpec>& windowSpecs()
{
    using R = WindowSpec::Resizing;
    using A = WindowSpec::Appearance;
    static const QList<WindowSpec> specs = {
        {"library", "BRISKTALLOW Vido", QSize(1050, 690), R::Free, A::Dark, {}, true},
        {"welcome", "Willkommen", QSize(1100, 690), R::Free, A::Dark, {}, false},
        {"about", "Über BRISKTALLOW VIDO", {}, R::FixedToContent, A::System, {}, false},
        {"recorder", "BRISKTALLOW Vido – Aufnahme", {}, R::FixedToContent, A::Dark, 570, false},
        {"scripts", "Skripte und Teleprompter", QSize(760, 435), R::Free, A::Dark, {}, false},
        {"privacy", "Datenschutz prüfen", QSize(620, 470), R::Free, A::Dark, {}, false},
        {"exports", "Exporte", QSize(620, 360), R::Free, A::Dark, {}, false},
        {"audio", "Ton-Werkstatt", QSize(1140, 640), R::Free, A::Dark, {}, false},
        {"editor", "BRISKTALLOW Vido – Editor", Theme::Editor::windowSize.toSize(), R::Free, A::Dark, {}, false},
    };
    return specs;
}

const WindowSpec* findWindowSpec(const QString& id)
{
    for (const WindowSpec& spec : windowSpecs())
        if (spec.id == id)
            return &spec;
    return nullptr;
}

} // namespace vido
