/*
 * Recognises the headings and labels of imported documents by comparing their tokens with those of
 * the labels in Labels. Most lookups go through a Vocabulary, which maps a label to its field key
 * and gives an empty text for an unknown one; the sets only answer whether a label belongs. Each
 * table is a static local, built on the first call and only read afterwards.
 */
#include "interchange/import/ImportLabels.h"

#include "interchange/import/ImportValues.h"
#include "interchange/layout/Labels.h"

#include <span>

using Labels::Field;

namespace {

/// The keys of some fields, found by any spelling of their labels.
class Vocabulary
{
public:
    Vocabulary(std::span<const Field> fields, std::initializer_list<Field> others = {})
    {
        // The spans may point to temporaries, so the keys are copied into the hash here. When two
        // labels have the same token, the later one wins, with `others` coming last.
        for (const std::span<const Field> list : {fields, std::span(others)}) {
            for (const Field &field : list)
                m_keys.insert(ImportValues::token(field.label), field.key);
        }
    }

    [[nodiscard]] QString key(const QString &label) const { return m_keys.value(ImportValues::token(label)); }

private:
    QHash<QString, QString> m_keys;
};

QSet<QString> tokensOf(std::initializer_list<const char *> labels)
{
    QSet<QString> tokens;
    for (const char *label : labels)
        tokens.insert(ImportValues::token(label));
    return tokens;
}

}

bool ImportLabels::same(const QString &label, const char *known)
{
    return ImportValues::token(label) == ImportValues::token(known);
}

QString ImportLabels::section(const QString &heading)
{
    // The outcomes count as a section, so PageReader does not take their level 2 heading for the
    // start of a moment.
    static const Vocabulary vocabulary(Labels::sections, {Labels::outcomes});
    return vocabulary.key(heading);
}

QString ImportLabels::textFact(const QString &label)
{
    static const Vocabulary vocabulary(Labels::textFacts);
    return vocabulary.key(label);
}

bool ImportLabels::isClosing(const QString &heading)
{
    static const QSet<QString> closing = tokensOf({Labels::parameters, Labels::moments, Labels::instructions.label});
    return closing.contains(ImportValues::token(heading));
}

QString ImportLabels::momentText(const QString &heading)
{
    static const Vocabulary vocabulary(std::array{Labels::objectives, Labels::intentions, Labels::momentNotes});
    return vocabulary.key(heading);
}

QString ImportLabels::quotedMomentText(const QString &label)
{
    static const Vocabulary vocabulary(Labels::quotedMomentTexts);
    return vocabulary.key(label);
}

bool ImportLabels::looksLikeActivity(const QString &heading)
{
    // Anchored at the start only, so a title may follow. "1.2 Discuter" matches but "1. Discuter"
    // does not. The heading is matched without being made a token, hence both spellings of the
    // "e".
    static const QRegularExpression start = ImportValues::pattern(R"(^(?:\d+\.\d+|Activit[eé]\s+\d+))");
    return heading.contains(start);
}

QString ImportLabels::activityText(const QString &label)
{
    // The key of the instructions is listed under a second label, so a plain "Instructions" finds
    // it too. boldActivityText does not accept that one.
    static const Vocabulary vocabulary(std::array{Labels::description, Labels::instructions, Labels::shortInstructions,
                                                  Field{Labels::instructions.key, "Instructions"}, Labels::notes});
    return vocabulary.key(label);
}

QString ImportLabels::activityChoice(const QString &label)
{
    static const Vocabulary vocabulary(Labels::choices);
    return vocabulary.key(label);
}

QString ImportLabels::boldActivityText(const QString &label)
{
    static const Vocabulary vocabulary(std::array{Labels::instructions, Labels::notes});
    return vocabulary.key(label);
}

bool ImportLabels::isActivityFact(const QString &label)
{
    static const QSet<QString> others = tokensOf({Labels::duration, Labels::aias, Labels::competencies});
    return !activityChoice(label).isEmpty() || others.contains(ImportValues::token(label));
}

std::optional<QString> ImportLabels::boldLine(const QString &label)
{
    // Goes through activityText, so either label of the instructions gives the same line, written
    // with the label from Labels rather than the one in the document.
    const QString key = activityText(label);
    for (const Field &field : {Labels::instructions, Labels::notes}) {
        if (key == field.key)
            return QString("**%1**").arg(field.label);
    }
    return std::nullopt;
}
