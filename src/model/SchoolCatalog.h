#pragma once

#include "core/Bundle.h"
#include "core/Result.h"
#include "model/Pedagogy.h"

#include <QHash>
#include <QMap>

/// The school systems and their levels, in display order.
struct SchoolCatalog
{
    struct Option
    {
        QString value;                 ///< What a scenario stores.
        QMap<QString, QString> labels; ///< By language code.

        /// With the French label, or the value when there is none.
        [[nodiscard]] Choice choice() const;
    };

    QList<Option> systems;
    QHash<QString, QList<Option>> levels; ///< By the value of their system.

    /// The application's catalogue, read once.
    [[nodiscard]] static const Result<SchoolCatalog> &bundled();
    [[nodiscard]] static Result<SchoolCatalog> load(const Bundle &bundle);

    [[nodiscard]] static QList<Choice> choices(const QList<Option> &options);
};
