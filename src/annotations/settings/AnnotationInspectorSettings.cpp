#include "annotations/settings/AnnotationInspectorSettings.h"

#include "annotations/session/AnnotationFacet.h"
#include "annotations/session/AnnotationSession.h"
#include "ui/theme/UnitText.h"

#include <QCoreApplication>
#include <cmath>

namespace vido {

namespace {

using Kind = Annotation::Kind;
using Animation = Annotation::Animation;

QString tr(const char* text) { return QCoreApplication::translate("AnnotationInspector", text); }

// The first selected annotation, or a plain one while none is (the panel is then empty).
Annotation shown(const AnnotationFacet& session) { return selectedAnnotation(session).value_or(Annotation{}); }

void writeAll(AnnotationFacet session, const std::function<void(Annotation&)>& change)
{
    updateAnnotations(session, session.selectedAnnotationIDs(), change);
}

InspectorSetting slider(const QString& label, double low, double high, const QString& unit,
                        double Annotation::Style::*field)
{
    return {.shape = {.label = label, .kind = SettingKind::slider, .minimum = low, .maximum = high,
                      .valueText = [unit](double v) { return unitValueText(v, unit); }},
            .read = [field](const AnnotationFacet& s) -> SettingValue { return shown(s).style.*field; },
            .write = [field](const SessionFacet& s, const SettingValue& v) {
                writeAll(s, [value = std::get<double>(v), field](Annotation& a) { a.style.*field = value; });
            }};
}

// A stored value the list lacks (an exit that draws) shows no row.
template <class T>
InspectorSetting picker(const QString& label, const QList<T>& cases, const std::function<T(const Annotation&)>& get,
                        const std::function<void(Annotation&, T)>& set)
{
    return enumPicker<T>({.label = label, .kind = SettingKind::picker}, cases,
                         [get](const AnnotationFacet& s) { return get(shown(s)); },
                         [set](const SessionFacet& s, T item) {
                             writeAll(s, [item, set](Annotation& a) { set(a, item); });
                         });
}

InspectorSetting toggle(const QString& label, const std::function<bool(const Annotation&)>& get,
                        const std::function<void(Annotation&, bool)>& set)
{
    return {.shape = {.label = label, .kind = SettingKind::toggle},
            .read = [get](const AnnotationFacet& s) -> SettingValue { return get(shown(s)); },
            .write = [set](const SessionFacet& s, const SettingValue& v) {
                writeAll(s, [on = std::get<bool>(v), set](Annotation& a) { set(a, on); });
            }};
}

InspectorSetting onlyFor(InspectorSetting setting, std::initializer_list<Kind> kinds)
{
    const QList<Kind> shownFor(kinds);
    setting.visible = [shownFor](const AnnotationFacet& s) {
        const std::optional<Annotation> a = selectedAnnotation(s);
        return a && shownFor.contains(a->kind);
    };
    return setting;
}

} // namespace

QList<InspectorSetting> annotationAnchorSettings()
{
    using Anchor = Annotation::Anchor;
    return {picker<Anchor>(
        tr("Verankerung"), {Anchor::content, Anchor::screen}, [](const Annotation& a) { return a.anchor; },
        [](Annotation& a, Anchor anchor) { a.anchor = anchor; })};
}

QList<InspectorSetting> annotationLineSettings()
{
    InspectorSetting rotation{
        .shape = {.label = tr("Drehung"), .kind = SettingKind::slider, .minimum = -M_PI, .maximum = M_PI,
                  .valueText = [](double v) { return unitValueText(v, QStringLiteral("rad")); }},
        .read = [](const AnnotationFacet& s) -> SettingValue { return shown(s).rotation; },
        .write = [](const SessionFacet& s, const SettingValue& v) {
            writeAll(s, [value = std::get<double>(v)](Annotation& a) { a.rotation = value; });
        }};
    return {slider(tr("Strichstärke"), 1, 80, QStringLiteral("pt"), &Annotation::Style::stroke),
            slider(tr("Deckkraft"), 0, 1, {}, &Annotation::Style::opacity),
            slider(tr("Schatten"), 0, 1, {}, &Annotation::Style::shadow), rotation};
}

QList<InspectorSetting> annotationStyleSettings()
{
    InspectorSetting applyStyle{
        .shape = {.label = tr("Als Anmerkungsstil übernehmen"), .kind = SettingKind::button},
        .write = [](const SessionFacet& editor, const SettingValue&) {
            const AnnotationFacet s(editor);
            const std::optional<Annotation> a = selectedAnnotation(s);
            if (!a)
                return;
            EditingProject project = s.project();
            project.annotationStyle = a->style;
            s.setProject(std::move(project));
        }};
    return {onlyFor(toggle(
                        tr("Gleiche Untertitel ausblenden"),
                        [](const Annotation& a) { return a.hidesDuplicatedCaptions.value_or(false); },
                        [](Annotation& a, bool on) { a.hidesDuplicatedCaptions = on; }),
                    {Kind::callout}),
            onlyFor(slider(tr("Schriftgröße"), 8, 180, QStringLiteral("pt"), &Annotation::Style::fontSize),
                    {Kind::callout, Kind::step}),
            onlyFor(toggle(
                        tr("Ellipse"), [](const Annotation& a) { return a.style.ellipticalSpotlight; },
                        [](Annotation& a, bool on) { a.style.ellipticalSpotlight = on; }),
                    {Kind::spotlight}),
            onlyFor(slider(tr("Abdunklung"), 0, 1, {}, &Annotation::Style::darkness), {Kind::spotlight}),
            onlyFor(slider(tr("Weichzeichnung"), 0, 60, QStringLiteral("px"), &Annotation::Style::blur),
                    {Kind::spotlight}),
            picker<Animation>(
                tr("Einblenden"), {Animation::none, Animation::fade, Animation::draw},
                [](const Annotation& a) { return a.style.entrance; },
                [](Annotation& a, Animation value) { a.style.entrance = value; }),
            picker<Animation>(
                tr("Ausblenden"), {Animation::none, Animation::fade}, [](const Annotation& a) { return a.style.exit; },
                [](Annotation& a, Animation value) { a.style.exit = value; }),
            slider(tr("Übergangsdauer"), 0.05, 4, QStringLiteral("s"), &Annotation::Style::transition),
            applyStyle};
}

} // namespace vido
