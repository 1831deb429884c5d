#pragma once

#include "interchange/ScenarioFormat.h"
#include "model/Scenario.h"

#include <QDateTime>
#include <QStringList>

/// A scenario as French texts ready to print. Every label, number and default is decided here, so that the HTML and
/// Word exports say the same thing. What the students' version leaves out is empty.
struct ExportContent
{
    struct Fact
    {
        QString label;
        QString value;
    };

    struct Section
    {
        QString title;
        QString markdown;
    };

    /// One activity. Its three texts are Markdown.
    struct Step
    {
        QString number; ///< "2.3"
        QString type;
        QString typeLabel;
        double minutes = 0;
        QList<Fact> facts;
        QStringList competencies;
        QString description;
        QString instructions;
        QString notes;
    };

    /// One moment. Its three texts are Markdown.
    struct Part
    {
        qsizetype number = 0;
        QString title;
        double minutes = 0;
        QString objectives;
        QString intentions;
        QString notes;
        QList<Step> steps;
    };

    /// The time that one learning type takes.
    struct Share
    {
        QString type;
        QString label;
        double minutes = 0;
    };

    ExportContent(const Scenario &scenario, Audience audience);

    QString title;
    Audience audience;
    QList<Fact> facts;
    QList<Section> sections;
    QStringList outcomes; ///< Each a line of Markdown.
    QList<Part> parts;
    QList<Share> shares;

    [[nodiscard]] double minutes() const;
    [[nodiscard]] QList<Step> steps() const;

    /// The line above the title.
    [[nodiscard]] QString eyebrow() const;

    /// The duration, the number of moments and the number of activities.
    [[nodiscard]] QStringList summary() const;
    [[nodiscard]] QString instructionsLabel() const;

    /// "12,5", to the hundredth.
    [[nodiscard]] static QString number(double value);

    /// "45 min", "2 h", "1 h 05".
    [[nodiscard]] static QString clock(double minutes);

    /// "1 séance", "3 séances".
    [[nodiscard]] static QString plural(qsizetype count, const QString &word);

    /// "Durée : 1 h 30 · 3 activités"
    [[nodiscard]] static QString partSummary(const Part &part);

    [[nodiscard]] static QString closingLine(const QDateTime &date);
};
