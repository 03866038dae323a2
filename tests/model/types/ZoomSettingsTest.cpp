#include "model/types/LookTypes.h"
#include "model/types/ZoomSegment.h"

#include "model/types/TestCoding.h"

#include <QLocale>

using namespace vido;
using namespace vido::testing;

namespace {

// Sets the default locale for the scope of one test.
struct LocaleScope {
    QLocale previous;
    explicit LocaleScope(QLocale::Language language)
    {
        QLocale::setDefault(QLocale(language));
    }
    ~LocaleScope() { QLocale::setDefault(previous); }
};

ZoomSegment zoom(std::optional<QString> source, std::optional<ZoomSegment::Style> style, double magnification,
                 std::optional<LoupeOptions> loupe = std::nullopt)
{
    ZoomSegment z;
    z.source = std::move(source);
    z.style = style;
    z.magnification = magnification;
    z.loupe = loupe;
    return z;
}

} // namespace

TEST(ZoomLabels, SourceStyleAndScale)
{
    LoupeOptions strong;
    strong.magnification = 3.125;
    struct Case {
        ZoomSegment zoom;
        const char* source;
        const char* shortSource;
        const char* scale;
    };
    const QList<Case> cases{
        {zoom(QStringLiteral("click"), std::nullopt, 1.65), "automatisch (Klick)", "Klick", "1,65×"},
        {zoom(std::nullopt, std::nullopt, 2.5), "automatisch (Klick)", "Klick", "2,50×"},
        {zoom(QStringLiteral("other"), ZoomSegment::Style::fullscreen, 1.999), "automatisch (Klick)", "Klick", "2,00×"},
        {zoom(QStringLiteral("keyboard"), ZoomSegment::Style::loupe, 1.2), "automatisch (Tippen)", "Tippen", "2,00×"},
        {zoom(QStringLiteral("manual"), ZoomSegment::Style::loupe, 1.2, strong), "manuell gesetzt", "Manuell", "3,13×"},
        {zoom(QStringLiteral("manual"), ZoomSegment::Style::fullscreen, 1.2, strong), "manuell gesetzt", "Manuell",
         "1,20×"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.zoom.sourceLabel(), QString::fromUtf8(c.source));
        EXPECT_EQ(c.zoom.shortSourceLabel(), QString::fromUtf8(c.shortSource));
        EXPECT_EQ(c.zoom.scaleLabel(), QString::fromUtf8(c.scale));
    }
    EXPECT_EQ(title(ZoomSegment::Style::loupe), QStringLiteral("Lupe"));
    EXPECT_EQ(title(ZoomSegment::Style::fullscreen), QStringLiteral("Vollbild"));

    const LocaleScope english(QLocale::English);
    EXPECT_EQ(zoom(std::nullopt, std::nullopt, 1.65).scaleLabel(), QStringLiteral("1.65×"));
}

TEST(ZoomLabels, AppliedSettingsMagnifyALoupeAtLeastOneAndAHalfTimes)
{
    ZoomSegment full;
    full.applyZoomSettings(ZoomSegment::Style::fullscreen, ZoomSegment::Easing::quick, 1.2);
    EXPECT_EQ(std::tuple(full.style, full.easing, full.magnification, full.loupe),
              std::tuple(ZoomSegment::Style::fullscreen, ZoomSegment::Easing::quick, 1.2, std::nullopt));

    ZoomSegment loupe;
    loupe.applyZoomSettings(ZoomSegment::Style::loupe, ZoomSegment::Easing::slow, 1.2);
    ASSERT_TRUE(loupe.loupe);
    EXPECT_EQ(loupe.magnification, 1.2);
    EXPECT_EQ(loupe.loupe->magnification, 1.5);
    EXPECT_EQ(loupe.loupe->size, LoupeOptions().size);

    LoupeOptions rounded;
    rounded.shape = LoupeOptions::Shape::rounded;
    loupe.loupe = rounded;
    loupe.applyZoomSettings(ZoomSegment::Style::loupe, ZoomSegment::Easing::slow, 2.2);
    EXPECT_EQ(loupe.loupe->shape, LoupeOptions::Shape::rounded);
    EXPECT_EQ(loupe.loupe->magnification, 2.2);
}

TEST(ZoomDefaults, DefaultsRoundTripAndRequiredKeys)
{
    EXPECT_EQ(encoded(ZoomDefaults()), R"({"style":"fullscreen","strength":1.65,"easing":"Mellow"})");
    const ZoomDefaults loupe{ZoomSegment::Style::loupe, 2.25, ZoomSegment::Easing::rapid};
    EXPECT_EQ(roundTripped(loupe), loupe);
    EXPECT_NE(loupe, ZoomDefaults());

    const QByteArray full = encoded(loupe);
    for (const char* key : {"style", "strength", "easing"}) {
        const QByteArray withoutKey = QByteArray(full).replace(QByteArray("\"") + key + "\":", "\"x\":");
        const auto failure = readFailure<ZoomDefaults>(withoutKey);
        ASSERT_TRUE(failure) << key;
        EXPECT_EQ(failure->kind, json::DecodingError::Kind::KeyNotFound) << key;
    }
    EXPECT_TRUE(readFailure<ZoomDefaults>(QByteArray(full).replace("Rapid", "rapid")));
}
