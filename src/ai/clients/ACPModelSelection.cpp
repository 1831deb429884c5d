/*
 * Reads the models out of a session's description, which can carry them in two forms. A
 * configuration option about the model comes first, its choices flattened into one list; failing
 * that, the session's own list of available models is read. Whether `configID` is set records
 * which form was used.
 */
#include "ai/clients/ACPModelSelection.h"

#include "model/ScenarioError.h"

namespace {

bool isModelOption(const JSONValue &option)
{
    return option["category"] == "model" || option["id"] == "model";
}

bool isListOfObjects(const JSONValue &value)
{
    return value.isArrayOf(JSONValue::Kind::Object);
}

bool hasOptions(const JSONValue &item)
{
    return isListOfObjects(item["options"]);
}

/// A list that holds anything but objects is no list of this kind at all.
JSONArray objectsOf(const JSONValue &list)
{
    return isListOfObjects(list) ? list.toArray() : JSONArray();
}

/// Groups nest to any depth.
JSONArray flattened(const JSONValue &group)
{
    // An item with its own list of objects under `options` is a group and is replaced by its
    // choices: a group of A and B followed by C gives A, B, C.
    JSONArray choices;
    for (const JSONValue &item : group["options"].toArray()) {
        if (hasOptions(item))
            choices += flattened(item);
        else
            choices += item;
    }
    return choices;
}

}

ACPModelSelection::ACPModelSelection(const JSONObject &session)
{
    const JSONArray options = objectsOf(session["configOptions"]);
    const auto option = std::ranges::find_if(options, isModelOption);
    if (option != options.end() && hasOptions(*option))
        configID = (*option)["id"].asString();

    // An option whose `id` is not text leaves `configID` unset, so the other list is read even
    // though an option was found.
    models = configID ? AIModel::listed(flattened(*option), "value", "name")
                      : AIModel::listed(objectsOf(session["models"]["availableModels"]), "modelId", "name");
    if (models.isEmpty()) {
        throw ScenarioError::invalid(
            "Aucun modèle fourni par le compte. Mettez l’outil officiel à jour et vérifiez votre abonnement.");
    }
}

bool ACPModelSelection::offers(const QString &id) const
{
    return std::ranges::find(models, id, &AIModel::id) != models.end();
}
