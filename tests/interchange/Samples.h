#pragma once

#include "interchange/ScenarioExporter.h"
#include "interchange/ScenarioImporter.h"
#include "interchange/package/ImportZip.h"
#include "interchange/package/ZipWriter.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"

/// Every moment of the scenario, as a file.
inline QByteArray exported(const Scenario &scenario, ScenarioFormat format, Audience audience = Audience::Teacher)
{
    return ScenarioExporter::data(scenario, format, audience, scenario.momentIDs());
}

/// The text that a reader of the file meets: the parts of a Word or Excel package, one after the other, unpacked.
inline QByteArray unpacked(const QByteArray &file, ScenarioFormat format)
{
    if (format != ScenarioFormat::Word && format != ScenarioFormat::Excel)
        return file;
    const ImportZip::Files parts = ImportZip::files(file);
    QStringList names = parts.keys();
    names.sort();
    QByteArray text;
    for (const QString &name : names)
        text += parts[name];
    return text;
}

/// The message with which the import of a file fails; empty when it succeeds.
inline QString refusal(const QByteArray &bytes, const QString &name)
{
    return errorOf([&] { return ScenarioImporter::decode(bytes, name); });
}

/// A scenario of one moment, "M", with these activities.
inline Scenario withActivities(const JSONValue &activities)
{
    Scenario scenario = Scenario::blank();
    scenario.setMoments({Moment{{{{"id", "m"}, {"title", "M"}, {"activities", activities}}}}});
    return scenario;
}

/// The value with these keys taken out at every depth.
inline JSONValue without(const JSONValue &value, const QStringList &keys)
{
    JSONArray elements;
    for (const JSONValue &element : value.toArray())
        elements.append(without(element, keys));
    JSONObject members;
    for (const auto &[key, member] : value.toObject().without(keys))
        members.set(key, without(member, keys));
    return value.isArray() ? elements : value.isObject() ? members : value;
}
