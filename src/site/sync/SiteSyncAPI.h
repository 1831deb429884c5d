#pragma once

#include "model/Scenario.h"
#include "platform/HTTP.h"
#include "site/sync/SiteCollaborator.h"
#include "site/sync/SiteDesign.h"
#include "site/sync/SitePresence.h"
#include "site/sync/SiteUser.h"

#include <QCoroTask>

#include <stop_token>

/// The account site's JSON API, as docs/site-api.md describes it. Each call asks `credential` for a token first;
/// an empty token, or one with a line break, fails as unauthorized and sends nothing. A token that the site refuses
/// is handed to `unauthorized` before the call fails as unauthorized. The site's refusals are `SiteSyncError`s;
/// a failure to reach it is a `TransportError`, and an oversized answer the bounded reader's error. Nothing is sent
/// twice and no redirect is followed.
struct SiteSyncAPI
{
    /// Gives the bearer token of the next request, or throws.
    using Credential = std::function<QCoro::Task<QString>()>;
    /// Told of a token that the site refused.
    using Unauthorized = std::function<QCoro::Task<>(QString token)>;

    /// The issuer's address followed by "/api/v1". Only "https" is spoken.
    QUrl baseURL;
    SessionConfiguration session;
    Credential credential;
    Unauthorized unauthorized;

    /// How this build reaches its site: besides the system's authorities, it trusts the certificate that the build
    /// names, if any. A certificate that nothing trusts is still refused.
    [[nodiscard]] static SessionConfiguration buildSession();

    /// The lowercase hexadecimal SHA-256 of the text's UTF-8 bytes.
    [[nodiscard]] static QString accountKey(const QString &text);

    /// The key of a user of the site whose issuer is given: its address, "#user:" and the user's id.
    [[nodiscard]] static QString accountKey(const QUrl &issuer, qint64 userID);

    /// Who the token belongs to; a user whose id is below 1 is an invalid answer.
    [[nodiscard]] QCoro::Task<SiteUser> user(std::stop_token stop = {}) const;

    /// Every design that the user owns or that is shared with them.
    [[nodiscard]] QCoro::Task<QList<SiteDesignSummary>> designs(std::stop_token stop = {}) const;

    [[nodiscard]] QCoro::Task<SiteDesign> design(qint64 id, std::stop_token stop = {}) const;

    /// Puts a design on the site at revision 1. `localID` names the local copy: the site answers a second
    /// creation from the same copy with the design that the first one made, so an upload whose answer was lost
    /// can be sent again without making a twin.
    [[nodiscard]] QCoro::Task<SiteDesign> create(QUuid localID, Scenario document, std::stop_token stop = {}) const;

    /// Replaces the content of a design at `expectedRevision`, which must still be the current one: otherwise
    /// the call fails with a conflict and nothing changes. Gives the new revision's summary.
    [[nodiscard]] QCoro::Task<SiteDesignSummary> save(qint64 id, qint64 expectedRevision, Scenario document,
                                                      std::stop_token stop = {}) const;

    /// Deletes a design that its owner has not changed since `expectedRevision`.
    [[nodiscard]] QCoro::Task<> deleteDesign(qint64 id, qint64 expectedRevision, std::stop_token stop = {}) const;

    /// The owner first, then the others.
    [[nodiscard]] QCoro::Task<QList<SiteCollaborator>> collaborators(qint64 design, std::stop_token stop = {}) const;

    /// Gives access to the user of that name or e-mail address; a collaborator already there takes the new role.
    [[nodiscard]] QCoro::Task<SiteCollaborator> invite(qint64 design, QString nameOrEmail, SiteShareRole role,
                                                       std::stop_token stop = {}) const;

    [[nodiscard]] QCoro::Task<SiteCollaborator> changeRole(qint64 design, qint64 userID, SiteShareRole role,
                                                           std::stop_token stop = {}) const;

    /// Takes a user's access away; a collaborator who names themselves leaves the design. A user id below 1
    /// (nobody known) fails as unauthorized and sends nothing.
    [[nodiscard]] QCoro::Task<> removeCollaborator(qint64 design, qint64 userID, std::stop_token stop = {}) const;

    /// Tells the site that the window `client` is on the design, editing `focus`, or that it is leaving; gives
    /// the other windows present and the design's revision.
    [[nodiscard]] QCoro::Task<SitePresence> presence(qint64 design, QString client, std::optional<QString> focus,
                                                     bool leaving, std::stop_token stop = {}) const;
};
