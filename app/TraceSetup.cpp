#include "app/TraceSetup.h"

#include "app/FieldTrace.h"

bool TraceSetup::Build(const std::vector<std::string>& specs, const platform::Scene& scene,
                       std::vector<std::unique_ptr<TraceValue>>& out, std::string& error) {
    for (const std::string& spec : specs)
        if (!FieldTrace::Create(spec, scene, out, error)) return false;
    return true;
}
