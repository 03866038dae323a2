#include "speech/captions/CaptionFont.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace vido {
namespace {

using CaptionFont::Status;

TEST(CaptionFont, ResolvesInstalledAndMappedNames)
{
    struct Case {
        QString name;
        Status status;
        QString face;
    };
    const QList<Case> cases = {
        {"system:SFPro", Status::system, "Inter-Bold"},
        {"system:sfpro", Status::missing, "Inter-Bold"},
        {"HelveticaNeue-Bold", Status::system, "NimbusSans-Bold"},
        {"AvenirNext-DemiBold", Status::system, "URWGothic-Demi"},
        {"Menlo-Bold", Status::system, "DejaVuSansMono-Bold"},
        {"georgia-bold", Status::system, "DejaVuSerif-Bold"},
        {"dejavusans-bold", Status::system, "DejaVuSans-Bold"},
        {"Comic-Nonexistent", Status::missing, "Inter-Bold"},
    };
    for (const Case& c : cases) {
        const CaptionFont::Resolved resolved = CaptionFont::resolve(c.name, 40);
        EXPECT_EQ(resolved.status, c.status) << c.name.toStdString();
        EXPECT_EQ(resolved.postScriptName, c.face) << c.name.toStdString();
    }

    const QFontInfo info(CaptionFont::resolve("HelveticaNeue-Bold", 40).font);
    EXPECT_EQ(info.family(), "Nimbus Sans [UKWN]"); // the OpenType file, not the Type 1 one
    EXPECT_EQ(info.styleName(), "Bold");
    EXPECT_EQ(info.pixelSize(), 40);
}

TEST(CaptionFont, StatusAndFallbacksFromTheFontList)
{
    const InstalledFont nimbus{"NimbusSans-Bold", "Nimbus Sans", "Bold", "", "/usr/share/fonts/opentype/n.otf"};
    const InstalledFont brand{"Marke-Bold", "Marke", "Bold", "", "/home/a/.local/share/fonts/marke.otf"};
    const InstalledFont unknownPlace{"Ort-Bold", "Ort", "Bold", "", ""};
    const QList<InstalledFont> fonts = {brand, nimbus, unknownPlace};
    EXPECT_EQ(CaptionFont::resolve("marke-bold", 20, fonts).status, Status::brand);
    EXPECT_EQ(CaptionFont::resolve("Ort-Bold", 20, fonts).status, Status::brand);
    // Without Inter the interface font is Nimbus Sans; without any font a plain one.
    EXPECT_EQ(CaptionFont::resolve("system:SFPro", 20, fonts).postScriptName, "NimbusSans-Bold");
    EXPECT_EQ(CaptionFont::resolve("Fehlt", 20, fonts).postScriptName, "NimbusSans-Bold");
    const CaptionFont::Resolved none = CaptionFont::resolve("Fehlt", NAN, {});
    EXPECT_EQ(none.status, Status::missing);
    EXPECT_EQ(none.font.pixelSize(), 1);
}

TEST(CaptionFont, LabelsAndTheInstalledList)
{
    EXPECT_EQ(CaptionFont::label("system:SFPro"), "Inter");
    EXPECT_EQ(CaptionFont::label("HelveticaNeue-Bold"), "NimbusSans · Bold");
    EXPECT_EQ(CaptionFont::label("Georgia-Bold"), "DejaVuSerif · Bold");
    const QList<InstalledFont> fonts = {{"b", {}, {}, {}, {}}, {"Georgia-Bold", {}, {}, {}, {}},
                                        {"B", {}, {}, {}, {}}, {"system:SFPro", {}, {}, {}, {}}};
    EXPECT_EQ(CaptionFont::installedNames(fonts), (QStringList{"B", "b"}));
    EXPECT_EQ(CaptionFont::defaultNames().first(), "system:SFPro");
}

} // namespace
} // namespace vido
