#include "FuzzInput.h"
#include "ImportFamilies.h"
#include "core/UserError.h"
#include "interchange/ScenarioImporter.h"

/// One family of importers, chosen by the first byte. A file that is accepted must save and open again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto &names = ImportFamilies::names(FUZZ_IMPORT_FAMILY);
    const FuzzInput::Choice input = FuzzInput::chosen(data, size, names.size());
    Scenario scenario;
    try {
        scenario = ScenarioImporter::decode(input.bytes, names[input.kind]);
    } catch (const UserError &) {
        return 0;
    }
    // Anything thrown here is a fault: the program could not open what it has just saved.
    (void)Scenario::decode(Scenario::encode(scenario.fields), Validation::Lenient);
    return 0;
}
