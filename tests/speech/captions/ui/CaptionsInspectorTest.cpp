#include "speech/captions/ui/CaptionExport.h"
#include "speech/captions/ui/CaptionFontNotice.h"
#include "speech/captions/ui/CaptionSettings.h"
#include "speech/captions/ui/CaptionsInspector.h"

#include "editor/inspectors/EditorMoreOptions.h"
#include "platform/settings/SettingsStore.h"
#include "editor/session/SessionEditFixture.h"
#include "speech/captions/CaptionFile.h"
#include "speech/captions/ProjectCaptions.h"
#include "export/session/ExportFacet.h"
#include "export/session/ExportPart.h"

#include <QComboBox>
#include <QCoroTask>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>

namespace vido {
namespace {

struct Panel {
    QString folder;
    QString name;
    std::optional<QString> answer;
    int asked = 0;
};

Panel& panel()
{
    static Panel p;
    return p;
}

EditorSessionServices panelServices()
{
    EditorSessionServices services;
    services.savePanel = [](QString folder, QString name) -> QCoro::Task<std::optional<QString>> {
        ++panel().asked;
        panel().folder = folder;
        panel().name = name;
        const std::optional<QString> answer = panel().answer; // co_return moves from an lvalue
        co_return answer;
    };
    return services;
}

// A German take of ten seconds with two sentences and an English translation.
struct CaptionsTab : test::SessionEdits {
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};

    CaptionsTab()
        : SessionEdits(panelServices())
    {
        panel() = {};
        installChanged([](EditingProject& p) {
            p.transcriptLanguage = QStringLiteral("de-DE");
            p.transcript = QList<TranscriptWord>{TranscriptWord::recognized("Hallo", {5, 5.4}),
                                                 TranscriptWord::recognized("Welt.", {5.5, 6})};
            CaptionTranslation english{"de", "en", {}, {}};
            english.segments.append({{p.transcript->at(0).id, p.transcript->at(1).id}, "Hallo Welt.", "Hello world.", {}});
            p.captionTranslations = QList<CaptionTranslation>{english};
        });
    }

    void exportFile(CaptionFile format, const QString& language)
    {
        QCoro::waitFor(exportCaptions(session, format, language));
    }

    InspectorSetting setting(const QString& identifier) const
    {
        for (const InspectorSetting& s : captionLookSettings() + captionMoreSettings() + captionBurnSettings()) {
            if (s.shape.identifier == identifier)
                return s;
        }
        ADD_FAILURE() << identifier.toStdString();
        return {};
    }
};

TEST_F(CaptionsTab, TheSavePanelProposesTheLanguagesFileNameBesideThePackage)
{
    struct Case {
        CaptionFile format;
        QString language;
        QString name;
    };
    const QList<Case> cases = {
        {CaptionFile::srt, "", "Demo_de.srt"},
        {CaptionFile::vtt, "", "Demo_de.vtt"},
        {CaptionFile::txt, "", "Demo.txt"},
        {CaptionFile::srt, "en", "Demo_en.srt"},
        {CaptionFile::srt, "fr", "Untertitel.srt"},
    };
    session.setStatus(QStringLiteral("vorher"));
    for (const Case& c : cases) {
        exportFile(c.format, c.language);
        EXPECT_EQ(panel().name, c.name);
        EXPECT_EQ(panel().folder, "/projects");
    }
    EXPECT_EQ(session.status(), "vorher") << "a cancelled panel changes nothing";
}

TEST_F(CaptionsTab, ExportWritesTheFileOrSaysWhyNot)
{
    panel().answer = folder.filePath("Demo_de.srt");
    exportFile(CaptionFile::srt, "");
    EXPECT_EQ(session.status(), "Untertitel exportiert.") << session.status().toStdString();
    QFile written(*panel().answer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("Hallo Welt."));

    panel().answer = folder.filePath("missing/Demo_de.srt");
    exportFile(CaptionFile::srt, "");
    EXPECT_NE(session.status(), "Untertitel exportiert.");
    EXPECT_FALSE(session.status().isEmpty());

    // Every cue lies after the out point: no panel, no file.
    panel() = {};
    panel().answer = folder.filePath("empty.srt");
    installChanged([](EditingProject& p) { p.outPoint = 3; });
    exportFile(CaptionFile::srt, "");
    EXPECT_EQ(session.status(), "Im Exportbereich gibt es keine Untertitel.");
    EXPECT_EQ(panel().asked, 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("empty.srt")));

