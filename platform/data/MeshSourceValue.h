#pragma once

#include "platform/data/Json.h"

namespace platform {

class JsonPath;
class ValueLinks;
struct MeshSource;

// Mesh sources as files spell them (see MeshSource.h). Read throws LoadError at the first fault; what
// Write gives reads back to the same source.
namespace MeshSourceValue {

void Read(MeshSource& out, const Json& value, const JsonPath& where, ValueLinks& links);
Json Write(const MeshSource& source);

}  // namespace MeshSourceValue

}  // namespace platform
