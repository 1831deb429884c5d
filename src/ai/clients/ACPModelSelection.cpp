#include "ai/clients/ACPModelSelection.h"

#include "model/ScenarioError.h"

namespace {

bool isModelOption(const JSONValue &option)
{
    return option["category"] == "model" || option["id"] == "model";
}

bool hasOptions(const JSONValue &item)
{
    return item["options"].isArrayOf(JSONValue::Kind::Object);
}

/// Groups nest to any depth.
JSONArray flattened(const JSONValue &group)
{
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
    const JSONArray options = session["configOptions"].toArray();
    const auto option = std::ranges::find_if(options, isModelOption);
    if (option != options.end() && hasOptions(*option))
        configID = (*option)["id"].asString();

    models = configID ? AIModel::listed(flattened(*option), "value", "name")
                      : AIModel::listed(session["models"]["availableModels"].toArray(), "modelId", "name");
    if (models.isEmpty()) {
        throw ScenarioError::invalid(
            "Aucun modèle fourni par le compte. Mettez l’outil officiel à jour et vérifiez votre abonnement.");
    }
}

bool ACPModelSelection::offers(const QString &id) const
{
    return std::ranges::find(models, id, &AIModel::id) != models.end();
}