    installChanged([](EditingProject& p) { p.transcript = QList<TranscriptWord>(); });
    exportFile(CaptionFile::srt, "");
    EXPECT_EQ(panel().asked, 0) << "no caption words: nothing to do";
}

TEST_F(CaptionsTab, TheFirstStyleChangeStartsFromTheDefaultsAndTheMinimalLookHasNoBox)
{
    const InspectorSetting size = setting("captions.size");
    EXPECT_DOUBLE_EQ(std::get<double>(size.read(session)), 1.0);
    size.write(session, 1.4);
    CaptionStyle expected;
    expected.size = 1.4;
    EXPECT_EQ(session.project().captionStyle, expected);
    EXPECT_EQ(session.undoStack().size(), 1);

    const InspectorSetting box = setting("captions.box");
    EXPECT_TRUE(box.visible(session));
    setting("captions.style").write(session, 3);
    EXPECT_EQ(session.project().captionStyle->look, CaptionStyle::Look::minimal);
    EXPECT_FALSE(box.visible(session));
    EXPECT_EQ(std::get<int>(setting("captions.font").read(session)), 1) << "HelveticaNeue-Bold is the second default";

    setting("captions.burn").write(session, false);
    EXPECT_FALSE(ExportFacet(session).exportSettings().burnCaptions);
}

TEST_F(CaptionsTab, ThePaletteOffersCaptionSettingsWithWordsAndItsSwitchesActAtOnce)
{
    for (const InspectorSetting& s : captionLookSettings() + captionMoreSettings() + captionBurnSettings()) {
        EXPECT_TRUE(s.command.title.startsWith(QStringLiteral("Untertitel"))) << s.shape.identifier.toStdString();
        EXPECT_TRUE(s.command.offered(session)) << s.shape.identifier.toStdString();
    }
    // The box goes with the minimal look.
    const SettingCommand box = setting("captions.box").command;
    setting("captions.style").write(session, 3);
    EXPECT_FALSE(box.offered(session));

    // Upper case on a project without a style stores the default style with it on, as one undo step.
    installChanged([](EditingProject& p) { p.captionStyle.reset(); });
    const qsizetype steps = session.undoStack().size();
    setting("captions.uppercase").command.toggle(session);
    CaptionStyle upper;
    upper.uppercase = true;
    EXPECT_EQ(session.project().captionStyle, upper);
    EXPECT_EQ(session.undoStack().size(), steps + 1);
    const bool burn = ExportFacet(session).exportSettings().burnCaptions;
    setting("captions.burn").command.toggle(session);
    EXPECT_EQ(ExportFacet(session).exportSettings().burnCaptions, !burn);

    installChanged([](EditingProject& p) { p.transcript.reset(); });
    EXPECT_FALSE(setting("captions.font").command.offered(session)) << "no words, nothing to style";
}

TEST_F(CaptionsTab, TheTabOffersTheFileKindsAndKeepsTheRestUnderMoreOptions)
{
    CaptionsInspector tab(session, nullptr, settings);
    QStringList kinds;
    for (const QAction* action : tab.exportMenu()->menu()->actions())
        kinds.append(action->text());
    EXPECT_EQ(kinds, QStringList({"SRT", "VTT", "TXT"}));
    EXPECT_EQ(tab.moreOptions()->prefix(), "captions.");
    tab.exportMenu()->menu()->actions().at(1)->trigger();
    EXPECT_TRUE(test::spinUntil([] { return panel().asked == 1; }));
    EXPECT_EQ(panel().name, "Demo_de.vtt");
}

