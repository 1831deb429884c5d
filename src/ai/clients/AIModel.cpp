/*
 * Reads, filters and describes the models that providers offer. `listed` takes entries from a
 * provider's reply and passes over unusable ones, while `fromJSON` is strict and takes back what
 * `toJSON` wrote.
 */
#include "ai/clients/AIModel.h"

#include "core/FrenchNumber.h"

namespace {

QString sizeText(qint64 bytes)
{
    struct Unit
    {
        double bytes;
        int decimals;
        const char *symbol;
    };
    // Decimal units, largest first, so the first that fits is the right one: 3,340,000,000 bytes
    // give "3,34 Go", and 999 bytes fall through to "999 octets".
    static constexpr Unit units[] = {{1e12, 2, "To"}, {1e9, 2, "Go"}, {1e6, 1, "Mo"}, {1e3, 0, "ko"}};
    for (const Unit &unit : units) {
        if (double(bytes) >= unit.bytes)
            return FrenchNumber::format(double(bytes) / unit.bytes, unit.decimals) + ' ' + unit.symbol;
    }
    return QString::number(bytes) + (bytes == 1 ? " octet" : " octets");
}

}

std::optional<AIModel> AIModel::fromJSON(const JSONValue &value)
{
    AIModel model{value["id"].toString(), value["size"].asInteger(), value["name"].asString()};
    // An absent size or name is accepted, but one of the wrong type rejects the whole value.
    if (!value["id"].isString() || (!model.size && !value["size"].isNull()) || (!model.name && !value["name"].isNull()))
        return std::nullopt;
    return model;
}

QList<AIModel> AIModel::listed(const JSONArray &entries, const QString &idKey, const QString &nameKey)
{
    QList<AIModel> models;
    QSet<QString> seen;
    for (const JSONValue &entry : entries) {
        const QString id = entry[idKey].toString();
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        models.append({id, std::nullopt, entry[nameKey].asString()});
    }
    return models;
}

bool AIModel::isOpenAIChatModel(const QString &id)
{
    static const QRegularExpression chatFamily("^(gpt-|chatgpt-|o1|o3|o4)");
    static const QRegularExpression otherUse(
        "audio|realtime|transcrib|tts|image|search|instruct|codex|deep-research|pro");
    // The last part between colons is judged, so "vendor:GPT-4o" counts as "gpt-4o".
    const QString name = id.toLower().section(':', -1, -1, QString::SectionSkipEmpty);
    // Both patterns are needed: "gpt-4o-audio-preview" belongs to a chat family but is ruled out
    // by "audio". The second matches anywhere in the name.
    return name.contains(chatFamily) && !name.contains(otherUse);
}

JSONObject AIModel::toJSON() const
{
    JSONObject object{{"id", id}};
    if (size)
        object.set("size", double(*size));
    if (name)
        object.set("name", *name);
    return object;
}

QString AIModel::label() const
{
    // An empty optional compares less than 0, so `*size` is read only when there is a size; a size
    // of zero is not shown either.
    return size > 0 ? name.value_or(id) + " · " + sizeText(*size) : name.value_or(id);
}
