/*
 * Names, creates and recognises the scenario files of the teacher's folder. A title becomes a file
 * name, then a free path, and a new file is written there with its hidden keys. Later those keys,
 * read back from the file, tell whether it belongs to a synced scenario, and the name alone tells
 * whether it may still follow the title.
 */
#include "document/ScenarioFolder.h"

#include "core/Files.h"
#include "core/Result.h"
#include "core/Unicode.h"
#include "document/HiddenKeys.h"
#include "document/ScenarioDocument.h"

#include <QDir>

namespace {

constexpr qsizetype maximumNameCharacters = 80;

/// Of the 255 bytes of a file name, the rest is for a number and the extension.
constexpr qsizetype maximumNameBytes = 240;

bool isUnsafeInName(char32_t character)
{
    // The line and paragraph separators are listed because their Unicode categories are neither
    // control nor format.
    constexpr std::u32string_view separators = U"/:\\\u2028\u2029";
    const QChar::Category category = QChar::category(character);
    return separators.find(character) != separators.npos || category == QChar::Other_Control
           || category == QChar::Other_Format;
}

QString withoutUnsafeCharacters(const QString &title)
{
    // In UTF-32 a character beyond the basic plane is tested whole, not as two surrogates.
    std::u32string characters = title.toStdU32String();
    std::ranges::replace_if(characters, isUnsafeInName, U'-');
    return QString::fromStdU32String(characters);
}

QString shortened(const QString &name)
{
    const QString head = Unicode::prefix(name, maximumNameCharacters);
    QByteArray kept;
    // Whole graphemes are added, so that the byte limit cuts none in two. Eighty characters of
    // three bytes make exactly 240 and all fit; of four bytes each, only sixty do.
    for (const QStringView grapheme : Unicode::graphemes(head)) {
        const QByteArray bytes = grapheme.toUtf8();
        if (kept.size() + bytes.size() > maximumNameBytes)
            break;
        kept += bytes;
    }
    return QString::fromUtf8(kept);
}

/// A scenario can fit in a file by itself and not with what a new file of the folder says besides.
constexpr auto tooLargeWithMarks =
    "Ce scénario atteint presque 20\u00A0Mo\u00A0: sa copie dans le dossier des scénarios, "
    "qui doit aussi noter son envoi à votre compte, dépasserait cette limite.";

bool isTaken(const QString &path)
{
    const QFileInfo entry(path);
    // `exists` follows a link and is false when its target is gone, yet the link still occupies
    // the name.
    return entry.exists() || entry.isSymLink();
}

}

std::optional<QString> ScenarioFolder::current(const Preferences &preferences)
{
    const QString path = preferences.value(preferenceKey).toString();
    return !path.isEmpty() && QFileInfo(path).isDir() ? std::optional(path) : std::nullopt;
}

bool ScenarioFolder::isJSON(const QString &path)
{
    return path.endsWith(".json", Qt::CaseInsensitive);
}

QString ScenarioFolder::fileName(const QString &title)
{
    // The first trim keeps outer spaces from using up the limit; the second removes a space on
    // which the cut may have ended.
    QString name = Unicode::trimmedSpaces(shortened(Unicode::trimmedSpaces(withoutUnsafeCharacters(title))));
    // A leading dot would hide the file on macOS. A title made of dots alone ends up empty and
    // takes the untitled name.
    while (name.startsWith('.'))
        name.remove(0, 1);
    return name.isEmpty() ? Scenario::untitled : name;
}

QString ScenarioFolder::availableURL(const QString &name, const QString &folder, const QString &excluding)
{
    const QString stem = folder + '/' + name;
    QString candidate = QDir::cleanPath(stem + ".json");
    // Both sides are cleaned because they are compared as text. With "A.json" and "A 2.json"
    // taken, the result is "A 3.json", or "A 2.json" when that one is excluded.
    for (int number = 2; candidate != QDir::cleanPath(excluding) && isTaken(candidate); ++number)
        candidate = QDir::cleanPath(stem + ' ' + QString::number(number) + ".json");
    return candidate;
}

std::optional<QString> ScenarioFolder::renamedURL(const QString &path, const QString &previousTitle,
                                                  const QString &title)
{
    static const QRegularExpression numbering = Unicode::pattern(R"( \d+$)");
    const QFileInfo file(path);
    const QString stem = file.completeBaseName();
    const QString base = QString(stem).remove(numbering);
    // The stem is tried with and without its number: "Séance 2" matches the title "Séance 2" as
    // well as the title "Séance", whose plain name was taken.
    const auto isNamed = [&](const QString &name) { return Unicode::equal(stem, name) || Unicode::equal(base, name); };

    const bool followsTitle = isJSON(path) && (isNamed(Scenario::untitled) || isNamed(fileName(previousTitle)));
    const QString name = fileName(title);
    // A file that already bears the new name, numbered or not, stays where it is: "Séance 2.json"
    // does not move when the title becomes "Séance".
    if (!followsTitle || name == Scenario::untitled || isNamed(name))
        return std::nullopt;
    return availableURL(name, file.path(), path);
}

QString ScenarioFolder::add(Scenario scenario, Start start, const QString &folder)
{
    const Scenario given = scenario;
    if (start == Start::Assistant)
        scenario.fields.set(HiddenKeys::start, HiddenKeys::assistantStart);
    QByteArray bytes;
    try {
        bytes = ScenarioDocument::data(scenario, std::nullopt, true);
    } catch (const UserError &) {
        // Encoding the scenario as it was given tells the two failures apart: if that succeeds,
        // only the added keys made it too large; otherwise the first error is passed on.
        if (Result<QByteArray>::of([&] { return Scenario::encode(given.fields); }))
            throw UserError(tooLargeWithMarks);
        throw;
    }
    QString path = availableURL(fileName(scenario.name()), folder);
    Files::writeNew(path, bytes);
    return path;
}

bool ScenarioFolder::hasContent(const Scenario &scenario)
{
    const QString title = Unicode::trimmedSpaces(scenario.name());
    return !scenario.moments().isEmpty() || (!title.isEmpty() && title != Scenario::untitled);
}

bool ScenarioFolder::extractAssistantStart(Scenario &scenario)
{
    // A missing key yields no value, which differs from the expected one, so the answer is then
    // false.
    return scenario.fields.remove(HiddenKeys::start) == JSONValue(HiddenKeys::assistantStart);
}

bool ScenarioFolder::extractPendingUpload(Scenario &scenario)
{
    return scenario.fields.remove(HiddenKeys::upload) == JSONValue(true);
}

bool ScenarioFolder::isLinked(const QString &path, const SyncDocumentIdentity &identity)
{
    if (!isJSON(path))
        return false;
    const auto saved =
        Result<Scenario>::of([&] { return Scenario::decode(Scenario::readFile(path), Validation::Lenient); });
    // A failed read or decoding counts as not linked, and so does a file without an identity.
    return saved && SyncDocumentIdentity::fromJSON(saved->fields[HiddenKeys::identity]) == identity;
}

QStringList ScenarioFolder::files(const SyncDocumentIdentity &linkedTo, const QString &folder)
{
    QStringList linked;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        if (isLinked(file.filePath(), linkedTo))
            linked.append(QDir::cleanPath(file.absoluteFilePath()));
    }
    return linked;
}
