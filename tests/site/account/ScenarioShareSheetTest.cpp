#include "site/account/views/ScenarioShareSheet.h"

#include "core/Preferences.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/SiteAuthError.h"
#include "site/sync/SiteSyncError.h"
#include "support/Awaiting.h"
#include "support/Drive.h"
#include "support/MemorySecretStore.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"
#include "support/StandInSite.h"
#include "support/Testing.h"
#include "ui/Alert.h"
#include "ui/SegmentedControl.h"
#include "ui/StudioField.h"

namespace {

/// The spacing between the sheet's content and its close button, and a little more.
constexpr int fitted = 20;

/// The sheet over an editor's window, with the account of a teacher signed in on the stand-in site.
class ScenarioSharing : public testing::Test
{
protected:
    ScenarioSharing()
    {
        server.beTrusted();
        claire = site.addUser("claire", "claire@college.example");
        hugo = site.addUser("hugo", "hugo@college.example");
        window.resize(900, 700);
        Drive::activate(&window);
    }

    void launch(const QString &teacher, const std::optional<SiteOAuthConfiguration> &configuration = {})
    {
        // The old model was handed `*preferences`, which the next line destroys, so it has to go
        // first.
        model.reset();
        preferences.emplace(folder.path("settings.conf"));
        auto auth = std::make_unique<SiteAccountAuth>(
            SiteOAuthClient(configuration.value_or(
                SiteOAuthConfiguration{site.issuer(), site.options().accessPrefix, site.options().refreshPrefix})),
            *preferences, SiteAccountAuth::keyring(keyring),
            SiteAccountAuth::browser(site.browser(teacher), QDateTime::currentDateTimeUtc));
        model.emplace(std::move(auth), *preferences, folder.path("SiteSync"));
        resultOf(model->load());
    }

    void signIn(const QString &teacher)
    {
        launch(teacher);
        resultOf(std::move(*model->connect()));
        ASSERT_TRUE(model->networkAvailable());
    }

    /// A scenario of claire's, on the site.
    SyncDocumentIdentity shareable()
    {
        signIn("claire");
        const SyncDocumentIdentity identity = model->workspace()->addLocal(SampleScenarios::lesson());
        // The record has a remote id to dereference below once the lesson has been synchronized.
        resultOf(model->workspace()->synchronize(identity.id));
        design = *model->workspace()->record(identity.id)->remoteID;
        return identity;
    }

    void open(const std::optional<SyncDocumentIdentity> &identity)
    {
        (new ScenarioShareSheet(identity, model->workspace(), *model, &window))->open();
        sheet = Drive::window<ScenarioShareSheet>();
    }

    // Compares whole labels, not parts of them: "hugo" is not found in "hugo (vous)".
    [[nodiscard]] bool shows(const QString &text) const { return Drive::labels(sheet).contains(text); }
    void awaitText(const QString &text) const
    {
        Drive::await(text, [&] { return shows(text); });
    }

    /// The design's collaborators on the site, as "name role" separated by commas, in the site's order.
    [[nodiscard]] QString collaborators() const
    {
        // The owner is not among the collaborators, so a design shared with nobody gives an empty
        // string, as does an id that the site does not know.
        QStringList names;
        for (const auto &[id, role] : site.designs().value(design).collaborators) {
            const auto user = std::ranges::find(site.users(), id, &StandInSite::User::id);
            names.append(user->username + " " + role);
        }
        return names.join(", ");
    }

    /// Also waits for the sheet to show the site's answer, and to take clicks again.
    void awaitCollaborators(const QString &expected) const
    {
        if (!Drive::waitUntil([&] { return collaborators() == expected && ready(); }))
            FAIL() << "The site holds " << collaborators().toStdString() << "; the sheet shows "
                   << Drive::labels(sheet).join(" | ").toStdString();
    }

    [[nodiscard]] bool ready() const
    {
        // True as well when the sheet holds no such control, as in the view of someone who is not
        // the owner.
        const QList<SegmentedControl *> controls = sheet->findChildren<SegmentedControl *>();
        return std::ranges::all_of(controls, [](const QWidget *control) { return control->isEnabled(); });
    }

    [[nodiscard]] qsizetype visibleCount(const QString &name) const
    {
        return std::ranges::count_if(sheet->findChildren<QWidget *>(), [&](const QWidget *widget) {
            return widget->isVisible() && widget->accessibleName() == name;
        });
    }

