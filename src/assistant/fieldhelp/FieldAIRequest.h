#pragma once

#include "assistant/fieldhelp/FieldAIContext.h"
#include "model/FieldAIPurpose.h"

/// What the teacher asks of field help.
enum class FieldAIAction { Write, Rephrase, Shorten, Clarify };

/// One request for the text of one field: what is said to the model, and how its reply is read.
struct FieldAIRequest
{
    QString label;
    FieldAIPurpose purpose;
    FieldAIAction action;
    QString instruction; ///< As the teacher typed it.
    QString original;    ///< The field's text when the request is made.
    FieldAIContext context;
    QString profile; ///< The teaching context of the settings.

    /// Writing takes an instruction; the other actions take a text to rework.
    [[nodiscard]] bool canGenerate() const;

    [[nodiscard]] QString system() const;
    [[nodiscard]] QString user() const;

    /// The trimmed text that the reply proposes. Throws a `UserError` when there is none.
    [[nodiscard]] static QString text(const QString &reply);
};
