#include "FuzzInput.h"
#include "ImportFamilies.h"
#include "core/UserError.h"
#include "interchange/ScenarioImporter.h"

/// One family of importers, chosen by the first byte. A file that is accepted must save and open again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<ImportFamilies::Kind> &kinds = ImportFamilies::kinds(FUZZ_IMPORT_FAMILY);
    const FuzzInput::Choice input = FuzzInput::chosen(data, size, std::size_t(kinds.size()));
    const ImportFamilies::Kind &kind = kinds[qsizetype(input.kind)];
    Scenario scenario;
    try {
        scenario = ScenarioImporter::decode(kind.file(input.bytes), kind.name);
    } catch (const UserError &) {
        return 0;
    }
    // Anything thrown here is a fault: the program could not open what it has just saved.
    (void)Scenario::decode(Scenario::encode(scenario.fields), Validation::Lenient);
    return 0;
}
