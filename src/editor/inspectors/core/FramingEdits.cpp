#include "editor/inspectors/core/FramingEdits.h"

#include "editor/session/EditorSession.h"
#include "export/RecordMembers.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("ImageInspector", text); }

} // namespace

QJsonObject framingMembers(const EditingProject& project)
{
    if (project.framing)
        return RecordMembers::read(*project.framing);
    return {{"aspect", "original"}, {"backdrop", "black"}, {"padding", 0}, {"corners", 0}, {"shadow", 0}};
}

void changeFraming(EditorSession& session, const std::function<void(QJsonObject&)>& change)
{
    EditingProject edited = session.project();
    QJsonObject members = framingMembers(edited);
    change(members);
    edited.framing = RecordMembers::make<VideoFraming>(members);
    session.setProject(std::move(edited));
    session.refreshPreview();
}

QStringList framingBackdrops() { return {"black", "slate", "violet", "teal", "sunset", "nebula", "image"}; }

QString framingBackdropTitle(const QString& backdrop)
{
    static const QHash<QString, const char*> titles{
        {"black", QT_TRANSLATE_NOOP("ImageInspector", "Schwarz")},
        {"slate", QT_TRANSLATE_NOOP("ImageInspector", "Schiefer")},
        {"violet", QT_TRANSLATE_NOOP("ImageInspector", "Violett")},
        {"teal", QT_TRANSLATE_NOOP("ImageInspector", "Türkis")},
        {"sunset", QT_TRANSLATE_NOOP("ImageInspector", "Sonnenuntergang")},
        {"nebula", QT_TRANSLATE_NOOP("ImageInspector", "Nebula")},
        {"image", QT_TRANSLATE_NOOP("ImageInspector", "Eigenes Bild")},
    };
    const auto found = titles.constFind(backdrop);
    return found == titles.constEnd() ? backdrop : tr(*found);
}

QStringList framingAspects() { return {"original", "wide", "vertical", "square", "portrait"}; }

QString framingAspectTitle(const QString& aspect)
{
    static const QHash<QString, QString> titles{
        {"wide", "16:9"}, {"vertical", "9:16"}, {"square", "1:1"}, {"portrait", "4:5"}};
    return aspect == QLatin1String("original") ? tr("Original") : titles.value(aspect, aspect);
}

QStringList framingDevices() { return {"none", "phone", "tablet"}; }

QString framingDeviceTitle(const QString& device)
{
    if (device == QLatin1String("phone"))
        return tr("Smartphone");
    if (device == QLatin1String("tablet"))
        return tr("Tablet");
    return tr("Ohne Rahmen");
}

void setFramingDevice(EditorSession& session, const QString& device)
{
    const bool hadFraming = session.project().framing.has_value();
    changeFraming(session, [&](QJsonObject& framing) {
        const QString current = framing.value("device").toString(QStringLiteral("none"));
        if (device != QLatin1String("none") && current == QLatin1String("none")) {
            if (framing.value("aspect").toString() == QLatin1String("original"))
                framing.insert("aspect", "wide");
            if (framing.value("padding").toDouble() == 0)
                framing.insert("padding", 0.09);
            if (framing.value("shadow").toDouble() == 0)
                framing.insert("shadow", 0.42);
            if (!hadFraming)
                framing.insert("backdrop", "slate");
        }
        framing.insert("device", device);
    });
}

} // namespace vido
