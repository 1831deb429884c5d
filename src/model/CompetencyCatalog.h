#pragma once

#include "core/Bundle.h"
#include "core/Result.h"

#include <QSet>
#include <QStringList>

/// The competency frameworks that an activity can draw on. Activities store only competency ids.
/// Every list is in display order.
struct CompetencyCatalog
{
    /// One domain of a framework.
    struct Group
    {
        QString id;
        QString labelFr;
        std::optional<QString> labelEn;
        QString sourceUrl;
    };

    struct Framework
    {
        QString id;
        QString labelFr;
        std::optional<QString> labelEn;
        QList<Group> groups;
        QString sourceUrl;
    };

    struct Competency
    {
        QString id;
        QString frameworkId;
        QString groupId;
        QString code;
        QString labelFr;
        std::optional<QString> labelEn;
        QStringList aliases;
        QString descriptionFr;
        std::optional<QString> descriptionEn;
        QString sourceUrl;
    };

    struct DomainSection
    {
        Framework framework;
        Group group;
        QList<Competency> competencies;

        [[nodiscard]] QString id() const { return framework.id + ':' + group.id; }
    };

    QList<Framework> frameworks;
    QList<Competency> competencies;

    /// The application's catalogue, read once.
    [[nodiscard]] static const Result<CompetencyCatalog> &bundled();
    [[nodiscard]] static Result<CompetencyCatalog> load(const Bundle &bundle);

    /// Null when there is none with this id.
    [[nodiscard]] const Framework *framework(const QString &id) const;
    [[nodiscard]] const Competency *competency(const QString &id) const;

    /// The competencies that hold every word of the search, whatever its case and accents.
    /// An empty framework or group means any.
    [[nodiscard]] QList<Competency> matching(const QString &frameworkID, const QString &groupID, const QString &search,
                                             const std::optional<QSet<QString>> &selectedIDs = std::nullopt) const;

    /// The given competencies by framework and domain, without the empty domains.
    [[nodiscard]] QList<DomainSection> sections(const QList<Competency> &chosen) const;

    /// The text of a tag: "DigComp 2.2 3.1".
    [[nodiscard]] QString shortLabel(const Competency &competency) const;

    /// The framework and the domain, joined by a middle dot.
    [[nodiscard]] QString context(const Competency &competency) const;
};