    /// The room between the lowest of what the sheet shows and its close button, which a sheet that fits what it
    /// shows keeps to the spacing of its layout.
    [[nodiscard]] int bandAboveClose() const
    {
        Drive::settle();
        const QWidget *close = Drive::find<QAbstractButton>(sheet, "Fermer");
        int lowest = 0;
        for (const QWidget *widget : sheet->findChildren<QWidget *>()) {
            // A container may stretch over empty room and hide it, so only widgets without a
            // visible direct child are measured. If the lowest of them ends at 300 and the button
            // starts at 316, the result is 16, within `fitted`; a gap left by a removed row would
            // push it past 20.
            const QList<QWidget *> inside = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            const bool leaf = std::ranges::none_of(inside, &QWidget::isVisible);
            if (widget != close && widget->isVisible() && leaf)
                lowest = std::max(lowest, widget->mapTo(sheet, QPoint(0, widget->height())).y());
        }
        return close->mapTo(sheet, QPoint()).y() - lowest;
    }

    void invite(const QString &who)
    {
        Drive::replaceText(Drive::find<StudioField>(sheet, "Nom d’utilisateur ou adresse e-mail"), who);
        Drive::click(sheet, "Inviter");
    }

    // The order of the members matters, as they are destroyed in reverse: the window and the sheet
    // over it go before the model that the sheet was given, the model before its preferences and
    // keyring, and the site before its server.
    LoopbackServer server;
    StandInSite site{server};
    qint64 claire = 0;
    qint64 hugo = 0;
    qint64 design = 0;
    ScratchFolder folder;
    MemorySecretStore keyring;
    std::optional<Preferences> preferences;
    std::optional<SiteAccountModel> model;
    QWidget window;
    /// The sheet goes once closed.
    QPointer<ScenarioShareSheet> sheet;
};

}

TEST_F(ScenarioSharing, TheOwnerInvitesAViewerMakesThemAnEditorAndRemovesThem)
{
    open(shareable());
    awaitText("claire (vous)");
    EXPECT_TRUE(shows("Propriétaire"));
    // The sheet is as tall as its list, which it follows as people are invited and removed.
    EXPECT_LE(bandAboveClose(), fitted);

    // Written with other capitals than the registered address, which must still match; a new
    // collaborator starts as a viewer.
    invite("Hugo@College.example");
    awaitCollaborators("hugo viewer");
    awaitText("hugo");
    EXPECT_LE(bandAboveClose(), fitted);

    auto *role = Drive::find<SegmentedControl>(sheet, "Rôle de hugo");
    Drive::click(role, "Peut modifier");
    awaitCollaborators("hugo editor");

    Drive::click(sheet, "Retirer hugo");
    awaitCollaborators("");
    Drive::await("hugo gone from the list", [&] { return !shows("hugo"); });
    EXPECT_LE(bandAboveClose(), fitted);

    // The site's refusal is shown in its words, and the invitation can be tried again.
    invite("inconnu");
    awaitText("Aucun compte ne correspond à «\u00A0inconnu\u00A0».");
    Drive::await("the sheet ready again", [&] { return ready(); });
    EXPECT_EQ(Drive::find<StudioField>(sheet, "Nom d’utilisateur ou adresse e-mail")->toPlainText(), "inconnu");
    invite("hugo");
    awaitCollaborators("hugo viewer");
    Drive::await("the failure cleared", [&] { return !shows("Aucun compte ne correspond à «\u00A0inconnu\u00A0»."); });

    // A name is shown as it stands, never as markup.
    site.addUser("<b>Zoé</b>", "zoe@college.example");
    invite("zoe@college.example");
    awaitCollaborators("hugo viewer, <b>Zoé</b> viewer");
    awaitText("<b>Zoé</b>");

    // Return in the field invites, as the button does; with nothing typed, it closes the sheet.
    site.addUser("lea", "lea@college.example");
    Drive::replaceText(Drive::find<StudioField>(sheet, "Nom d’utilisateur ou adresse e-mail"), "lea");
    Drive::press(Qt::Key_Return);
    // Waits on the site alone: had Return closed the sheet instead, `ready()` would go through a
    // null `sheet`. The next line rules that out before `awaitCollaborators` uses it.
    Drive::await("lea invited", [&] { return collaborators().endsWith("lea viewer"); });
    ASSERT_TRUE(sheet && sheet->isVisible());
    awaitCollaborators("hugo viewer, <b>Zoé</b> viewer, lea viewer");
    // Nothing is typed in between, so this closes the sheet because the accepted invitation
    // emptied the field.
    Drive::press(Qt::Key_Return);
    Drive::await("the sheet closed", [&] { return Drive::visibleWindow<ScenarioShareSheet>() == nullptr; });
}

