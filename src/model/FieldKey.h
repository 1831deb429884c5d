#pragma once

#include <QString>

/// The name of one field of a scenario, as editors, field help and co-editors exchange it.
namespace FieldKey {

[[nodiscard]] QString activity(const QString &id, const QString &key);
[[nodiscard]] QString moment(const QString &id, const QString &key);
[[nodiscard]] QString meta(const QString &key);

}
