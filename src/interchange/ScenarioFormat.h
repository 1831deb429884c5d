#pragma once

#include <array>

/// The kinds of file that a scenario is exported to.
enum class ScenarioFormat { Json, Markdown, Html, Word, Excel, Csv };

/// Whom an export is for. The students' version holds only titles, types, durations and instructions.
enum class Audience { Teacher, Students };

namespace ScenarioFormats {

struct Description
{
    ScenarioFormat format;
    const char *extension;
    const char *label;
};

/// In the order in which they are offered.
inline constexpr std::array<Description, 6> all{{
    {ScenarioFormat::Json, "json", "JSON"},
    {ScenarioFormat::Markdown, "md", "Markdown"},
    {ScenarioFormat::Html, "html", "HTML"},
    {ScenarioFormat::Word, "docx", "Word"},
    {ScenarioFormat::Excel, "xlsx", "Excel"},
    {ScenarioFormat::Csv, "csv", "CSV"},
}};

}
