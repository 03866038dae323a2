#include "app/shell/core/WindowSpecs.h"

#include "ui/theme/Theme.h"

namespace vido {

const QList<WindowSpec>& windowSpecs()
{
    using R = WindowSpec::Resizing;
    using A = WindowSpec::Appearance;
    static const QList<WindowSpec> specs = {
        {WindowId::library, "library", "BRISKTALLOW Vido", QSize(1050, 690), R::Free, A::Dark, {}, true},
        {WindowId::welcome, "welcome", "Willkommen", QSize(1100, 690), R::Free, A::Dark, {}, false},
        {WindowId::about, "about", "Über BRISKTALLOW VIDO", {}, R::FixedToContent, A::System, {}, false},
        {WindowId::recorder, "recorder", "BRISKTALLOW Vido – Aufnahme", {}, R::FixedToContent, A::Dark, 570, false},
        {WindowId::scripts, "scripts", "Skripte und Teleprompter", QSize(760, 435), R::Free, A::Dark, {}, false},
        {WindowId::privacy, "privacy", "Datenschutz prüfen", QSize(620, 470), R::Free, A::Dark, {}, false},
        {WindowId::exports, "exports", "Exporte", QSize(620, 360), R::Free, A::Dark, {}, false},
        {WindowId::audio, "audio", "Ton-Werkstatt", QSize(1140, 640), R::Free, A::Dark, {}, false},
        {WindowId::editor, "editor", "BRISKTALLOW Vido – Editor", Theme::Editor::windowSize.toSize(), R::Free, A::Dark, {}, false},
    };
    return specs;
}

const WindowSpec& windowSpec(WindowId id)
{
    for (const WindowSpec& spec : windowSpecs())
        if (spec.id == id)
            return spec;
    Q_UNREACHABLE();
}

} // namespace vido