TEST_F(ScenarioSharing, AChangeThatTheSiteRefusesLeavesTheListAsTheSiteHoldsIt)
{
    open(shareable());
    invite("hugo");
    awaitCollaborators("hugo viewer");
    awaitText("hugo");

    // Meanwhile, from another window, hugo loses his access.
    resultOf(model->workspace()->service().removeCollaborator(design, hugo));
    // The sheet still lists hugo, since the removal went through the service and not through the
    // sheet. The change is thus sent, and the site's refusal makes the list catch up.
    Drive::click(Drive::find<SegmentedControl>(sheet, "Rôle de hugo"), "Peut modifier");
    awaitText("Cette personne n’a pas accès à ce scénario.");
    Drive::await("hugo gone from the list", [&] { return !shows("hugo") && ready(); });
    EXPECT_EQ(collaborators(), "");
}

TEST_F(ScenarioSharing, SomeoneElseSeesTheListAndMayOnlyLeave)
{
    shareable();
    resultOf(
        model->workspace()->service().invite(design, "hugo", SiteShareRole::Editor).then([](const SiteCollaborator &) {
        }));

    // Replaces the model, and claire's workspace with it, so nothing obtained from `model` before
    // this line may be used after it.
    signIn("hugo");
    resultOf(model->workspace()->refresh());
    // The copy is a record of its own: `design` is the id on the site, `record.id` the local one,
    // and the identity pairs the latter with hugo's account key.
    const SiteSyncRecord record = resultOf(model->workspace()->downloadToMac(design));
    open(SyncDocumentIdentity{record.id, model->workspace()->account().key});
    awaitText("hugo (vous)");
    EXPECT_LE(bandAboveClose(), fitted);
    EXPECT_TRUE(shows("claire"));
    EXPECT_TRUE(shows("Propriétaire"));
    EXPECT_TRUE(shows("Peut modifier"));
    EXPECT_EQ(visibleCount("Inviter"), 0);
    EXPECT_EQ(visibleCount("Retirer claire"), 0);
    EXPECT_TRUE(sheet->findChildren<SegmentedControl *>().isEmpty());

    Drive::click(sheet, "Quitter ce partage");
    Alert *question = Drive::window<Alert>();
    Drive::click(question, "Quitter");
    Drive::await("the sheet closed", [&] { return Drive::visibleWindow<ScenarioShareSheet>() == nullptr; });
    EXPECT_EQ(collaborators(), "");
    EXPECT_EQ(model->workspace()->record(record.id), std::nullopt);
}

TEST_F(ScenarioSharing, SaysWhyAScenarioCannotBeSharedAndOffersNothingElse)
{
    const QString notOnSite =
        "Ce scénario n’est pas encore sur le site. Synchronisez-le depuis le bouton du compte, dans la barre d’outils, "
        "puis partagez-le.";
    const QString signedOut = "Connectez votre compte du site pour voir qui a accès à ce scénario et le partager.";
    const SyncDocumentIdentity onSite = shareable();
    const SyncDocumentIdentity local = model->workspace()->addLocal(SampleScenarios::lesson());

    // No identity and a record that was never synchronized give the same advice. The third case
    // keeps the id of a record that is on the site and changes just the account key, so it is the
    // key that decides.
    const std::vector<std::pair<std::optional<SyncDocumentIdentity>, QString>> cases = {
        {std::nullopt, notOnSite},
        {local, notOnSite},
        {SyncDocumentIdentity{onSite.id, "another"}, SiteSyncError(SiteSyncError::WrongAccount).message()},
    };
    for (const auto &[identity, text] : cases) {
        open(identity);
        awaitText(text);
        EXPECT_LE(bandAboveClose(), fitted);
        EXPECT_EQ(visibleCount("Inviter"), 0);
        Drive::press(Qt::Key_Return);
        Drive::await("the sheet closed", [&] { return Drive::visibleWindow<ScenarioShareSheet>() == nullptr; });
    }

    // A restart as the same teacher keeps `onSite` valid, so after `disconnect()` the missing
    // connection is the one reason left for not sharing.
    launch("claire");
    resultOf(std::move(*model->disconnect()));
    ASSERT_FALSE(model->networkAvailable());
    open(onSite);
    awaitText(signedOut);
    EXPECT_EQ(visibleCount("Quitter ce partage"), 0);
    EXPECT_EQ(visibleCount("Inviter"), 0);
    Drive::press(Qt::Key_Escape);
    Drive::await("the sheet closed", [&] { return Drive::visibleWindow<ScenarioShareSheet>() == nullptr; });

    // A build that knows no site says so, rather than ask for a sign-in that cannot happen.
    launch("claire", SiteOAuthConfiguration{});
    open(onSite);
    awaitText(SiteAuthError::text(SiteAuthError::NoSite));
}
