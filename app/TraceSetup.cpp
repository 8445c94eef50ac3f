/*
 * Creates the trace values name by name, stopping at the first one refused.
 */
#include "app/TraceSetup.h"

#include "app/FieldTrace.h"

bool TraceSetup::Build(const std::vector<std::string>& names, const platform::Scene& scene,
                       std::vector<std::unique_ptr<TraceValue>>& out, std::string& error) {
    // Nothing is removed from out here on failure.
    for (const std::string& name : names)
        if (!FieldTrace::Create(name, scene, out, error)) return false;
    return true;
}
