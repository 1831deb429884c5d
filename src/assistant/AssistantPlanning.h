#pragma once

#include <QString>

/// How the creation of a scenario is framed.
namespace AssistantPlanning {

/// For the model: the questions to cover, and how to ask them.
[[nodiscard]] QString instructions();

/// For the teacher: the first message, which does not ask what the teaching context already tells.
[[nodiscard]] QString welcome(const QString &profile);

}
