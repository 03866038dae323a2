#include "privacy/ui/PrivacyPanel.h"

#include "editor/session/SessionFixture.h"
#include "platform/settings/SettingsStore.h"
#include "privacy/session/PrivacyPart.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

PrivacyFinding open(SensitiveKind kind, double start)
{
    return PrivacyFinding{.kind = kind, .rect = QRectF(0.1, 0.1, 0.3, 0.05), .start = start, .end = start + 1.5};
}

struct PrivacyPanelRig : ::testing::Test {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(u"settings.json"_qs)};
    std::unique_ptr<SessionRig> rig;
    std::unique_ptr<PrivacyPanel> panel;

    PrivacyPart& privacy() { return PrivacyFacet(**rig).privacy(); }

    PrivacyPanelRig()
    {
        EditorSessionServices services;
        services.settings = &settings;
        rig = std::make_unique<SessionRig>(services);
        panel = std::make_unique<PrivacyPanel>(**rig, PrivacySession::Workers{});
        panel->resize(620, 470);
        panel->show();
    }
    template <class T> T* part(const char* name) { return panel->findChild<T*>(QString::fromLatin1(name)); }
    void setSuggestions(const QList<PrivacyFinding>& findings)
    {
        (*rig)->modifyProject([&](EditingProject& p) { p.privacyReview = PrivacyReview{.suggestions = findings}; });
    }
};

TEST_F(PrivacyPanelRig, WithoutARecordingNothingCanBeScanned)
{
    EXPECT_EQ(part<QLabel>("privacyEmptyTitle")->text(), u"Kein Projekt geöffnet"_qs);
    EXPECT_FALSE(part<QAbstractButton>("privacyScan")->isEnabled());
    EXPECT_TRUE(part<QAbstractButton>("privacyRules")->isEnabled());
    // The automatic scan is a setting of its own.
    part<QAbstractButton>("privacyAutoScan")->click();
    EXPECT_EQ(settings.boolValue(u"AutoPrivacyScan"_qs), true);
}

TEST_F(PrivacyPanelRig, TheFirstSuggestionIsSelectedAndRejectingMovesOn)
{
    const QList<PrivacyFinding> findings = {open(SensitiveKind::phone, 12.4), open(SensitiveKind::email, 20),
                                            open(SensitiveKind::iban, 30)};
    setSuggestions(findings);
    auto* list = part<QListWidget>("privacyList");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(panel->selected(), findings[0].id);
    const QString row = list->item(0)->text();
    EXPECT_EQ(row, u"Telefonnummer\n+•• ••• ••••\n0:12.40 – 0:13.90"_qs);
    EXPECT_FALSE(row.contains(u"@"_qs));

    // Kinds in their own order, not the list's.
    QMenu* menu = part<QToolButton>("privacyByKind")->menu();
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* action : menu->actions())
        items.append(action->text());
    EXPECT_EQ(items, (QStringList{u"Alle E-Mails annehmen"_qs, u"Alle übernehmen · Telefonnummer"_qs,
                                  u"Alle übernehmen · IBAN"_qs}));

    list->setCurrentRow(2);
    EXPECT_EQ(panel->selected(), findings[2].id);
    part<QAbstractButton>("privacyDismiss")->click();
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(panel->selected(), findings[0].id);
    EXPECT_EQ((*rig)->project().privacyReview->dismissed.first().id, findings[2].id);

    panel->grab().save(QDir::current().filePath(u"privacy-panel-offscreen.png"_qs));
}

TEST_F(PrivacyPanelRig, RunningWorkShowsItsProgressAndLocksTheDetails)
{
    setSuggestions({open(SensitiveKind::email, 1)});
    privacy().setPrivacyProgress(0.42);
    EXPECT_FALSE(part<QAbstractButton>("privacyScan")->isVisible());
    EXPECT_TRUE(part<QAbstractButton>("privacyCancelScan")->isVisible());
    EXPECT_FALSE(part<QAbstractButton>("privacyAccept")->isEnabled());
    part<QAbstractButton>("privacyCancelScan")->click();
    EXPECT_FALSE(privacy().privacyProgress());
    EXPECT_TRUE(part<QAbstractButton>("privacyScan")->isVisible());
    EXPECT_TRUE(part<QAbstractButton>("privacyAccept")->isEnabled());
    privacy().setPrivacyNotice(u"2 Vorschläge zur Prüfung."_qs);
    EXPECT_EQ(part<QLabel>("privacyNotice")->text(), u"2 Vorschläge zur Prüfung."_qs);
}

// At the window's first size the tracking row takes room from the detail
// column; its parts must still stand apart, not painted over one another.
TEST_F(PrivacyPanelRig, WhileTrackingShowsTheDetailPartsDoNotOverlap)
{
    setSuggestions({open(SensitiveKind::card, 12)});
    privacy().setMaskTrackingProgress(0.3);
    QCoreApplication::processEvents();
    ASSERT_TRUE(part<QWidget>("privacyCancelTracking")->isVisible());
    QLabel* styleLabel = nullptr;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->text() == u"Maskenstil"_qs)
            styleLabel = label;
    }
    ASSERT_TRUE(styleLabel);
    const std::pair<const char*, QWidget*> parts[] = {
        {"preview", part<QWidget>("privacyPreview")}, {"Maskenstil", styleLabel},
        {"style box", part<QWidget>("privacyStyle")}, {"play", part<QWidget>("privacyPlay")},
        {"Ablehnen", part<QWidget>("privacyDismiss")}, {"Annehmen", part<QWidget>("privacyAccept")},
    };
    const auto placed = [&](QWidget* widget) { return QRect(widget->mapTo(panel.get(), QPoint(0, 0)), widget->size()); };
    for (size_t i = 0; i < std::size(parts); ++i) {
        ASSERT_TRUE(parts[i].second) << parts[i].first;
        EXPECT_GE(parts[i].second->height(), parts[i].second->minimumSizeHint().height()) << parts[i].first;
        for (size_t j = i + 1; j < std::size(parts); ++j)
            EXPECT_FALSE(placed(parts[i].second).intersects(placed(parts[j].second)))
                << parts[i].first << " / " << parts[j].first;
    }
    // None runs under the tracking row above.
    EXPECT_GE(placed(part<QWidget>("privacyPreview")).top(), placed(part<QWidget>("privacyCancelTracking")).bottom());
}

} // namespace
} // namespace vido::test
