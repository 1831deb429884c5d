#include "ImportFamilies.h"
#include "interchange/ScenarioExporter.h"
#include "interchange/package/ImportZip.h"
#include "support/SampleScenarios.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <functional>
#include <iostream>

// Writes the first corpus of a fuzzer: the test fixtures, and the sample lessons in every format.
// fuzz_seeds <fuzzer> <folder>

namespace {

using Seeds = QList<QByteArray>;

QByteArray fixture(const QString &path)
{
    QFile file(QStringLiteral(TESTS) + '/' + path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + path.toStdString());
    return file.readAll();
}

QList<Scenario> lessons()
{
    return {SampleScenarios::lesson(), SampleScenarios::generated(3)};
}

QByteArray exported(const Scenario &scenario, ScenarioFormat format, Audience audience)
{
    return ScenarioExporter::data(scenario, format, audience, scenario.momentIDs());
}

/// The input that a fuzzer choosing by its first byte reads as this kind.
QByteArray kind(int kind, const QByteArray &bytes)
{
    return char(kind) + bytes;
}

Seeds importSeeds(ImportFamilies::Family family)
{
    const QList<ScenarioFormat> formats =
        family == ImportFamilies::Text
            ? QList{ScenarioFormat::Json, ScenarioFormat::Markdown, ScenarioFormat::Csv, ScenarioFormat::Html}
            : QList{ScenarioFormat::Excel, ScenarioFormat::Word};
    Seeds seeds;
    for (const Scenario &scenario : lessons())
        for (int index = 0; index < formats.size(); ++index)
            for (const Audience audience : {Audience::Teacher, Audience::Students})
                seeds.append(kind(index, exported(scenario, formats[index], audience)));
    if (family == ImportFamilies::Text) {
        for (const QString name : {"pandoc.html", "libreoffice.html"})
            seeds.append(kind(int(formats.indexOf(ScenarioFormat::Html)), fixture("interchange/fixtures/" + name)));
    }
    if (family == ImportFamilies::Office) {
        seeds.append(kind(0, fixture("interchange/fixtures/libreoffice.xlsx")));
        seeds.append(kind(1, fixture("interchange/fixtures/libreoffice.docx")));
        seeds.append(kind(1, fixture("interchange/fixtures/pandoc.docx")));
        // The same files again, as the parts of their packages.
        const QList<ImportFamilies::Kind> &kinds = ImportFamilies::kinds(family);
        for (const QByteArray &seed : Seeds(seeds)) {
            const int partsKind = seed.front() + 2;
            const ImportZip::Files package = ImportZip::files(seed.sliced(1));
            QByteArrayList parts;
            for (const QString &path : kinds[partsKind].parts)
                parts.append(package.value(path));
            seeds.append(kind(partsKind, parts.join('\0')));
        }
    }
    return seeds;
}

/// In the order of the attachment fuzzer's names.
Seeds attachmentSeeds()
{
    const Scenario lesson = SampleScenarios::lesson();
    Seeds seeds;
    for (const QString name : {"cours.pdf", "sans-texte.pdf", "verrouille.pdf"})
        seeds.append(kind(0, fixture("assistant/attachments/fixtures/" + name)));
    seeds.append(kind(1, fixture("assistant/attachments/fixtures/cours.docx")));
    seeds.append(kind(1, fixture("interchange/fixtures/libreoffice.docx")));
    seeds.append(kind(2, fixture("assistant/attachments/fixtures/cours.pptx")));
    seeds.append(kind(3, fixture("interchange/fixtures/libreoffice.xlsx")));
    seeds.append(kind(3, exported(lesson, ScenarioFormat::Excel, Audience::Teacher)));
    seeds.append(kind(4, exported(lesson, ScenarioFormat::Html, Audience::Students)));
    seeds.append(kind(5, fixture("assistant/attachments/fixtures/cours.rtf")));
    seeds.append(kind(6, exported(lesson, ScenarioFormat::Markdown, Audience::Teacher)));
    return seeds;
}

void collectTexts(const JSONValue &value, Seeds &texts)
{
    if (const std::optional<QString> text = value.asString(); text && text->size() > 3)
        texts.append(text->toUtf8());
    for (const JSONValue &element : value.toArray())
        collectTexts(element, texts);
    for (const auto &[key, member] : value.toObject())
        collectTexts(member, texts);
}

/// Every text of the sample lesson, formulas among them, and its Markdown export.
Seeds richTextSeeds()
{
    Seeds seeds;
    collectTexts(SampleScenarios::lesson().fields, seeds);
    seeds.append(exported(SampleScenarios::lesson(), ScenarioFormat::Markdown, Audience::Teacher));
    return seeds;
}

/// Each text of the sample lesson, with one side that adds a line at its end and another that changes its start.
/// Short texts, so that each run is quick.
Seeds textMergeSeeds()
{
    Seeds texts;
    collectTexts(SampleScenarios::lesson().fields, texts);
    Seeds seeds;
    for (const QByteArray &text : texts) {
        const QByteArray local = text + "\nUne ligne de plus.";
        const QByteArray remote = "En bref : " + text;
        seeds.append(text + '\0' + local + '\0' + remote);
        seeds.append(text + '\0' + local + '\0' + remote + "\nUne autre ligne.");
    }
    return seeds;
}

/// The requests of the receiver's tests; the first byte cuts them in two writes.
Seeds loopbackSeeds()
{
    return {kind(128, "GET /auth/callback?code=a%2Bb&state=s HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"),
            kind(255, "GET  /auth/callback?code=a%2Bb&state=s HTTP/1.1\r\nHost: evil.example\r\n\r\n"),
            kind(0, "GET /favicon.ico HTTP/1.1\r\n\r\n"),
            kind(40, "POST /auth/callback?a=b HTTP/1.1\r\n\r\n"),
            kind(200, "GET /auth/callback?a=b FOO\r\n\r\n"),
            kind(90, "GET /auth/callback?a=b HTTP/1.1\r\n")};
}

const std::map<std::string, std::function<Seeds()>> fuzzers{
    {"import_text", [] { return importSeeds(ImportFamilies::Text); }},
    {"import_office", [] { return importSeeds(ImportFamilies::Office); }},
    {"attachments", attachmentSeeds},
    {"richtext", richTextSeeds},
    {"text_merge", textMergeSeeds},
    {"oauth_loopback", loopbackSeeds},
};

}

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    const auto fuzzer = argc == 3 ? fuzzers.find(argv[1]) : fuzzers.end();
    if (fuzzer == fuzzers.end()) {
        std::cerr << "usage: fuzz_seeds <fuzzer> <folder>\n";
        return 2;
    }
    QDir().mkpath(argv[2]);
    for (const QByteArray &seed : fuzzer->second()) {
        // Named by content, as libFuzzer names what it adds.
        QFile file(QDir(argv[2]).filePath(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex()));
        if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size())
            return 1;
    }
    return 0;
}