TEST_F(CaptionsTab, AProjectFontNeitherDefaultNorInstalledIsListedOnceAboveTheDivider)
{
    CaptionsInspector tab(session, nullptr, settings);
    QComboBox* fonts = nullptr;
    for (QComboBox* picker : tab.findChildren<QComboBox*>())
        if (picker->accessibleName() == "Schrift")
            fonts = picker;
    ASSERT_TRUE(fonts);
    const auto shown = [&] {
        QStringList titles;
        for (int i = 0; i < fonts->count(); ++i) {
            const bool divider = fonts->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator";
            titles.append(divider ? QStringLiteral("—") : fonts->itemText(i));
        }
        return titles;
    };
    QStringList defaults;
    for (const QString& name : CaptionFont::defaultNames())
        defaults.append(CaptionFont::label(name));
    const QStringList installed = CaptionFont::installedNames();
    ASSERT_FALSE(installed.isEmpty());

    installChanged([](EditingProject& p) { p.captionStyle = CaptionStyle{.font = "Fehlt-Bold"}; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fonts->currentText() == "Fehlt-Bold"; }));
    EXPECT_EQ(shown(), defaults + QStringList({"Fehlt-Bold", "—"}) + installed);

    // Another font chosen, the missing one leaves the list.
    const int first = int(defaults.size()) + 2;
    fonts->setCurrentIndex(first);
    emit fonts->activated(first);
    EXPECT_EQ(session.project().captionStyle->font, installed[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == defaults + QStringList({"—"}) + installed; }));
    EXPECT_EQ(fonts->currentText(), installed[0]);
}

TEST_F(CaptionsTab, TheFontNoticeNamesTheFallbackOrAsksOnceForABrandFontsLicence)
{
    using Status = CaptionFont::Status;
    const auto check = [](const QString& font) {
        return font == "Fehlt-Bold" ? Status::missing : font.startsWith("Marke") ? Status::brand : Status::system;
    };
    const auto pickFont = [&](const QString& font) {
        EditingProject p = session.project();
        CaptionStyle style;
        style.font = font;
        p.captionStyle = style;
        session.setProject(std::move(p));
    };
    CaptionFontNotice notice(session, settings, nullptr, check);
    struct Case {
        QString font;
        QString text; // empty: no notice
    };
    const QList<Case> cases = {
        {"Fehlt-Bold", "Schrift fehlt. Für Vorschau und Export wird Inter verwendet."},
        {"Marke-Bold", "Prüfe die Lizenz dieser Schrift für die Einbettung in Videos."},
        {CaptionFont::systemName, ""},
    };
    for (const Case& c : cases) {
        QSignalSpy checked(&notice, &CaptionFontNotice::checked);
        pickFont(c.font);
        ASSERT_TRUE(QTest::qWaitFor([&] { return checked.size() == 1; })) << c.font.toStdString();
        EXPECT_EQ(!notice.isHidden(), !c.text.isEmpty()) << c.font.toStdString();
        if (!c.text.isEmpty()) {
            EXPECT_EQ(notice.text()->text(), c.text);
        }
        EXPECT_EQ(!notice.understood()->isHidden(), c.font == "Marke-Bold");
    }

    settings.setString(CaptionFontNotice::acknowledgementsKey, "marke-bold\n");
    QSignalSpy checked(&notice, &CaptionFontNotice::checked);
    pickFont("Marke-Bold");
    ASSERT_TRUE(QTest::qWaitFor([&] { return checked.size() == 1; }));
    EXPECT_FALSE(notice.isHidden()) << "an acknowledgement in other case does not count";
    notice.understood()->click();
    EXPECT_TRUE(notice.isHidden());
    EXPECT_EQ(settings.stringValue(CaptionFontNotice::acknowledgementsKey), "marke-bold\nMarke-Bold\n");

    // Another project with the same font asks no more.
    CaptionFontNotice later(session, settings, nullptr, check);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.status() == Status::brand; }));
    EXPECT_TRUE(later.isHidden());
}

// Re-transcribing in the translated language leaves no caption language named
// by the export settings but the untranslated one.
TEST(CaptionLanguageReset, FollowsTheProjectsRealCaptionLanguages)
{
    test::SessionRig rig;
    EditorSession& session = *rig;
    SessionFacet(session).installPart<ExportPart>({.captionLanguages = captionLanguages});
    session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
    session.setDuration(10);
    session.modifyProject([](EditingProject& p) {
        p.transcriptLanguage = QStringLiteral("de-DE");
        p.captionTranslations = QList<CaptionTranslation>{{"de", "en", {}, {}}};
    });
    ExportFacet(session).exports().modifyExportSettings(
        [](VideoExportSettings& s) { s.captionLanguage = QStringLiteral("en"); });
    session.modifyProject([](EditingProject& p) { p.transcriptLanguage = QStringLiteral("en-US"); });
    EXPECT_EQ(ExportFacet(session).exportSettings().captionLanguage, QString());
}

} // namespace
} // namespace vido
